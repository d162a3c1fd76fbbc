#include "engine/import/StagingSets.h"

#include "engine/import/FilterKey.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/StagingCatalog.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/writers/ChangeWriter.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/rows/ServerRow.h"

#include <QDateTime>
#include <QScopeGuard>
#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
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

// A read once from the first row to the last, never held whole.
dwexado::RecordsetPtr ReadOnce(const dwexado::ConnectionPtr& connection, const QString& sql)
{
    auto rows = std::make_shared<adodb::Recordset>();
    rows->SetCursorLocation(adodb::CursorLocationEnum::UseServer);
    rows->SetCursorType(adodb::CursorTypeEnum::OpenForwardOnly);
    rows->SetLockType(adodb::LockTypeEnum::ReadOnly);
    rows->Open(sql, connection);
    return rows;
}

// The columns of a table, read from an empty result of it.
std::vector<adodb::ColumnInfo> ReadColumns(const dwexado::ConnectionPtr& connection, const QString& quotedTable)
{
    const dwexado::RecordsetPtr empty =
        ReadOnce(connection, QStringLiteral("SELECT * FROM ") + quotedTable + QStringLiteral(" WHERE 0"));
    std::vector<adodb::ColumnInfo> columns;
    for (int i = 0; i < empty->Fields().Count(); ++i)
        columns.push_back(empty->Fields()[i].Column());
    empty->Close();
    return columns;
}

// The largest row an id entry can hold.
constexpr std::int64_t kLastRow = (std::int64_t(1) << 62) - 1;

// The key of the id values of a stored row read with its own id first (columns 1 on); none
// when a text column's value is Null (or no value at all, which a field reads as Null), since a
// Null equals no text in a filter, not even an empty one. Without parts, every id column is a
// text column and the values make their FilterKey; with them, each value its part's key, a Null
// of a typed column the key of the empty value the import stores as Null.
std::optional<QString> StoredKey(const adodb::ServerRow& row, int idColumns, const std::vector<IdPartKey>& parts,
                                 QStringList& values)
{
    if (!parts.empty()) {
        QString key;
        for (int i = 1; i <= idColumns; ++i) {
            std::optional<QString> part = parts[std::size_t(i - 1)].OfStored(row.UnpaddedValue(i));
            if (!part || idColumns == 1)
                return part;
            AppendKeyPart(key, *part);
        }
        return key;
    }
    // The key drops trailing blanks, so a fixed-length text need not come padded.
    if (idColumns == 1) {
        // A text, the usual id, makes its key where the row holds it.
        if (const std::optional<QStringView> text = row.UnpaddedText(1))
            return FilterKey(*text);
        sys::Variant value = row.UnpaddedValue(1);
        if (value.isMissing())
            return std::nullopt;
        return FilterKey(std::move(value).toString());
    }
    values.clear();
    for (int i = 1; i <= idColumns; ++i) {
        sys::Variant value = row.UnpaddedValue(i);
        if (value.isMissing())
            return std::nullopt;
        values << std::move(value).toString();
    }
    return FilterKey(values);
}

// Files the keys of stored ids into the index a group at a time, so that their look-ups wait for
// memory side by side, each with the first stored row of its id: the one its lines update.
template <typename Keys>
class StoredIdGroup {
public:
    StoredIdGroup(IdIndex& ids, Keys& keys) : m_ids(ids), m_keys(keys)
    {
        m_rows.reserve(kGroup);
        if constexpr (!std::is_same_v<Keys, PackedIdKeys>)
            m_keys.reserve(kGroup);
    }

    // Takes the row of the key just added to the keys; files the group once it is full.
    void Added(std::int64_t row)
    {
        m_rows.push_back(row);
        if (m_rows.size() == kGroup)
            File();
    }

    // Files the keys held and lets them go.
    void File()
    {
        m_ids.EntriesInTurn(m_keys, [&](std::size_t i, IdEntry& entry) {
            if (entry.row == 0)
                entry.row = m_rows[i];
        });
        if constexpr (std::is_same_v<Keys, PackedIdKeys>)
            m_keys.Clear();
        else
            m_keys.clear();
        m_rows.clear();
    }

private:
    static constexpr std::size_t kGroup = 4096;
    IdIndex& m_ids;
    Keys& m_keys;
    std::vector<std::int64_t> m_rows;
};

