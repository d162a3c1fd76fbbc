#include "engine/StagingSets.h"

#include "engine/FilterKey.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/StagingCatalog.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/ChangeWriter.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Provider.h"
#include "platform/adodb/Recordset.h"

#include <QDateTime>
#include <algorithm>
#include <limits>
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

// The name by which the staging store reads a row's own id.
const QString kRowId = QStringLiteral("_rowid_");

// The largest row an id entry can hold.
constexpr std::int64_t kLastRow = (std::int64_t(1) << 62) - 1;

// One stored row's own id (the first column read) and the values of its id columns (the
// others), as the store's cursor hands them over: each value as the record set's field would
// give it, without the padding of a fixed-length text.
class StoredIdRow final : public adodb::CellSink {
public:
    explicit StoredIdRow(std::size_t idColumns) : m_values(idColumns) {}

    std::int64_t RowId() const { return m_rowId; }
    // The key of the row's id values, taken from them; none when one is Null (or no value at
    // all, which a field reads as Null), since a Null equals no value in a filter, not even an
    // empty one.
    std::optional<QString> TakeKey()
    {
        if (std::any_of(m_values.begin(), m_values.end(), [](const sys::Variant& v) { return v.isMissing(); }))
            return std::nullopt;
        if (m_values.size() == 1)
            return FilterKey(std::move(m_values.front()).toString());  // a text, folded already, stays as it is
        QStringList values;
        for (sys::Variant& value : m_values)
            values << std::move(value).toString();
        return FilterKey(values);
    }

    void Null(int column) override { Set(column, sys::Variant::null()); }
    void Integer(int column, std::int64_t value) override
    {
        if (column == 0)
            m_rowId = value;
        else
            Set(column, sys::Variant(value));
    }
    void Real(int column, double value) override { Set(column, sys::Variant(value)); }
    void Logical(int column, bool value) override { Set(column, sys::Variant(value)); }
    void Date(int column, std::int64_t msecs) override
    {
        Set(column, sys::Variant(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC)));
    }
    // A text comes in its key's form at once (its key is the same text again): plain ASCII, the
    // usual id, is folded as it is widened, without the trailing blanks of its padding.
    void Text(int column, std::string_view utf8, int /*padTo*/) override
    {
        while (!utf8.empty() && utf8.back() == ' ')
            utf8.remove_suffix(1);
        if (utf8.empty())
            return Set(column, sys::Variant(QStringLiteral("")));  // an empty text, never the null one
        QString text(qsizetype(utf8.size()), Qt::Uninitialized);
        QChar* const out = text.data();
        for (std::size_t k = 0; k < utf8.size(); ++k) {
            const auto c = static_cast<unsigned char>(utf8[k]);
            if (c >= 0x80)
                return Set(column, sys::Variant(FilterKey(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())))));
            out[k] = QLatin1Char(char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
        }
        Set(column, sys::Variant(std::move(text)));
    }
    void Value(int column, const sys::Variant& value) override
    {
        if (column == 0)
            m_rowId = value.toInt64();
        else
            Set(column, value);
    }

private:
    void Set(int column, sys::Variant value)
    {
        if (column > 0)
            m_values[std::size_t(column - 1)] = std::move(value);
    }

    std::int64_t m_rowId = 0;
    std::vector<sys::Variant> m_values;
};

}  // namespace

StagingSets::StagingSets(const QString& strTableName, const QStringList& astrIdColumns, Loads loads,
                         dwexado::ConnectionPtr connection)
    : m_connection(std::move(connection))
{
    const framework::StagingCatalog catalog;
    m_table = catalog.Table(strTableName);
    const QStringList idColumns = catalog.Columns(m_table, astrIdColumns);
    if (!m_connection) {
        m_connection = gobjDataAccess->OpenConnection(Staging(), StagingCatalogName());
        m_ownConnection = true;
    }
    m_quotedTable = m_connection->Session()->QuoteIdentifier(m_table);
    m_columns = ReadColumns();
    if (loads.adds)
        m_newRows = std::make_unique<adodb::CellRows>(m_columns);
    IndexIds(idColumns);
    m_updates = loads.updates;
    if (m_updates)
        m_changes = std::make_unique<adodb::CellRows>(m_columns);
}

