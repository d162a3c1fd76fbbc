#include "engine/run/StagingTransaction.h"

#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/provider/Transaction.h"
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

std::chrono::milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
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

bool StagingTransaction::WaitUntilReadable(StagingWait wait, const std::function<void()>& waiting)
{
    StagingWait::Taken taken(wait);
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
        const std::chrono::milliseconds left = taken.Left();
        if (left <= std::chrono::milliseconds(0))
            return false;
        if (waiting)
            waiting();
        std::this_thread::sleep_for(std::min(kRetryPause, left));
    }
}

StagingTransaction::StagingTransaction() = default;

StagingTransaction::~StagingTransaction()
{
    End();
}

StagingTransaction::Start StagingTransaction::Begin(StagingWait runWait, const std::function<void()>& waiting)
{
    End();
    m_failure.reset();
    m_waited = std::chrono::milliseconds(0);
    const Clock::time_point started = Clock::now();
    // What the tries wait is taken from the run's wait as they go.
    StagingWait::Taken taken(runWait);
    bool foundTaken = false;
    for (;;) {
        if (OpenAndBegin())
            break;
        if (!LockTaken(*m_failure)) {
            End();
            return Start::Failed;
        }
        m_waited = Since(started);
        const std::chrono::milliseconds left = taken.Left();
        if (left <= std::chrono::milliseconds(0)) {
            End();
            return Start::Busy;
        }
        foundTaken = true;
        if (waiting)
            waiting();
        // A database that cannot be told to answer at once waited its own time in the try.
        if (m_polls || !m_connection)
            std::this_thread::sleep_for(std::min(kRetryPause, left));
    }
    m_failure.reset();
    // The connection keeps answering at once: holding the lock, its writes need no other but
    // the commit's, which Commit waits for within the run's wait. Were it to wait as a statement
    // waits, a page spilled to the file while another program reads it would wait each time.
    if (!foundTaken)
        return Start::Begun;
    m_waited = Since(started);
    return Start::Waited;
}

bool StagingTransaction::OpenAndBegin()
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
        // caller's window alive meanwhile; so does the commit (see Begin).
        m_polls = SetLockWait(*m_connection, std::chrono::milliseconds(0));
    }
    return TryBegin();
}

bool StagingTransaction::TryBegin()
{
    try {
        m_transaction = std::make_unique<adodb::Transaction>(m_connection->Session());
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

void StagingTransaction::Commit(StagingWait wait, const std::function<void()>& waiting)
{
    if (!m_transaction)
        throw com::ComError(com::errors::ObjectNotSet, QStringLiteral("StagingTransaction"));
    // The wait starts with the first refusal.
    std::optional<StagingWait::Taken> refused;
    const auto ended = qScopeGuard([&] {
        refused.reset();
        End();
    });
    for (;;) {
        try {
            m_transaction->Commit();
            return;
        } catch (const com::ComError& error) {
            // A commit refused while another program reads the database leaves the transaction
            // open, and is tried again until that program lets go or the wait runs out.
            if (!refused)
                refused.emplace(wait);
            if (!LockTaken(error) || !m_polls || refused->Left() <= std::chrono::milliseconds(0))
                throw;
        }
        if (waiting)
            waiting();
        std::this_thread::sleep_for(std::min(kRetryPause, refused->Left()));
    }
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
