#include "platform/adodb/provider/Transaction.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/provider/Provider.h"

#include <utility>

namespace adodb {

Transaction::Transaction(ProviderSession& session) : m_session(session)
{
    Begin();
}

Transaction::Transaction(std::shared_ptr<ProviderSession> session) : m_held(std::move(session)), m_session(*m_held)
{
    Begin();
}

void Transaction::Begin()
{
    if (m_session.m_openTransactions == 0) {
        m_session.BeginTransaction();
        m_session.m_rollbackOnly = false;
    }
    ++m_session.m_openTransactions;
}

Transaction::~Transaction()
{
    const bool outermost = --m_session.m_openTransactions == 0;
    if (m_committed)
        return;
    if (!outermost) {
        // The backend's transaction is the outer one's; it may no longer commit.
        m_session.m_rollbackOnly = true;
        return;
    }
    try {
        m_session.Rollback();
    } catch (...) {
        // the first error is the one the caller hears of
    }
}

void Transaction::Commit()
{
    if (m_committed)
        return;
    if (m_session.m_openTransactions == 1) {
        // Work an inner transaction gave up must not land half done.
        if (m_session.m_rollbackOnly)
            RaiseError(errors::IllegalOperation,
                       QStringLiteral("The transaction cannot be committed: a part of it was rolled back."));
        m_session.Commit();
    }
    m_committed = true;
}

}  // namespace adodb
