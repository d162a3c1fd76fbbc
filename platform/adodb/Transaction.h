#pragma once

#include <memory>

namespace adodb {

class Connection;
class ProviderSession;

// A transaction on one session: begun by the constructor, rolled back by the destructor unless
// committed, so that several writes land together or not at all. Not copyable.
class Transaction {
public:
    explicit Transaction(ProviderSession& session);
    // On the open session of a connection, kept alive while the transaction lasts; raises 3704
    // when the connection is closed.
    explicit Transaction(const Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    std::shared_ptr<ProviderSession> m_held;
    ProviderSession& m_session;
    bool m_committed = false;
};

}  // namespace adodb
