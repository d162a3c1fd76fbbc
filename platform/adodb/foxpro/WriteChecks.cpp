#include "platform/adodb/foxpro/WriteChecks.h"

#include "platform/adodb/foxpro/ColumnChecks.h"
#include "platform/adodb/foxpro/SqliteHandles.h"

#include <QByteArray>
#include <QHash>
#include <cctype>
#include <functional>
#include <optional>

namespace adodb::foxpro {

namespace {
struct TableColumn {
    QString name;
    std::optional<FoxColumnType> type;
    QByteArray defaultValue;  // the SQL text of the default; empty for none
};

// Runs a statement and calls row for each row; false when anything fails.
bool ForEachRow(sqlite3* db, const QByteArray& sql, const QByteArray& parameter,
                const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        return false;
    const StatementHandle statement(raw);
    if (!statement)
        return false;
    if (!parameter.isNull()
        && sqlite3_bind_text(raw, 1, parameter.constData(), int(parameter.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        row(raw);
    return rc == SQLITE_DONE;
}

QByteArray Text(sqlite3_stmt* s, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// The CHECK keywords of a CREATE text, outside quoted names, literals and comments.
int CheckKeywords(const QByteArray& sql)
{
    int count = 0;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80); };
    while (i < n) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            i = end < 0 ? n : end + 1;  // a doubled quote reads as two quoted runs: the same
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            const qsizetype end = sql.indexOf('\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            const qsizetype end = sql.indexOf("*/", i + 2);
            i = end < 0 ? n : end + 2;
        } else if (isWord(c)) {
            const qsizetype start = i;
            while (i < n && isWord(sql[i]))
                ++i;
            if (i - start == 5 && qstrnicmp(sql.constData() + start, "CHECK", 5) == 0)
                ++count;
        } else {
            ++i;
        }
    }
    return count;
}

std::optional<std::vector<TableColumn>> Columns(sqlite3* db, const QString& table)
{
    QString quoted = table;
    quoted.replace(u'"', QStringLiteral("\"\""));
    std::vector<TableColumn> columns;
    const bool read = ForEachRow(
        db, QStringLiteral("PRAGMA main.table_info(\"%1\")").arg(quoted).toUtf8(), {}, [&columns](sqlite3_stmt* s) {
            const QByteArray declared = Text(s, 2);
            columns.push_back({QString::fromUtf8(Text(s, 1)), FromDeclaredType(declared.constData()),
                               sqlite3_column_type(s, 4) == SQLITE_NULL ? QByteArray() : Text(s, 4)});
        });
    if (!read || columns.empty())
        return std::nullopt;
    return columns;
}

// True when the table's constraints and surroundings are just what its column types bring.
bool OnlyOwnConstraints(sqlite3* db, const QString& table, const std::vector<TableColumn>& columns)
{
    const QByteArray name = table.toUtf8();
    QByteArray sql;
    int others = 0;
    // The table's own text and triggers, and any temporary object of its name, which would take
    // the writes instead, read in one statement.
    const bool read = ForEachRow(db,
                                 "SELECT type, sql FROM main.sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE "
                                 "UNION ALL SELECT 'temporary', NULL FROM temp.sqlite_master "
                                 "WHERE name = ?1 COLLATE NOCASE",
                                 name, [&](sqlite3_stmt* s) {
                                     const QByteArray type = Text(s, 0);
                                     if (type == "table")
                                         sql = Text(s, 1);
                                     else if (type == "trigger" || type == "temporary")
                                         ++others;
                                 });
    // Enforced foreign keys, asked of the connection without a statement.
    int foreignKeys = 0;
    if (!read || sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, -1, &foreignKeys) != SQLITE_OK)
        return false;
    others += foreignKeys;
    if (others > 0 || sql.isEmpty())
        return false;
    int expected = 0;
    int rangesAdded = 0;
    for (const TableColumn& c : columns) {
        expected += c.type ? ColumnChecks::ConstraintCount(*c.type) : 0;
        rangesAdded += c.type ? ColumnChecks::RangeChecksAdded(*c.type) : 0;
    }
    // A table made before its double and currency columns had their range checks holds only
    // constraints that a value the checks call fitting passes as well.
    const int found = CheckKeywords(sql);
    return found == expected || found == expected - rangesAdded;
}

// A default an insert stores in a column it does not name: it must surely fit too.
bool DefaultFits(sqlite3* db, const TableColumn& column)
{
    if (!column.type || column.defaultValue.isEmpty())
        return true;
    bool fits = false;
    const bool read = ForEachRow(db, "SELECT " + column.defaultValue, {}, [&](sqlite3_stmt* s) {
        fits = ColumnChecks::SurelyFits(*column.type, BoundValue::From(sqlite3_column_value(s, 0)));
    });
    return read && fits;
}
}  // namespace

struct WriteChecks::Table {
    std::vector<TableColumn> columns;
    // By column: whether what an insert that does not name it stores there surely fits.
    std::vector<bool> defaultFits;
};

std::shared_ptr<const WriteChecks::Table> WriteChecks::ReadTable(sqlite3* db, const QString& table)
{
    auto columns = Columns(db, table);
    if (!columns || !OnlyOwnConstraints(db, table, *columns))
        return nullptr;
    auto read = std::make_shared<Table>();
    read->defaultFits.reserve(columns->size());
    for (const TableColumn& column : *columns)
        read->defaultFits.push_back(DefaultFits(db, column));
    read->columns = std::move(*columns);
    return read;
}

WriteChecks WriteChecks::For(sqlite3* db, const QString& table, const QStringList& written, bool insert)
{
    const std::shared_ptr<const Table> read = ReadTable(db, table);
    return read ? For(*read, written, insert) : WriteChecks();
}

WriteChecks WriteChecks::For(const Table& table, const QStringList& written, bool insert)
{
    const std::vector<TableColumn>& columns = table.columns;
    WriteChecks checks;
    std::vector<bool> named(columns.size(), false);
    // A statement of several rows names each column once a row: each name is looked for once,
    // and each column's limits are read once.
    QHash<QString, std::size_t> columnOf;
    std::vector<std::optional<Checked>> checkedColumns(columns.size());
    for (qsizetype p = 0; p < written.size(); ++p) {
        if (written[p].isEmpty())
            continue;
        auto known = columnOf.constFind(written[p]);
        if (known == columnOf.constEnd()) {
            std::size_t c = 0;
            while (c < columns.size() && columns[c].name.compare(written[p], Qt::CaseInsensitive) != 0)
                ++c;
            if (c == columns.size())
                return {};
            named[c] = true;
            if (const std::optional<FoxColumnType>& type = columns[c].type)
                checkedColumns[c] = Checked{*type, ColumnChecks::LimitsOf(*type)};
            known = columnOf.insert(written[p], c);
        }
        if (const std::optional<Checked>& checked = checkedColumns[*known]) {
            checks.m_types.resize(std::size_t(p) + 1);
            checks.m_types[std::size_t(p)] = checked;
        }
    }
    if (insert)
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!named[c] && !table.defaultFits[c])
                return {};
    checks.m_vouches = true;
    return checks;
}

