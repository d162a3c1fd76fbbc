#pragma once

#include <QString>
#include <cstdio>
#include <sqlite3.h>

namespace bench {

// A database file opened straight through SQLite, for what a bench does beside the program:
// counting rows, emptying a table, a loop of prepared statements. Opened with the flags given
// (made when it is missing, unless told otherwise). Every failure is printed.
class SqliteFile {
public:
    explicit SqliteFile(const QString& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK)
            Report("open");
        else
            sqlite3_busy_timeout(m_db, 10000);
    }
    ~SqliteFile() { sqlite3_close(m_db); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* Handle() const { return m_db; }

    bool Exec(const char* sql)
    {
        char* error = nullptr;
        const bool done = sqlite3_exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK;
        if (!done)
            std::fprintf(stderr, "sqlite: %s: %s\n", sql, error ? error : "");
        sqlite3_free(error);
        return done;
    }

    // The first column of the first row a query gives, or -1 when it gives none.
    long long Number(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        long long number = -1;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            number = sqlite3_column_int64(statement, 0);
        else
            Report(sql);
        sqlite3_finalize(statement);
        return number;
    }

    void Report(const char* what) const { std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace bench