// The stored rows of an id of one text column, read straight from the store's cursor (its row's
// own id first): each row's key is added to the keys packed for a group, a plain ASCII text, the
// usual id, made from its bytes; a value of any other kind as StoredKey makes it.
class StoredTextIdKeys final : public adodb::CellSink {
public:
    explicit StoredTextIdKeys(PackedIdKeys& keys) : m_keys(keys) {}

    // Reads the next row and adds its key, when its id makes one; false after the last row.
    bool Fetch(adodb::ProviderCursor& rows)
    {
        m_keyed = false;
        return rows.FetchInto(*this);
    }
    std::int64_t RowId() const { return m_rowId; }
    // Whether the row's id made a key (a Null makes none), at the end of the keys.
    bool Keyed() const { return m_keyed; }

    void Null(int column) override
    {
        if (column == 0)
            m_rowId = 0;
    }
    void Integer(int column, std::int64_t value) override
    {
        if (column == 0)
            m_rowId = value;
        else
            Value(column, sys::Variant(value));
    }
    void Real(int column, double value) override { Value(column, sys::Variant(value)); }
    void Logical(int column, bool value) override { Value(column, sys::Variant(value)); }
    void Date(int column, std::int64_t msecs) override
    {
        Value(column, sys::Variant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)));
    }
    void Text(int column, std::string_view utf8, int) override
    {
        if (column != 1) {
            Value(column, sys::Variant(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
            return;
        }
        m_keyed = true;
        if (!m_keys.AddIfAscii(utf8))
            m_keys.Add(FilterKey(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))));
    }
    void Value(int column, const sys::Variant& value) override
    {
        if (column == 0) {
            m_rowId = value.toInt64();
        } else if (column == 1 && !value.isMissing()) {
            m_keyed = true;
            m_keys.Add(FilterKey(value.toString()));
        }
    }

private:
    PackedIdKeys& m_keys;
    std::int64_t m_rowId = 0;
    bool m_keyed = false;
};

}  // namespace

StagingSets::StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Writes writes,
                         dwexado::ConnectionPtr connection)
    : m_connection(std::move(connection))
{
    // Read on the file's staging connection when it has one: a second connection beside it
    // would read the whole schema again.
    const framework::StagingCatalog catalog(m_connection);
    m_table = catalog.Table(strTableName);
    const QStringList idColumns = catalog.Columns(m_table, astrIdColumns);
    if (!m_connection) {
        m_connection = gobjDataAccess->OpenConnection(Staging(), StagingCatalogName());
        m_ownConnection = true;
    }
    m_quotedTable = m_connection->Session()->QuoteIdentifier(m_table);
    m_columns = ReadColumns(m_connection, m_quotedTable);
    MakeSets(idColumns, writes);
}

std::unique_ptr<StagingSets> StagingSets::Make(const QString& strTableName, const StagingTableRead* read,
                                               const QStringList& astrIdColumns, Writes writes,
                                               const dwexado::ConnectionPtr& connection)
{
    if (read && connection && read->connection == connection)
        return std::make_unique<StagingSets>(*read, astrIdColumns, writes);
    return std::make_unique<StagingSets>(strTableName, astrIdColumns, writes, connection);
}

StagingSets::StagingSets(const StagingTableRead& read, const QStringList& astrIdColumns, Writes writes)
    : m_table(read.table), m_connection(read.connection)
{
    const QStringList idColumns = read.catalog.Columns(m_table, astrIdColumns);
    m_quotedTable = m_connection->Session()->QuoteIdentifier(m_table);
    m_columns = read.columns;
    MakeSets(idColumns, writes);
}

void StagingSets::MakeSets(const QStringList& idColumns, Writes writes)
{
    if (writes.adds)
        m_newRows = std::make_unique<adodb::CellRows>(m_columns);
    IndexIds(idColumns);
    m_updates = writes.updates;
    if (m_updates)
        m_changes = std::make_unique<adodb::CellRows>(m_columns);
}

StagingSets::~StagingSets()
{
    // Their statements end before their connection.
    m_newRowWriter.reset();
    m_changeWriter.reset();
    if (!m_ownConnection)
        return;
    try {
        gobjDataAccess->CloseConnection(m_connection);
    } catch (const com::ComError&) {
        // Nothing was left to write on it: a close that fails loses nothing.
    }
}

