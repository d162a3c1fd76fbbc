#include "engine/StagingSets.h"

#include "engine/FilterKey.h"
#include "engine/StagingCatalog.h"
#include "framework/Globals.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"

#include <vector>

namespace engine {

namespace {

using mdlMainFunc::DataLocation;

QString Staging()
{
    return mdlMainFunc::GetDL(DataLocation::StagingDatabase);
}

QString StagingCatalogName()
{
    return mdlMainFunc::GetIC(DataLocation::StagingDatabase);
}

bool IsEmpty(const adodb::Recordset& rows)
{
    return rows.IsBOF() && rows.IsEOF();
}

}  // namespace

StagingSets::StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Loads loads)
{
    const StagingCatalog catalog;
    m_table = catalog.Table(strTableName);
    const QStringList idColumns = catalog.Columns(m_table, astrIdColumns);
    if (loads.adds) {
        // No row has the key "zz": the set comes back empty, with the table's columns.
        m_addSet = gobjDataAccess->SelectRecord(Staging(), StagingCatalogName(), m_table, QStringLiteral("*"),
                                                QStringLiteral("refid"), QStringLiteral("zz"), QStringLiteral("="),
                                                adodb::DataTypeEnum::Char, false);
    }
    if (loads.updates) {
        // Every row is read anyway, so its ids come from the same read.
        m_updateSet = gobjDataAccess->AllTableRecords(Staging(), StagingCatalogName(), m_table, QStringLiteral("*"),
                                                      false);
        IndexIds(*m_updateSet, idColumns);
    } else {
        const dwexado::RecordsetPtr ids =
            gobjDataAccess->AllTableRecords(Staging(), StagingCatalogName(), m_table, idColumns.join(QLatin1Char(',')));
        IndexIds(*ids, idColumns);
    }
}

void StagingSets::IndexIds(adodb::Recordset& rows, const QStringList& columns)
{
    m_ids.clear();
    if (IsEmpty(rows))
        return;
    std::vector<adodb::Field*> fields;
    for (const QString& column : columns)
        fields.push_back(&rows.Fields()[column]);
    m_ids.reserve(static_cast<std::size_t>(rows.RecordCount()));
    QStringList values;
    std::int64_t position = 1;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext(), ++position) {
        // A Null equals no value in a filter, not even an empty one.
        if (fields.size() == 1) {
            sys::Variant value = fields.front()->Value();
            if (!value.isNull())
                m_ids.try_emplace(HashedKey(FilterKey(std::move(value).toString())), IdEntry{position});
            continue;
        }
        values.clear();
        bool hasNull = false;
        for (adodb::Field* field : fields) {
            const sys::Variant value = field->Value();
            hasNull = hasNull || value.isNull();
            values << value.toString();
        }
        if (!hasNull)
            m_ids.try_emplace(HashedKey(FilterKey(values)), IdEntry{position});
    }
    rows.MoveFirst();
}

bool StagingSets::HasId(const QString& strIdKey) const
{
    const auto found = m_ids.find(HashedKey(strIdKey));
    return found != m_ids.end() && found->second.row != 0;
}

adodb::Recordset* StagingSets::MoveToId(const QString& strIdKey)
{
    const auto found = m_ids.find(HashedKey(strIdKey));
    return found == m_ids.end() ? nullptr : MoveToRow(found->second.row);
}

StagingSets::IdEntry& StagingSets::Entry(QString strIdKey)
{
    return m_ids.try_emplace(HashedKey(std::move(strIdKey))).first->second;
}

void StagingSets::ReserveIds(std::size_t count)
{
    m_ids.reserve(m_ids.size() + count);
}

adodb::Recordset* StagingSets::MoveToRow(std::int64_t row)
{
    if (!m_updateSet || row == 0)
        return nullptr;
    m_updateSet->SetAbsolutePosition(row);
    return m_updateSet.get();
}

bool StagingSets::SaveUpdateSet() const
{
    if (!m_updateSet || IsEmpty(*m_updateSet))
        return true;
    return gobjDataAccess->UpdateRecordSet(Staging(), StagingCatalogName(), m_updateSet);
}

bool StagingSets::SaveAddSet() const
{
    if (!m_addSet || IsEmpty(*m_addSet))
        return true;
    return gobjDataAccess->UpdateRecordSet(Staging(), StagingCatalogName(), m_addSet);
}

}  // namespace engine
