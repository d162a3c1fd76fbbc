/*
 * Pools open connections by data source and catalog. Lend hands out a waiting connection, and Lent
 * records a newly opened one as on loan. GiveBack moves a loan back to its database's waiting
 * list, while Forget drops the loan and leaves the closing to the caller. Loans are keyed by the
 * connection's raw address and hold only a weak reference, so a connection its holder dropped
 * stops counting as lent.
 */
#include "dataaccess/KeptConnections.h"

#include "platform/adodb/recordset/Connection.h"
#include "platform/component/ComError.h"

namespace dwexado {

KeptConnections::~KeptConnections()
{
    // Only waiting connections are closed here; a connection still on loan is not held, so it is
    // left to its holder.
    for (const auto& [database, connections] : m_waiting) {
        for (const ConnectionPtr& cn : connections) {
            try {
                cn->Close();
            } catch (const com::ComError&) {
                // Nothing was left to write on it: a close that fails loses nothing.
            }
        }
    }
}

ConnectionPtr KeptConnections::Lend(const QString& strDataSource, const QString& strInitialCatalog)
{
    const Database database{strDataSource, strInitialCatalog};
    const auto found = m_waiting.find(database);
    // An unknown database and a database whose list is empty both give null, and the caller then
    // opens a new connection.
    if (found == m_waiting.end() || found->second.empty())
        return nullptr;
    // The last connection given back is lent first, and it leaves the waiting list, so it cannot
    // be lent twice.
    ConnectionPtr cn = std::move(found->second.back());
    found->second.pop_back();
    m_lent.insert_or_assign(cn.get(), Loan{cn, database});
    return cn;
}

void KeptConnections::Lent(const QString& strDataSource, const QString& strInitialCatalog, const ConnectionPtr& cn)
{
    // Loans of dropped connections are swept before each new loan, so the map does not grow with
    // dead entries and a reused address cannot carry an old database.
    std::erase_if(m_lent, [](const auto& loan) { return loan.second.connection.expired(); });
    m_lent.insert_or_assign(cn.get(), Loan{cn, Database{strDataSource, strInitialCatalog}});
}

const KeptConnections::Loan* KeptConnections::LoanOf(const ConnectionPtr& cn) const
{
    const auto found = m_lent.find(cn.get());
    // An entry whose connection has expired counts as not lent, even before the next sweep removes
    // it.
    return found != m_lent.end() && !found->second.connection.expired() ? &found->second : nullptr;
}

bool KeptConnections::IsLent(const ConnectionPtr& cn) const
{
    return cn && LoanOf(cn);
}

void KeptConnections::GiveBack(const ConnectionPtr& cn)
{
    const Loan* loan = LoanOf(cn);
    if (!loan)
        return;
    // The connection goes back to the list of the database recorded in its loan, so the same pair
    // of names reaches it again through Lend.
    m_waiting[loan->database].push_back(cn);
    m_lent.erase(cn.get());
}

void KeptConnections::Forget(const ConnectionPtr& cn)
{
    m_lent.erase(cn.get());
}

}  // namespace dwexado
