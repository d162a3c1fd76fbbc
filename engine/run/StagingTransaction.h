#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/run/StagingWait.h"
#include "platform/component/ComError.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace adodb {
class Transaction;
}

namespace engine {

// The one transaction of one file's staging writes, on a connection of its own to the staging
// database. It is begun before the file reads anything of the staging table and takes the
// database's write lock at once, so no other import (of this program or another one sharing the
// program folder) can store a row between this import's look at the ids already stored and its
// own writes: a second import waits here for the first to commit or roll back. The updates and
// the new rows of the file are then written on it and land together or not at all. Not copyable.
class StagingTransaction {
public:
    // How a Begin ended.
    enum class Start {
        Begun,   // the lock was free
        Waited,  // begun after another writer let the lock go
        Busy,    // another writer still held the lock when the wait ran out
        Failed,  // the database could not be opened or written; see Failure
    };

    // How long a writer waits at most for another import to end its writes, unless told otherwise.
    static constexpr std::chrono::minutes DefaultWait{10};

    StagingTransaction();
    // Rolls back what was not committed and closes the connection.
    ~StagingTransaction();
    StagingTransaction(const StagingTransaction&) = delete;
    StagingTransaction& operator=(const StagingTransaction&) = delete;

    // Opens the staging database and begins, trying again while another writer holds the lock,
    // for what is left of `wait`, and takes the time it waited from it. waiting is called before
    // every further try (the first time once the lock was found taken), so a caller can tell its
    // user and keep its window alive. Once begun, the writes ask for no lock but the commit's:
    // a page that cannot go to the file while another program reads it stays in memory.
    Start Begin(StagingWait wait, const std::function<void()>& waiting = {});
    // The time Begin spent waiting for another writer.
    std::chrono::milliseconds Waited() const { return m_waited; }
    // What made Begin fail (Failed or Busy); raises it again.
    [[noreturn]] void RaiseFailure() const;

    // The connection the file's writes go on; null unless begun.
    const dwexado::ConnectionPtr& Connection() const { return m_connection; }
    bool IsOpen() const { return m_transaction != nullptr; }
    // Commits every write made on the connection, trying again while another program's read of
    // the database keeps the commit from landing, for what is left of `wait`, and takes the time
    // it waited from it; waiting is called before every further try. Raises what the last try
    // raised, after which nothing of it is kept.
    void Commit(StagingWait wait, const std::function<void()>& waiting = {});
    // Gives up what was not committed and closes the connection; nothing once ended.
    void End();

    // Whether a failure says only that another connection holds the database's lock (SQLite's
    // "database is locked", from the open's first read or from a write): worth trying again.
    static bool LockTaken(const com::ComError& error);
    // Waits until the staging database can be read, asking every 100 ms while another writer
    // holds it whole (its changes gone into the file), for what is left of `wait`, and takes the
    // time it waited from it; waiting is called before every further try. False when it was
    // still held when the wait ran out; a failure of any other kind is no wait, and is met where
    // the database is next used.
    static bool WaitUntilReadable(StagingWait wait, const std::function<void()>& waiting = {});

private:
    bool OpenAndBegin();
    bool TryBegin();

    dwexado::ConnectionPtr m_connection;
    std::unique_ptr<adodb::Transaction> m_transaction;
    std::optional<com::ComError> m_failure;
    std::chrono::milliseconds m_waited{0};
    // Whether the connection answers at once when the lock is taken, so that a wait is tried again.
    bool m_polls = false;
};

}  // namespace engine
