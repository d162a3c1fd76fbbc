#pragma once

#include <sqlite3.h>

namespace adodb::foxpro {

// How the provider opens and drives a connection to its store, in one place: the session and
// its statements use these, and so does anything that measures itself against them.
struct ConnectionSettings {
    // One connection is used by one thread at a time: SQLite's own locks are not needed.
    static constexpr int OpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    static constexpr const char* OpenFlagsText = "SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX";
    // A write transaction takes the write lock at its start.
    static constexpr const char* Begin = "BEGIN IMMEDIATE";
    // The store's CHECK constraints are turned off while a row runs whose values were all found
    // to fit as they were bound, and on again for anything else.
    static constexpr const char* ChecksOff = "PRAGMA ignore_check_constraints = ON";
    static constexpr const char* ChecksOn = "PRAGMA ignore_check_constraints = OFF";
    // A written value is bound without a copy: it stays as it is until the statement is bound anew.
    static inline const sqlite3_destructor_type WriteBinding = SQLITE_STATIC;
    static constexpr const char* WriteBindingText = "SQLITE_STATIC";
    // SQLite's memory statistics are off for the process (set before its first use).
    static constexpr int MemoryStatistics = 0;
    // What undoes one statement alone (its journal of the stored pages it changes) is held in
    // memory whole, for the process (set before SQLite's first use). Past SQLite's own 64 KiB it
    // went to a temporary file, and from the first statement that went past it every later
    // statement of the transaction wrote its journal to that file too: an import of millions of
    // new rows wrote four times as many pages a row from there on. No size past which it goes to a
    // file will do: SQLite hands the file the journal's whole buffer, as large as that size, in
    // one write, and its unix files take at most 128 KiB less a byte a write, so a larger size
    // failed the statement with "database or disk is full" (making an index again after a drop,
    // in one transaction, on a table of some tens of thousands of rows).
    static constexpr int StatementJournalInMemory = -1;
};

}  // namespace adodb::foxpro