std::vector<adodb::ColumnInfo> StagingSets::TableColumns(const QString& strTableName,
                                                        const dwexado::ConnectionPtr& connection)
{
    if (connection)
        return ReadTable(strTableName, connection).columns;
    const QString table = framework::StagingCatalog().Table(strTableName);
    const dwexado::ConnectionPtr own = gobjDataAccess->OpenConnection(Staging(), StagingCatalogName());
    const auto close = qScopeGuard([&] {
        try {
            gobjDataAccess->CloseConnection(own);
        } catch (const com::ComError&) {
            // Only read on: a close that fails loses nothing.
        }
    });
    return ReadColumns(own, own->Session()->QuoteIdentifier(table));
}

StagingTableRead StagingSets::ReadTable(const QString& strTableName, const dwexado::ConnectionPtr& connection)
{
    framework::StagingCatalog catalog(connection);
    QString table = catalog.Table(strTableName);
    std::vector<adodb::ColumnInfo> columns = ReadColumns(connection, connection->Session()->QuoteIdentifier(table));
    return {connection, std::move(catalog), std::move(table), std::move(columns)};
}

dwexado::RecordsetPtr StagingSets::Read(const QString& sql) const
{
    return ReadOnce(m_connection, sql);
}

void StagingSets::IndexIds(const QStringList& columns)
{
    m_ids.Clear();
    const auto quote = [session = m_connection->Session()](const QString& name) {
        return session->QuoteIdentifier(name);
    };
    const dwexado::RecordsetPtr count = Read(QStringLiteral("SELECT COUNT(*) FROM ") + m_quotedTable);
    m_ids.Reserve(static_cast<std::size_t>(std::max<std::int64_t>(count->Fields()[0].Value().toInt64(), 0)));
    count->Close();

    // A row's own id, as the store names it: the locator the changes find their rows by.
    const QString rowId = m_connection->Session()->RowLocatorName();
    if (rowId.isEmpty())
        adodb::RaiseError(com::errors::Unspecified,
                          QStringLiteral("Insufficient key column information for updating or refreshing."));
    QStringList read{rowId};
    m_idColumns.clear();
    std::vector<IdPartKey> parts;
    for (const QString& column : columns) {
        read << quote(column);
        const int at = adodb::ColumnIndexOf(m_columns, column);
        if (at < 0)
            adodb::RaiseItemNotFound(column);
        m_idColumns.push_back(m_columns[std::size_t(at)]);
        parts.emplace_back(m_idColumns.back());
    }
    // Ids of text columns alone, the usual case, make their keys as texts do.
    if (AllText(parts))
        parts.clear();
    // In the order the rows are stored, so the first row of an id is the one its lines update.
    // Read straight from the store's cursor: a record set between would cost more than the ids.
    const std::unique_ptr<adodb::ProviderCursor> rows = m_connection->Session()->Query(
        QStringLiteral("SELECT ") + read.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_quotedTable
        + QStringLiteral(" ORDER BY ") + rowId);
    m_firstRowRead = false;
    if (parts.empty() && columns.size() == 1)
        IndexTextIds(*rows);
    else
        IndexKeyedIds(*rows, int(columns.size()), parts);
}

void StagingSets::IndexTextIds(adodb::ProviderCursor& rows)
{
    // The keys of a group packed in one buffer, each key referring to its place there until the
    // index has filed it.
    PackedIdKeys packed;
    StoredIdGroup group(m_ids, packed);
    StoredTextIdKeys stored(packed);
    while (stored.Fetch(rows)) {
        const std::int64_t row = FirstRowOf(stored.RowId());
        if (stored.Keyed())
            group.Added(row);
    }
    group.File();
}

void StagingSets::IndexKeyedIds(adodb::ProviderCursor& rows, int idColumns, const std::vector<IdPartKey>& parts)
{
    std::vector<IdKey> keys;
    StoredIdGroup group(m_ids, keys);
    adodb::ServerRow stored;
    QStringList values;
    while (stored.Fetch(rows)) {
        const std::int64_t row = FirstRowOf(stored.UnpaddedValue(0).toInt64());
        std::optional<QString> key = StoredKey(stored, idColumns, parts, values);
        if (!key)
            continue;
        keys.emplace_back(std::move(*key));
        group.Added(row);
    }
    group.File();
}

std::int64_t StagingSets::FirstRowOf(std::int64_t rowId)
{
    // The rows are counted from the first stored row, whatever its id.
    if (!m_firstRowRead) {
        m_rowIdBase = rowId == std::numeric_limits<std::int64_t>::min() ? rowId : rowId - 1;
        m_firstRowRead = true;
    }
    return RowOf(rowId);
}

