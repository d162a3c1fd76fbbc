#pragma once

#include <memory>

namespace adodb {

class ProviderSession;

// A transaction on one session: begun by the constructor, rolled back by the destructor unless
// committed, so that several writes land together or not at all. Not copyable.
// Transactions on one session nest: an inner one (a batch write inside a caller's transaction,
// say) joins the outer one, its commit does nothing yet, and when it ends without a commit the
// outer one can no longer commit (Commit raises 3219) and rolls everything back.
class Transaction {
public:
    explicit Transaction(ProviderSession& session);
    // On a shared session (a connection's, from Connection::Session(), which raises 3704 when the
    // connection is closed), kept alive while the transaction lasts.
    explicit Transaction(std::shared_ptr<ProviderSession> session);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    void Begin();

    std::shared_ptr<ProviderSession> m_held;
    ProviderSession& m_session;
    bool m_committed = false;
};

}  // namespace adodb
