#include "platform/adodb/foxpro/RowRefusal.h"

#include "platform/adodb/foxpro/StatementRows.h"
#include "platform/adodb/foxpro/WriteChecks.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <utility>

namespace adodb::foxpro {

namespace {
QString Text(sqlite3_stmt* s, int column) { return QString::fromUtf8(ColumnBytes(s, column)); }

// Runs sql with the values its parameters number, calling row for each row: the last result code;
// nothing where it could not be prepared and bound.
std::optional<int> Run(sqlite3* db, const QByteArray& sql, std::span<const BoundValue> values,
                       const std::function<void(sqlite3_stmt*)>& row = {})
{
    return StepRows(
        db, sql,
        [values](sqlite3_stmt* s) {
            const int parameters = std::min(sqlite3_bind_parameter_count(s), int(values.size()));
            for (int i = 0; i < parameters; ++i)
                if (values[std::size_t(i)].BindTo(s, i + 1, SQLITE_TRANSIENT) != SQLITE_OK)
                    return false;
            return true;
        },
        row);
}

// The text of the table's CREATE statement; empty when it cannot be read.
QByteArray CreateText(sqlite3* db, const QString& table)
{
    QByteArray sql;
    const QByteArray name = table.toUtf8();
    StepRows(
        db, "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
        [&name](sqlite3_stmt* s) {
            return sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        },
        [&sql](sqlite3_stmt* s) { sql = ColumnBytes(s, 0); });
    return sql;
}
}  // namespace

std::optional<RowRefusal> RowRefusal::For(const QString& table, const QStringList& written, bool insert)
{
    // A column written twice is a statement of several rows; a change finds its row by the one
    // value it only compares.
    QSet<QString> columns;
    int locator = -1;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i].isEmpty()) {
            if (insert || locator >= 0)
                return std::nullopt;
            locator = int(i);
        } else if (columns.contains(written[i].toLower())) {
            return std::nullopt;
        } else {
            columns.insert(written[i].toLower());
        }
    }
    if (table.isEmpty() || (!insert && locator < 0))
        return std::nullopt;
    return RowRefusal(table, written, locator);
}

std::optional<QString> RowRefusal::Words(sqlite3* db, int rc, std::span<const BoundValue> values) const
{
    switch (rc) {
    case SQLITE_CONSTRAINT_NOTNULL:
        // The store names the column left empty.
        return QString::fromUtf8(sqlite3_errmsg(db));
    case SQLITE_CONSTRAINT_CHECK:
    case SQLITE_ERROR: {
        // A plain error of a run is a refusal only where a check of the table cannot judge the row.
        const QByteArray row = RowSource(db);
        std::optional<QString> check = row.isEmpty() ? std::nullopt : BrokenCheck(db, row, values, rc == SQLITE_ERROR);
        if (!check && rc == SQLITE_CONSTRAINT_CHECK)
            check = QStringLiteral("CHECK constraint failed");
        return check;
    }
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: {
        const QByteArray row = RowSource(db);
        const std::optional<QString> index = row.isEmpty() ? std::nullopt : RepeatedIndex(db, row, values);
        return index ? *index : QStringLiteral("UNIQUE constraint failed");
    }
    default: return std::nullopt;
    }
}

QByteArray RowRefusal::RowSource(sqlite3* db) const
{
    QStringList columns;
    const std::optional<int> read =
        Run(db, "PRAGMA main.table_info(" + QuotedName(m_table).toUtf8() + ')', {}, [&](sqlite3_stmt* s) {
            const QString name = Text(s, 1);
            const auto written = std::find_if(m_written.cbegin(), m_written.cend(), [&name](const QString& column) {
                return column.compare(name, Qt::CaseInsensitive) == 0;
            });
            const qsizetype parameter = written == m_written.cend() ? -1 : written - m_written.cbegin();
            // A column the row does not set keeps its stored value, or takes its default in a new row.
            QString value = parameter >= 0                             ? QStringLiteral("?%1").arg(parameter + 1)
                            : m_locator >= 0                           ? QStringLiteral("kept.") + QuotedName(name)
                            : sqlite3_column_type(s, 4) == SQLITE_NULL ? QStringLiteral("NULL")
                                                                       : u'(' + Text(s, 4) + u')';
            columns << value + QStringLiteral(" AS ") + QuotedName(name);
        });
    if (read != SQLITE_DONE || columns.isEmpty())
        return {};
    QString sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    if (m_locator >= 0)
        sql += QStringLiteral(" FROM main.%1 AS kept WHERE kept.rowid = ?%2")
                   .arg(QuotedName(m_table), QString::number(m_locator + 1));
    return sql.toUtf8();
}

