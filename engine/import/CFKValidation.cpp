/*
 * Keeps, for each registered parent staging table, the set of its key values, and checks a line's
 * parent values against those sets. AddParentElement records an element and registers its table
 * through AddFK, which reads the key column once. PlaceParentElements must run before
 * MissingParents, so each element knows its file column and how its value is keyed. Holds does
 * every lookup inside the error trap, so a missing table or key gives false instead of throwing.
 */
#include "engine/import/CFKValidation.h"

#include "dataaccess/IcDataAccess.h"
#include "engine/reader/CheckedLines.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/StagingCatalog.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CFKValidation");

// Used both when storing and when finding a table, so " orders" and "ORDERS" name the same table.
QString TableName(const QString& strTableName)
{
    return strTableName.trimmed().toUpper();
}

}  // namespace

const CFKValidation::ParentTable* CFKValidation::Find(const QString& strTableName) const
{
    const QString name = TableName(strTableName);
    for (const ParentTable& table : m_tables)
        if (table.name == name)
            return &table;
    return nullptr;
}

std::vector<QString> CFKValidation::Tables() const
{
    std::vector<QString> names;
    for (const ParentTable& table : m_tables)
        names.push_back(table.name);
    return names;
}

void CFKValidation::AddFK(const QString& strTableName, const QString& strFKFieldName)
{
    // A repeated registration changes nothing: the first key column stays.
    if (Find(strTableName))
        return;
    // The entry is added before the read, with no key, so a failed read leaves it registered but
    // without data, which ValueKey and Holds check for.
    m_tables.push_back({TableName(strTableName), strFKFieldName, std::nullopt, {}});
    ParentTable& table = m_tables.back();
    framework::runTrapped(QStringLiteral("AddFK"), kClassName, false, [&] {
        using mdlMainFunc::DataLocation;
        const framework::StagingCatalog catalog;
        const QString column = catalog.Columns(table.name, {table.keyColumn}).front();
        const dwexado::RecordsetPtr rows =
            gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                            mdlMainFunc::GetIC(DataLocation::StagingDatabase),
                                            catalog.Table(table.name), column, true);
        adodb::Field& key = rows->Fields()[0];
        const IdPartKey part(key.Column());
        FilterKeySet keys;
        // A record set that is both BOF and EOF has no rows, and MoveFirst on it is skipped.
        if (!rows->IsBOF() || !rows->IsEOF()) {
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
                if (std::optional<QString> stored = part.OfStored(key.Value()))
                    keys.insert(std::move(*stored));
        }
        // The key is set only after every row is read, so a failure partway leaves the table with
        // no key and an empty set.
        table.key = part;
        table.keys = std::move(keys);
        return true;
    });
}

std::optional<IdPartKey> CFKValidation::ValueKey(const QString& strTableName, IdPartKey::Reading reading) const
{
    const ParentTable* table = Find(strTableName);
    if (!table || !table->key)
        return std::nullopt;
    // Keeps the key column's way of holding values but reads the child's value as its element
    // does.
    return IdPartKey(table->key->Column(), std::move(reading));
}

bool CFKValidation::ParentExists(const QString& strTableName, const QString& strFKValue) const
{
    return Holds(strTableName, strFKValue, nullptr);
}

bool CFKValidation::ParentExists(const QString& strTableName, const QString& strFKValue,
                                 const IdPartKey& valueKey) const
{
    return Holds(strTableName, strFKValue, &valueKey);
}

// A null valueKey reads the value as the table's own key does, with no format.
bool CFKValidation::Holds(const QString& strTableName, const QString& strFKValue, const IdPartKey* valueKey) const
{
    return framework::runTrapped(QStringLiteral("ParentExists"), kClassName, false, [&] {
        const ParentTable* table = Find(strTableName);
        if (!table)
            adodb::RaiseItemNotFound(TableName(strTableName));
        if (!table->key)
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
        // The line's text is keyed as stored values are, then looked up in the hash set with no
        // database access.
        return table->keys.contains((valueKey ? *valueKey : *table->key).OfLine(strFKValue));
    });
}

void CFKValidation::AddParentElement(const QString& field, const QString& strTableName, const QString& strFKFieldName)
{
    ParentElement parent;
    parent.column = strFKFieldName;
    parent.table = strTableName;
    parent.field = field.toUpper();
    m_parents.push_back(parent);
    AddFK(parent.table, parent.column);
}

void CFKValidation::PlaceParentElements(const std::vector<ElementSetting>& fileColumns,
                                        const std::vector<ElementSetting>& elements)
{
    for (ParentElement& parent : m_parents) {
        parent.fileColumn = ElementSetting::ColumnOf(fileColumns, parent.field);
        // This is none when the table could not be read; MissingParents then uses the two-argument
        // ParentExists, which traps and fails that parent on every line.
        parent.valueKey = ValueKey(parent.table, IdPartKey::ReadingOf(elements, parent.fileColumn));
    }
}

std::int16_t CFKValidation::MissingParents(const CheckedLines& lines, std::size_t line, QString& messages) const
{
    std::int16_t failures = 0;
    for (const ParentElement& parent : m_parents) {
        // A line with no text in the column is checked as an empty value.
        const QString value = lines.Text(line, static_cast<std::size_t>(parent.fileColumn)).value_or(QString());
        const bool exists =
            parent.valueKey ? ParentExists(parent.table, value, *parent.valueKey) : ParentExists(parent.table, value);
        if (!exists) {
            ++failures;
            // Each missing parent adds one message line and one failure.
            messages = framework::basApplication::AppendMessage(
                messages,
                parent.column + QStringLiteral(" field value: '") + value + QStringLiteral("' does not exists in ")
                    + parent.table + QStringLiteral(" table."),
                true);
        }
    }
    return failures;
}

}  // namespace engine
