/*
 * Begins a provider transaction on construction and rolls it back on destruction unless Commit has
 * returned, so a scope left by an exception undoes its work.
 */
#include "platform/adodb/Transaction.h"

#include "platform/adodb/Connection.h"
#include "platform/adodb/Provider.h"

namespace adodb {

Transaction::Transaction(ProviderSession& session) : m_session(session)
{
    m_session.BeginTransaction();
}

Transaction::Transaction(const Connection& connection) : m_held(connection.Session()), m_session(*m_held)
{
    m_session.BeginTransaction();
}

Transaction::~Transaction()
{
    if (m_committed)
        return;
    try {
        // Rollback errors are swallowed because a destructor must not throw, least of all while an
        // exception unwinds.
        m_session.Rollback();
    } catch (...) {
        // the first error is the one the caller hears of
    }
}

void Transaction::Commit()
{
    // The flag is set only after Commit returns, so a Commit that throws leaves the destructor to
    // attempt Rollback.
    m_session.Commit();
    m_committed = true;
}

}  // namespace adodb
