#include "engine/StagingSets.h"

#include "engine/FilterKey.h"
#include "framework/Globals.h"
#include "framework/RecordReading.h"
#include "framework/StagingCatalog.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"

#include <algorithm>
#include <optional>
#include <utility>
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

using framework::HasNoRows;

}  // namespace

StagingSets::StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Loads loads)
{
    const framework::StagingCatalog catalog;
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
    m_ids.Clear();
    if (HasNoRows(rows))
        return;
    std::vector<adodb::Field*> fields;
    for (const QString& column : columns)
        fields.push_back(&rows.Fields()[column]);
    m_ids.Reserve(static_cast<std::size_t>(rows.RecordCount()));
    // The keys of a few rows are made, and their places in the index asked for, before any is
    // filed: the look-ups then wait for memory side by side, not one after another.
    constexpr std::size_t kAhead = 16;
    std::vector<std::pair<IdKey, std::int64_t>> pending;
    pending.reserve(kAhead);
    const auto filePending = [&] {
        for (auto& [key, position] : pending)
            AddId(std::move(key), position);
        pending.clear();
    };
    QStringList values;
    std::int64_t position = 1;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext(), ++position) {
        // A Null equals no value in a filter, not even an empty one.
        std::optional<QString> key;
        if (fields.size() == 1) {
            // The key drops trailing blanks, so a fixed-length text need not come padded.
            sys::Variant value = fields.front()->UnpaddedValue();
            if (!value.isNull())
                key = FilterKey(std::move(value).toString());
        } else {
            values.clear();
            bool hasNull = false;
            for (adodb::Field* field : fields) {
                const sys::Variant value = field->Value();
                hasNull = hasNull || value.isNull();
                values << value.toString();
            }
            if (!hasNull)
                key = FilterKey(values);
        }
        if (!key)
            continue;
        pending.emplace_back(IdKey(std::move(*key)), position);
        m_ids.Prefetch(pending.back().first);
        if (pending.size() == kAhead)
            filePending();
    }
    filePending();
    rows.MoveFirst();
}

void StagingSets::AddId(IdKey key, std::int64_t position)
{
    // The first row of an id is the one its lines update.
    IdEntry& entry = m_ids.Entry(std::move(key));
    if (entry.row == 0)
        entry.row = position;
}

bool StagingSets::HasId(const QString& strIdKey) const
{
    const IdEntry* const found = m_ids.Find(strIdKey);
    return found && found->row != 0;
}

adodb::Recordset* StagingSets::MoveToId(const QString& strIdKey)
{
    const IdEntry* const found = m_ids.Find(strIdKey);
    return found ? MoveToRow(found->row) : nullptr;
}

StagingSets::IdEntry& StagingSets::Entry(IdKey key)
{
    return m_ids.Entry(std::move(key));
}

void StagingSets::ReserveIds(std::size_t count)
{
    // As many as the larger of the two: a file's ids are mostly new or mostly stored ones, and a
    // table too small grows once more without reading a key.
    m_ids.Reserve(std::max(m_ids.Size(), count));
}

adodb::Recordset* StagingSets::MoveToRow(std::int64_t row)
{
    if (!m_updateSet || row == 0)
        return nullptr;
    m_updateSet->SetAbsolutePosition(row);
    return m_updateSet.get();
}

void StagingSets::SetSaveProgress(std::uint32_t every, const std::function<void(std::int64_t)>& rowsSaved)
{
    for (const dwexado::RecordsetPtr& set : {m_updateSet, m_addSet})
        if (set)
            set->SetBatchProgress(every, rowsSaved);
}

bool StagingSets::SaveUpdateSet() const
{
    return Save(m_updateSet);
}

bool StagingSets::SaveAddSet() const
{
    return Save(m_addSet);
}

bool StagingSets::WriteNewRowsSoFar()
{
    if (!m_addSet || !m_writeConnection || m_addSet->PendingCount() == 0)
        return false;
    // Written in parts, the rows tell no progress of their own: the line loop tells it.
    m_addSet->SetBatchProgress(0, {});
    Save(m_addSet);
    m_addSet->Close();
    m_addSet->Open(QString(), m_writeConnection);
    m_addSet->SetActiveConnection(nullptr);
    return true;
}

bool StagingSets::Save(const dwexado::RecordsetPtr& set) const
{
    if (!set || HasNoRows(*set))
        return true;
    if (!m_writeConnection)
        return gobjDataAccess->UpdateRecordSet(Staging(), StagingCatalogName(), set);
    // The batch's own transaction joins the one open on the connection: nothing of it lands
    // before the holder commits.
    set->SetActiveConnection(m_writeConnection);
    set->UpdateBatch(adodb::AffectEnum::AllChapters);
    return true;
}

}  // namespace engine
