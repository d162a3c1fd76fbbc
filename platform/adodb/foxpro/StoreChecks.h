#pragma once

#include <sqlite3.h>

namespace adodb::foxpro {

// Whether the store runs its CHECK constraints on one connection. They are off only while a
// statement runs whose values were all found to fit as they were bound, and from the preparing
// of a write statement whose checks may find so, so that it is prepared as it will run;
// everything else turns them back on before it runs. Each change makes SQLite prepare its statements again, so the
// state only changes when it must: once at the start and once at the end of a batch.
class StoreChecks {
public:
    explicit StoreChecks(sqlite3* db) : m_db(db) {}

    // Raises when the store refuses the change.
    void Require(bool needed);

private:
    sqlite3* m_db;
    bool m_on = true;
};

}  // namespace adodb::foxpro