StagingSets::~StagingSets()
{
    if (!m_ownConnection)
        return;
    try {
        gobjDataAccess->CloseConnection(m_connection);
    } catch (const com::ComError&) {
        // Nothing was left to write on it: a close that fails loses nothing.
    }
}

dwexado::RecordsetPtr StagingSets::Read(const QString& sql) const
{
    // Read once from the first row to the last and never held whole.
    auto rows = std::make_shared<adodb::Recordset>();
    rows->SetCursorLocation(adodb::CursorLocationEnum::UseServer);
    rows->SetCursorType(adodb::CursorTypeEnum::OpenForwardOnly);
    rows->SetLockType(adodb::LockTypeEnum::ReadOnly);
    rows->Open(sql, m_connection);
    return rows;
}

std::vector<adodb::ColumnInfo> StagingSets::ReadColumns() const
{
    const dwexado::RecordsetPtr empty = Read(QStringLiteral("SELECT * FROM ") + m_quotedTable + QStringLiteral(" WHERE 0"));
    std::vector<adodb::ColumnInfo> columns;
    for (int i = 0; i < empty->Fields().Count(); ++i)
        columns.push_back(empty->Fields()[i].Column());
    empty->Close();
    return columns;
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

    QStringList read{kRowId};
    for (const QString& column : columns)
        read << quote(column);
    // In the order the rows are stored, so the first row of an id is the one its lines update.
    // Read straight from the store's cursor: a record set between would cost more than the ids.
    const std::unique_ptr<adodb::ProviderCursor> rows = m_connection->Session()->Query(
        QStringLiteral("SELECT ") + read.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + m_quotedTable
        + QStringLiteral(" ORDER BY ") + kRowId);
    // The ids are filed a group at a time, so their look-ups wait for memory side by side.
    constexpr std::size_t kGroup = 4096;
    std::vector<IdKey> keys;
    std::vector<std::int64_t> keyRows;
    keys.reserve(kGroup);
    keyRows.reserve(kGroup);
    const auto fileGroup = [&] {
        // The first row of an id is the one its lines update.
        m_ids.EntriesInTurn(keys, [&](std::size_t i, IdEntry& entry) {
            if (entry.row == 0)
                entry.row = keyRows[i];
        });
        keys.clear();
        keyRows.clear();
    };
    StoredIdRow stored(static_cast<std::size_t>(columns.size()));
    bool first = true;
    while (rows->FetchInto(stored)) {
        const std::int64_t id = stored.RowId();
        if (first) {
            // Entry rows count from the first stored row, whatever its id.
            m_rowIdBase = id == std::numeric_limits<std::int64_t>::min() ? id : id - 1;
            first = false;
        }
        const std::int64_t row = RowOf(id);
        std::optional<QString> key = stored.TakeKey();
        if (!key)
            continue;
        keys.emplace_back(std::move(*key));
        keyRows.push_back(row);
        if (keys.size() == kGroup)
            fileGroup();
    }
    fileGroup();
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

bool StagingSets::HasId(const QString& strIdKey) const
{
    const IdEntry* const found = m_ids.Find(strIdKey);
    return found && found->row != 0;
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
    adodb::BatchWriter writer(*m_connection->Session(), m_columns, adodb::UpdateCriteriaEnum::Key, QString());
    writer.Insert(*m_newRows, progress);
    m_newRows->Clear();
}

bool StagingSets::WriteChangesSoFar()
{
    if (!m_changes || m_changeRowIds.empty())
        return false;
    // The changes join the transaction open on the connection: nothing of them lands before
    // the holder commits.
    adodb::ChangeWriter writer(*m_connection->Session(), m_columns, QString());
    m_rowsChanged += writer.Write(*m_changes, m_changeRowIds);
    m_changeRowIds.clear();
    m_changes->Clear();
    return true;
}

}  // namespace engine
