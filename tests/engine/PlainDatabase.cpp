/*
 * Runs SQL straight through the SQLite C interface and returns results as text or raw bytes,
 * turning any failure into an "error: " value rather than throwing. Each query prepares its own
 * statement, which Statement finalizes on every return path.
 */
#include "tests/engine/PlainDatabase.h"

#include <QFile>
#include <sqlite3.h>

namespace enginetest {

namespace {

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Fetching the blob before its length makes the length count the bytes returned; a NULL column
// gives an empty array.
QByteArray ColumnBytes(sqlite3_stmt* statement, int column)
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    return QByteArray(bytes, sqlite3_column_bytes(statement, column));
}

}  // namespace

PlainDatabase::PlainDatabase(const QString& file)
{
    sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
}

PlainDatabase::~PlainDatabase()
{
    sqlite3_close_v2(m_db);
}

QStringList PlainDatabase::Rows(const QString& sql) const
{
    Statement statement;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement.handle, nullptr);
    QStringList rows;
    // A failed prepare skips the loop and falls to the error below.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement.handle);
        if (rc != SQLITE_ROW)
            break;
        QStringList columns;
        for (int i = 0; i < sqlite3_column_count(statement.handle); ++i)
            columns << QString::fromUtf8(ColumnBytes(statement.handle, i));
        rows << columns.join(QLatin1Char('|'));
    }
    // Only SQLITE_DONE means every row was read; rows already gathered are dropped for the error.
    if (rc != SQLITE_DONE)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
    return rows;
}

QString PlainDatabase::Value(const QString& sql) const
{
    return QString::fromUtf8(Bytes(sql));
}

QByteArray PlainDatabase::Bytes(const QString& sql) const
{
    Statement statement;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement.handle, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement.handle);
    // A query with no row steps to SQLITE_DONE and gives an empty array.
    if (rc == SQLITE_ROW)
        return ColumnBytes(statement.handle, 0);
    return rc == SQLITE_DONE ? QByteArray() : "error: " + QByteArray(sqlite3_errmsg(m_db));
}

}  // namespace enginetest