std::int64_t StagingSets::RowOf(std::int64_t rowId) const
{
    std::int64_t row = 0;
    if (__builtin_sub_overflow(rowId, m_rowIdBase, &row) || row <= 0 || row > kLastRow)
        adodb::RaiseError(
            com::errors::DataOverflow,
            QStringLiteral("The row ids of table %1 lie too far apart to be read for an import.").arg(m_table));
    return row;
}

void StagingSets::ReserveIds(std::size_t count, std::size_t likely)
{
    // As many as the larger of the ids stored and those of the file: a file's ids are mostly new
    // or mostly stored ones, and a table too small grows once more without reading a key.
    if (likely > count) {
        try {
            m_ids.Reserve(std::max(m_ids.Size(), likely));
            return;
        } catch (const std::bad_alloc&) {
            // The index grows as the ids come instead.
        }
    }
    m_ids.Reserve(std::max(m_ids.Size(), count));
}

void StagingSets::ReserveNewRows(std::size_t count)
{
    if (m_newRows)
        m_newRows->Reserve(count);
}

adodb::CellRows* StagingSets::BeginChange(std::int64_t row)
{
    if (!m_changes || row <= 0)
        return nullptr;
    m_changes->AddRow();
    m_changeRowIds.push_back(RowIdOf(row));
    return m_changes.get();
}

void StagingSets::CancelChange()
{
    if (!m_changes || m_changeRowIds.empty())
        return;
    m_changes->CancelRow();
    m_changeRowIds.pop_back();
}

void StagingSets::SetSaveProgress(std::uint32_t every, const std::function<void(std::int64_t)>& rowsSaved)
{
    m_saveProgress = adodb::BatchProgress{every, rowsSaved};
}

bool StagingSets::SaveChanges()
{
    WriteChangesSoFar();
    return true;
}

bool StagingSets::SaveNewRows()
{
    if (m_newRows && m_newRows->Count() > 0)
        WriteNewRows(m_saveProgress);
    return true;
}

bool StagingSets::WriteNewRowsSoFar()
{
    if (!m_newRows || m_newRows->Count() == 0)
        return false;
    // Written in parts, the rows tell no progress of their own: the line loop tells it.
    WriteNewRows({});
    return true;
}

void StagingSets::WriteNewRows(const adodb::BatchProgress& progress)
{
    // The batch's own transaction joins the one open on the connection: nothing of it lands
    // before the holder commits. The rows stay held when the write raises.
    if (!m_newRowWriter)
        m_newRowWriter = std::make_unique<adodb::BatchWriter>(*m_connection->Session(), m_columns,
                                                              adodb::UpdateCriteriaEnum::Key, QString());
    // A write that raised may leave rows grouped in the writer: the next write starts afresh.
    auto dropWriter = qScopeGuard([this] { m_newRowWriter.reset(); });
    if (m_newRowRefused)
        m_newRowWriter->Insert(*m_newRows, progress, m_newRowRefused);
    else
        m_newRowWriter->Insert(*m_newRows, progress);
    dropWriter.dismiss();
    m_newRows->Clear();
}

bool StagingSets::WriteChangesSoFar()
{
    if (!m_changes || m_changeRowIds.empty())
        return false;
    // The changes join the transaction open on the connection: nothing of them lands before
    // the holder commits.
    if (!m_changeWriter)
        m_changeWriter = std::make_unique<adodb::ChangeWriter>(*m_connection->Session(), m_columns, QString());
    if (m_changeRefused)
        m_changeWriter->Write(*m_changes, m_changeRowIds, m_changeRefused);
    else
        m_changeWriter->Write(*m_changes, m_changeRowIds);
    m_changeRowIds.clear();
    m_changes->Clear();
    return true;
}

std::vector<adodb::ColumnLimits> StagingSets::ColumnLimits(const std::vector<adodb::ColumnInfo>& columns,
                                                          const std::vector<ElementSetting>& elements)
{
    std::vector<adodb::ColumnLimits> limits;
    for (const ElementSetting& element : elements) {
        adodb::ColumnLimits& limit = limits.emplace_back();
        const int index = adodb::ColumnIndexOf(columns, element.FieldName);
        if (index >= 0)
            limit = adodb::ColumnLimits::Of(columns[std::size_t(index)]);
    }
    return limits;
}

}  // namespace engine
