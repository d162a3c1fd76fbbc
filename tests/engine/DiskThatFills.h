#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QFileInfo>
#include <QString>
#include <list>
#include <sqlite3.h>

namespace enginetest {

// A disk that fills at a chosen moment, for the connections opened to one database file while
// it lives: from the first row written into one of the chosen tables on, a write that
// would make the database file or its journal larger fails as on a full disk (SQLITE_FULL),
// while writes within a file's size still land, as blocks already allocated do. It is empty again once it ends.
// It stands in as the process's default file system of SQLite, and watches the rows written
// through an update hook on each connection. One at a time.
class DiskThatFills {
public:
    DiskThatFills(const QString& databaseFile, const QByteArrayList& fillsAtTables)
    {
        s_path = QFileInfo(databaseFile).canonicalFilePath().toUtf8();
        s_tables = fillsAtTables;
        s_full = false;
        s_base = sqlite3_vfs_find(nullptr);
        s_vfs = *s_base;
        s_vfs.zName = "disk-that-fills";
        s_vfs.xOpen = &Open;
        sqlite3_vfs_register(&s_vfs, 1);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Watch));
    }
    ~DiskThatFills()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Watch));
        sqlite3_vfs_unregister(&s_vfs);
        sqlite3_vfs_register(s_base, 1);
    }
    DiskThatFills(const DiskThatFills&) = delete;
    DiskThatFills& operator=(const DiskThatFills&) = delete;

    static bool IsFull() { return s_full; }

private:
    // A kind of file's own methods, but for writing.
    struct Methods {
        sqlite3_io_methods wrapped;  // first: a file's methods pointer is one to its Methods
        const sqlite3_io_methods* own;
    };

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        const int rc = s_base->xOpen(s_base, name, file, flags, outFlags);
        if (rc != SQLITE_OK || !name || !file->pMethods || !QByteArray(name).startsWith(s_path))
            return rc;
        file->pMethods = &WrappedFor(file->pMethods)->wrapped;
        return rc;
    }

    static Methods* WrappedFor(const sqlite3_io_methods* own)
    {
        for (Methods& methods : s_methods)
            if (methods.own == own)
                return &methods;
        Methods& methods = s_methods.emplace_back(Methods{*own, own});
        methods.wrapped.xWrite = &Write;
        return &methods;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
    {
        const sqlite3_io_methods* own = reinterpret_cast<const Methods*>(file->pMethods)->own;
        sqlite3_int64 size = 0;
        if (s_full && own->xFileSize(file, &size) == SQLITE_OK && offset + amount > size)
            return SQLITE_FULL;
        return own->xWrite(file, data, amount, offset);
    }

    static void OnRowWritten(void*, int operation, const char*, const char* table, sqlite3_int64)
    {
        if (operation != SQLITE_INSERT)
            return;
        for (const QByteArray& filling : s_tables)
            if (filling.compare(table, Qt::CaseInsensitive) == 0)
                s_full = true;
    }

    static int Watch(sqlite3* db, const char**, const void*)
    {
        const char* name = sqlite3_db_filename(db, "main");
        if (name && QFileInfo(QString::fromUtf8(name)).canonicalFilePath().toUtf8() == s_path)
            sqlite3_update_hook(db, &OnRowWritten, nullptr);
        return SQLITE_OK;
    }

    static inline QByteArray s_path;
    static inline QByteArrayList s_tables;
    static inline bool s_full = false;
    static inline sqlite3_vfs* s_base = nullptr;
    static inline sqlite3_vfs s_vfs{};
    static inline std::list<Methods> s_methods;  // never moved while files use them
};

}  // namespace enginetest
