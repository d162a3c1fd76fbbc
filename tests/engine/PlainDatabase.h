#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace enginetest {

// A database file opened with the SQLite library alone, as any SQLite tool opens it: no
// provider, no functions of ours. Opening it read-write lets SQLite roll back what a killed
// writer left in its journal. Values come back as the bytes SQLite holds.
class PlainDatabase {
public:
    explicit PlainDatabase(const QString& file);
    ~PlainDatabase();
    PlainDatabase(const PlainDatabase&) = delete;
    PlainDatabase& operator=(const PlainDatabase&) = delete;

    // Every row of a query, its columns' texts joined by "|"; a failing query gives one row
    // "error: " and SQLite's message.
    QStringList Rows(const QString& sql) const;
    // The first column of the first row, or "" when there is none; "error: " and SQLite's
    // message when the query fails.
    QString Value(const QString& sql) const;
    // The same as bytes, NUL characters included.
    QByteArray Bytes(const QString& sql) const;
    // "ok" for a whole database, else what PRAGMA integrity_check found.
    QString IntegrityCheck() const { return Rows(QStringLiteral("PRAGMA integrity_check")).join(QLatin1Char('\n')); }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace enginetest
