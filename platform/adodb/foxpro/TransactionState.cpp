#include "platform/adodb/foxpro/TransactionState.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/foxpro/FoxProSession.h"

namespace adodb::foxpro {

void TransactionState::CheckOpen()
{
    if (!m_open || !sqlite3_get_autocommit(m_db))
        return;
    // The transaction is gone: its first cause is what every later statement reports.
    if (m_cause)
        throw *m_cause;
    RaiseError(errors::Unspecified,
               QStringLiteral("The transaction was rolled back by the database: nothing of it was kept."));
}

void TransactionState::Raise(int rc)
{
    try {
        RaiseSqlite(m_db, rc);
    } catch (const com::ComError& error) {
        if (m_open && !m_cause && sqlite3_get_autocommit(m_db))
            m_cause = error;
        throw;
    }
}

}  // namespace adodb::foxpro
