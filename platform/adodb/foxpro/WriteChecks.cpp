#include "platform/adodb/foxpro/WriteChecks.h"

#include "platform/adodb/foxpro/ColumnChecks.h"
#include "platform/adodb/foxpro/StatementRows.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <algorithm>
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

// Runs a statement with its one text parameter, where given, and calls row for each row; false when
// anything fails.
bool ForEachRow(sqlite3* db, const QByteArray& sql, const QByteArray& parameter,
                const std::function<void(sqlite3_stmt*)>& row)
{
    const auto bind = [&parameter](sqlite3_stmt* s) {
        return parameter.isNull()
               || sqlite3_bind_text(s, 1, parameter.constData(), int(parameter.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    };
    return StepRows(db, sql, bind, row) == SQLITE_DONE;
}

QByteArray Text(sqlite3_stmt* s, int column) { return ColumnBytes(s, column); }

bool IsWordByte(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || (c & 0x80);
}

// Where the blank or the comment that starts a CREATE text at i ends; i where none does.
qsizetype BlankEnd(const QByteArray& sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (std::isspace(static_cast<unsigned char>(sql[i])))
        return i + 1;
    if (sql[i] == '-' && i + 1 < n && sql[i + 1] == '-') {
        const qsizetype end = sql.indexOf('\n', i);
        return end < 0 ? n : end + 1;
    }
    if (sql[i] == '/' && i + 1 < n && sql[i + 1] == '*') {
        const qsizetype end = sql.indexOf("*/", i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

// Where the quoted name or literal that starts a CREATE text at i ends (a doubled quote reads as
// two quoted runs: the same); i where none does.
qsizetype QuotedEnd(const QByteArray& sql, qsizetype i)
{
    const char c = sql[i];
    if (c != '\'' && c != '"' && c != '`' && c != '[')
        return i;
    const qsizetype end = sql.indexOf(c == '[' ? ']' : c, i + 1);
    return end < 0 ? sql.size() : end + 1;
}

// A name as the store shows it: without its quotes, a doubled quote read as one.
QString Unquoted(const QByteArray& name)
{
    if (name.isEmpty() || (name[0] != '"' && name[0] != '`' && name[0] != '[' && name[0] != '\''))
        return QString::fromUtf8(name);
    const char close = name[0] == '[' ? ']' : name[0];
    QByteArray inner = name.mid(1, name.size() - 2);
    if (close != ']')
        inner.replace(QByteArray(2, close), QByteArray(1, close));
    return QString::fromUtf8(inner);
}
}  // namespace

std::optional<std::vector<TableCheck>> TableChecks(const QByteArray& sql)
{
    std::vector<TableCheck> checks;
    const qsizetype n = sql.size();
    qsizetype named = -1;  // where the CONSTRAINT word before the name just read starts
    QByteArray name;       // and that name as written
    enum class After { Other, ConstraintWord, Name } after = After::Other;
    const auto blanksFrom = [&](qsizetype i) {
        while (i < n && BlankEnd(sql, i) > i)
            i = BlankEnd(sql, i);
        return i;
    };
    for (qsizetype i = blanksFrom(0); i < n; i = blanksFrom(i)) {
        const qsizetype start = i;
        if (const qsizetype end = QuotedEnd(sql, i); end > i) {
            // A quoted run after CONSTRAINT is its name.
            after = after == After::ConstraintWord && sql[i] != '\'' ? After::Name : After::Other;
            if (after == After::Name)
                name = sql.mid(i, end - i);
            i = end;
            continue;
        }
        if (!IsWordByte(sql[i])) {
            ++i;
            after = After::Other;
            continue;
        }
        while (i < n && IsWordByte(sql[i]))
            ++i;
        const auto is = [&](const char* word) {
            return i - start == qsizetype(qstrlen(word)) && qstrnicmp(sql.constData() + start, word, i - start) == 0;
        };
        if (after == After::ConstraintWord) {
            after = After::Name;
            name = sql.mid(start, i - start);
        } else if (is("CONSTRAINT")) {
            named = start;
            after = After::ConstraintWord;
        } else if (is("CHECK")) {
            const bool hasName = after == After::Name;
            const qsizetype from = hasName ? named : start;
            after = After::Other;
            // The expression: the parenthesis after the word, to the one that closes it.
            i = blanksFrom(i);
            if (i == n || sql[i] != '(')
                return std::nullopt;
            const qsizetype opened = i;
            int depth = 0;
            for (; i < n; i = std::max({BlankEnd(sql, i), QuotedEnd(sql, i), i + 1})) {
                if (sql[i] == '(')
                    ++depth;
                else if (sql[i] == ')' && --depth == 0)
                    break;
            }
            if (i == n)
                return std::nullopt;
            ++i;
            checks.push_back({sql.mid(from, i - from), hasName ? Unquoted(name) : QString(),
                              sql.mid(opened + 1, i - opened - 2).trimmed()});
        } else {
            after = After::Other;
        }
    }
    return checks;
}

namespace {
// Whether a name written bare in an expression is read by SQL as that name: a word that starts
// with no digit, which SQL reads as the column of that name, as it reads most keywords (FAIL,
// KEY) but not all (a bare NULL or CURRENT_DATE reads as a value; [B] for a column named so is
// no word). Asked of the store itself, whose reading the checks are.
bool ReadsBare(sqlite3* db, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    if (utf8.isEmpty() || (utf8[0] >= '0' && utf8[0] <= '9'))
        return false;
    if (!std::all_of(utf8.cbegin(), utf8.cend(), IsWordByte))
        return false;
    if (sqlite3_keyword_check(utf8.constData(), int(utf8.size())) == 0)
        return true;
    // A keyword: the only blob the query holds is the column's value.
    bool column = false;
    const bool read = ForEachRow(db, "SELECT typeof(" + utf8 + ") = 'blob' FROM (SELECT x'' AS \"" + utf8 + "\")", {},
                                 [&column](sqlite3_stmt* s) { column = sqlite3_column_int(s, 0) != 0; });
    return read && column;
}

// The CHECK constraints this build writes for the columns, by Checks of each column's type, its
// name spelled in each way a definition may spell it (bare, in double quotes or in brackets)
// where SQL reads that spelling as the column's own name: a check is trusted only for the column
// it tests.
QSet<QByteArray> OwnChecks(sqlite3* db, const std::vector<TableColumn>& columns)
{
    QSet<QByteArray> own;
    for (const TableColumn& c : columns) {
        if (!c.type)
            continue;
        QString quoted = c.name;
        quoted.replace(u'"', QStringLiteral("\"\""));
        std::vector<std::pair<QString, QString>> spellings{{u'"' + quoted + u'"', quoted}};
        if (ReadsBare(db, c.name))
            spellings.emplace_back(c.name, c.name);
        if (!c.name.contains(u']'))
            spellings.emplace_back(u'[' + c.name + u']', c.name);
        for (const auto& [spelled, bare] : spellings)
            for (const QString& check : ColumnChecks::Checks(*c.type, spelled, bare))
                own.insert(check.toUtf8());
    }
    return own;
}

std::optional<std::vector<TableColumn>> Columns(sqlite3* db, const QString& table)
{
    std::vector<TableColumn> columns;
    const bool read = ForEachRow(
        db, "PRAGMA main.table_info(" + QuotedName(table).toUtf8() + ')', {}, [&columns](sqlite3_stmt* s) {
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
    // Each check must be one this build writes for the table's columns, whose values the checks
    // here judge: an earlier build's check of the same count (abs(w) < 1e19, which cannot take
    // -9223372036854775808) is met by the store. A check this build writes may be missing (the
    // range checks of double and currency columns came later): the store then refuses less.
    const std::optional<std::vector<TableCheck>> checks = TableChecks(sql);
    if (!checks)
        return false;
    const QSet<QByteArray> own = OwnChecks(db, columns);
    return std::all_of(checks->cbegin(), checks->cend(),
                       [&own](const TableCheck& check) { return own.contains(check.text); });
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