std::optional<KeptWriteChecks::Stamp> KeptWriteChecks::StampOf(sqlite3* db)
{
    Stamp stamp;
    const auto version = [db](const char* sql, std::int64_t& into) {
        return ForEachRow(db, sql, {}, [&into](sqlite3_stmt* s) { into = sqlite3_column_int64(s, 0); });
    };
    if (!version("PRAGMA main.schema_version", stamp.mainSchema)
        || !version("PRAGMA temp.schema_version", stamp.tempSchema)
        || sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FKEY, -1, &stamp.foreignKeys) != SQLITE_OK)
        return std::nullopt;
    return stamp;
}

WriteChecks KeptWriteChecks::For(sqlite3* db, const QString& table, const QStringList& written, bool insert)
{
    const std::optional<Stamp> stamp = StampOf(db);
    if (!stamp || stamp != m_stamp) {
        m_tables.clear();
        m_stamp = stamp;
    }
    if (!stamp)
        return WriteChecks::For(db, table, written, insert);
    // Read after the stamp: what is kept is never older than the stamp it is kept under.
    auto kept = m_tables.constFind(table);
    if (kept == m_tables.constEnd())
        kept = m_tables.insert(table, WriteChecks::ReadTable(db, table));
    return *kept ? WriteChecks::For(**kept, written, insert) : WriteChecks();
}

}  // namespace adodb::foxpro
