#include "engine/StagingTransaction.h"

#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Provider.h"
#include "platform/adodb/Transaction.h"
#include "platform/component/ErrorNumbers.h"

#include <QScopeGuard>
#include <algorithm>
#include <thread>

namespace engine {

namespace {

using mdlMainFunc::DataLocation;
using Clock = std::chrono::steady_clock;

// Between two tries while another writer holds the lock.
constexpr std::chrono::milliseconds kRetryPause{100};

// Sets how long a statement of the connection waits for a lock before it gives up; false when
// the database cannot be told (a backend without the setting).
bool SetLockWait(adodb::Connection& connection, std::chrono::milliseconds wait)
{
    try {
        connection.Execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(wait.count()), nullptr,
                           static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

// A connection of its own to the staging database.
dwexado::ConnectionPtr OpenStagingConnection()
{
    return gobjDataAccess->OpenConnection(mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                          mdlMainFunc::GetIC(DataLocation::StagingDatabase));
}

// Closes a connection; a failure to close is not the caller's: the connection goes with its last
// holder, and what the caller hears of is its work's end.
void CloseQuietly(const dwexado::ConnectionPtr& connection)
{
    try {
        gobjDataAccess->CloseConnection(connection);
    } catch (const com::ComError&) {
    }
}

}  // namespace

bool StagingTransaction::LockTaken(const com::ComError& error)
{
    // Any other failure (a file that cannot be written, a full disk) is not waited out.
    return error.number() == com::errors::Unspecified
           && error.description().contains(QLatin1String("database is locked"), Qt::CaseInsensitive);
}

void StagingTransaction::WaitUntilLockFree(std::chrono::milliseconds wait)
{
    StagingTransaction probe;
    const Start start = probe.Begin(std::max(wait, std::chrono::milliseconds(0)));
    probe.End();
    if (start == Start::Busy)
        probe.RaiseFailure();
}

void StagingTransaction::WaitingForLock(const std::function<void()>& write, std::chrono::milliseconds wait)
{
    const Clock::time_point deadline = Clock::now() + wait;
    for (;;) {
        try {
            // A write's statement waits for the lock as long as the connection waits, whatever
            // is left of the wait: the lock is waited for here first, asking without waiting.
            WaitUntilLockFree(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
            write();
            return;
        } catch (const com::ComError& error) {
            if (!LockTaken(error) || Clock::now() >= deadline)
                throw;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

bool StagingTransaction::WaitUntilReadable(std::chrono::milliseconds wait, const std::function<void()>& waiting)
{
    const Clock::time_point deadline = Clock::now() + wait;
    dwexado::ConnectionPtr connection;
    const auto closed = qScopeGuard([&] {
        if (connection)
            CloseQuietly(connection);
    });
    for (;;) {
        try {
            if (!connection) {
                connection = OpenStagingConnection();
                SetLockWait(*connection, std::chrono::milliseconds(0));
            }
            connection->Session()->Tables();
            return true;
        } catch (const com::ComError& error) {
            if (!LockTaken(error))
                return true;
        }
        if (Clock::now() >= deadline)
            return false;
        if (waiting)
            waiting();
        std::this_thread::sleep_for(std::min<Clock::duration>(kRetryPause, deadline - Clock::now()));
    }
}

StagingTransaction::StagingTransaction() = default;

StagingTransaction::~StagingTransaction()
{
    End();
}

StagingTransaction::Start StagingTransaction::Begin(std::chrono::milliseconds wait,
                                                    const std::function<void()>& waiting)
{
    End();
    m_failure.reset();
    m_waited = std::chrono::milliseconds(0);
    const Clock::time_point started = Clock::now();
    bool foundTaken = false;
    bool polls = false;
    for (;;) {
        if (OpenAndBegin(polls))
            break;
        if (!LockTaken(*m_failure)) {
            End();
            return Start::Failed;
        }
        m_waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        if (m_waited >= wait) {
            End();
            return Start::Busy;
        }
        foundTaken = true;
        if (waiting)
            waiting();
        // A database that cannot be told to answer at once waited its own time in the try.
        if (polls || !m_connection)
            std::this_thread::sleep_for(std::min(kRetryPause, wait - m_waited));
    }
    m_failure.reset();
    if (polls)
        SetLockWait(*m_connection, std::chrono::seconds(std::max(m_connection->ConnectionTimeout(), 1)));
    if (!foundTaken)
        return Start::Begun;
    m_waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
    return Start::Waited;
}

bool StagingTransaction::OpenAndBegin(bool& polls)
{
    if (!m_connection) {
        // An open refused because another writer holds the database counts as the lock being taken.
        try {
            m_connection = OpenStagingConnection();
        } catch (const com::ComError& error) {
            m_failure = error;
            return false;
        }
        // The tries ask without waiting, so the loop knows whether it waited and keeps the
        // caller's window alive meanwhile; the writes once begun wait as the connection always does.
        polls = SetLockWait(*m_connection, std::chrono::milliseconds(0));
    }
    return TryBegin();
}

bool StagingTransaction::TryBegin()
{
    try {
        m_transaction = std::make_unique<adodb::Transaction>(*m_connection);
        return true;
    } catch (const com::ComError& error) {
        m_failure = error;
        return false;
    }
}

void StagingTransaction::RaiseFailure() const
{
    if (m_failure)
        throw *m_failure;
    throw com::ComError(com::errors::ObjectNotSet, QStringLiteral("StagingTransaction"));
}

void StagingTransaction::Commit()
{
    if (!m_transaction)
        throw com::ComError(com::errors::ObjectNotSet, QStringLiteral("StagingTransaction"));
    try {
        m_transaction->Commit();
    } catch (...) {
        End();
        throw;
    }
    End();
}

void StagingTransaction::End()
{
    // Without a commit the transaction's end rolls every write of it back.
    m_transaction.reset();
    if (!m_connection)
        return;
    CloseQuietly(m_connection);
    m_connection.reset();
}

}  // namespace engine