std::optional<QString> RowRefusal::BrokenCheck(sqlite3* db, const QByteArray& row, std::span<const BoundValue> values,
                                               bool onlyUnjudged) const
{
    const std::optional<std::vector<TableCheck>> checks = TableChecks(CreateText(db, m_table));
    if (!checks)
        return std::nullopt;
    // In the order the store tests them: the first the row breaks is the one that refused it.
    for (const TableCheck& check : *checks) {
        bool broken = false;
        const std::optional<int> rc =
            Run(db, "SELECT NOT (" + check.expression + ") FROM (" + row + ')', values, [&broken](sqlite3_stmt* s) {
                broken = sqlite3_column_type(s, 0) != SQLITE_NULL && sqlite3_column_int64(s, 0) != 0;
            });
        const QString named = QStringLiteral("CHECK constraint failed: ")
                              + (check.name.isEmpty() ? QString::fromUtf8(check.expression) : check.name);
        // An expression that cannot be read outside its table (a name qualified by it) tells nothing.
        if (!rc)
            continue;
        if (*rc == SQLITE_DONE) {
            if (broken && !onlyUnjudged)
                return named;
            continue;
        }
        // The check fails on the row's values themselves: it cannot judge them.
        return QStringLiteral("CHECK constraint cannot judge the row: %1: %2")
            .arg(QString::fromUtf8(check.expression), QString::fromUtf8(sqlite3_errmsg(db)));
    }
    return std::nullopt;
}

std::optional<QString> RowRefusal::RepeatedIndex(sqlite3* db, const QByteArray& row,
                                                 std::span<const BoundValue> values) const
{
    struct Index {
        QString name;
        bool own = false;  // made by CREATE INDEX, not by the table's own UNIQUE or PRIMARY KEY
    };
    std::vector<Index> unique;
    Run(db, "PRAGMA main.index_list(" + QuotedName(m_table).toUtf8() + ')', {}, [&unique](sqlite3_stmt* s) {
        // A partial index holds only some rows: the row's values alone cannot tell it.
        if (sqlite3_column_int(s, 2) != 0 && sqlite3_column_int(s, 4) == 0)
            unique.push_back({Text(s, 1), Text(s, 3) == QLatin1String("c")});
    });
    for (const Index& index : unique) {
        QStringList columns, terms;
        bool plain = true;
        Run(db, "PRAGMA main.index_xinfo(" + QuotedName(index.name).toUtf8() + ')', {}, [&](sqlite3_stmt* s) {
            if (sqlite3_column_int(s, 5) == 0)
                return;
            if (sqlite3_column_int(s, 1) < 0) {
                plain = false;  // an expression or the row id
                return;
            }
            const QString column = Text(s, 2);
            columns << column;
            terms << QStringLiteral("stored.%1 = new.%1 COLLATE %2").arg(QuotedName(column), QuotedName(Text(s, 4)));
        });
        if (!plain || terms.isEmpty())
            continue;
        QString sql = QStringLiteral("SELECT 1 FROM main.%1 AS stored, (%2) AS new WHERE %3")
                          .arg(QuotedName(m_table), QString::fromUtf8(row), terms.join(QStringLiteral(" AND ")));
        if (m_locator >= 0)
            sql += QStringLiteral(" AND stored.rowid <> ?%1").arg(m_locator + 1);
        bool repeated = false;
        Run(db, (sql + QStringLiteral(" LIMIT 1")).toUtf8(), values, [&repeated](sqlite3_stmt*) { repeated = true; });
        if (repeated)
            return QStringLiteral("UNIQUE constraint failed: ")
                   + (index.own ? QStringLiteral("index %1").arg(index.name) : m_table) + QStringLiteral(" (")
                   + columns.join(QStringLiteral(", ")) + u')';
    }
    return std::nullopt;
}

}  // namespace adodb::foxpro
