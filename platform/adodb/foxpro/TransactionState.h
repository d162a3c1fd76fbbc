#pragma once

#include "platform/component/ComError.h"

#include <optional>
#include <sqlite3.h>

namespace adodb::foxpro {

// Whether the transaction a session began is still open in SQLite. After a full disk, an I/O
// error or memory running out in a statement, SQLite may roll the whole transaction back by
// itself; the statements after it would then run outside any transaction, each committed alone,
// and the end of the transaction (or of a savepoint) would fail with a text that hides the cause.
// So the failure that ended the transaction is kept, and every later statement of the session
// raises it again, unrun, until the session ends the transaction.
class TransactionState {
public:
    explicit TransactionState(sqlite3* db) : m_db(db) {}

    void Began()
    {
        m_open = true;
        m_cause.reset();
    }
    void Ended()
    {
        m_open = false;
        m_cause.reset();
    }
    // Whether the session began a transaction it has not ended (SQLite may have ended it by itself).
    bool IsOpen() const { return m_open; }
    // Before a statement runs: raises the failure after which SQLite rolled the session's
    // transaction back by itself.
    void CheckOpen();
    // Raises the failure rc of a statement as RaiseSqlite does, keeping it when SQLite rolled the
    // session's transaction back with it.
    [[noreturn]] void Raise(int rc);

private:
    sqlite3* m_db;
    bool m_open = false;
    std::optional<com::ComError> m_cause;
};

}  // namespace adodb::foxpro
