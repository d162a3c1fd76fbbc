/*
 * Runs SQLDriverConnect for OdbcLogin, either on the caller's thread or, with a time-out, on a
 * detached thread the caller waits on. The two share a PendingLogin through shared_ptr, so
 * whichever side lets go last frees it along with the connection handle. The mutex orders the
 * hand-over. The thread either publishes its result and signals, or finds the caller gone,
 * disconnects and leaves.
 */
#include "platform/adodb/odbc/OdbcLogin.h"

#include "platform/adodb/odbc/OdbcDiagnostics.h"
#include "platform/adodb/odbc/OdbcEnvironment.h"

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace adodb::odbc {

namespace {

// What the login thread and the waiting caller share.
struct PendingLogin {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // The caller sets this under the mutex when its wait expires; the thread then knows no one
    // will read its result.
    bool abandoned = false;
    SQLRETURN rc = SQL_ERROR;
    OdbcDiagnostics diagnostics;
    OdbcHandle dbc;
};

void run(const std::shared_ptr<PendingLogin>& login, QByteArray text)
{
    // This buffer receives the connection string the driver completes; it is only wiped
    // afterwards.
    SQLCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    const SQLRETURN rc = SQLDriverConnect(login->dbc.get(), nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          SQLSMALLINT(text.size()), completed, SQLSMALLINT(sizeof completed),
                                          &completedLength, SQL_DRIVER_NOPROMPT);
    // The texts may hold a password: wipe them at once.
    text.fill('\0');
    std::fill(std::begin(completed), std::end(completed), SQLCHAR(0));
    OdbcDiagnostics diagnostics;
    // Diagnostics are read before the lock is taken, on the handle this thread still uses alone.
    if (!succeeded(rc))
        diagnostics = OdbcDiagnostics::read(SQL_HANDLE_DBC, login->dbc.get());
    const std::lock_guard lock(login->mutex);
    // The flag is tested under the same lock the caller holds to set it, so a result is never
    // published after the caller has given up.
    if (login->abandoned) {
        if (succeeded(rc))
            SQLDisconnect(login->dbc.get());
        return;  // the handle goes with the last reference
    }
    login->rc = rc;
    login->diagnostics = std::move(diagnostics);
    login->done = true;
    login->finished.notify_one();
}

}  // namespace

OdbcHandle OdbcLogin::connect(const QString& connectionString, int timeoutSeconds)
{
    auto login = std::make_shared<PendingLogin>();
    login->dbc = OdbcHandle(SQL_HANDLE_DBC, OdbcEnvironment::handle());
    // The driver gets its own login time-out too. The caller waits graceSeconds longer: a
    // 15-second time-out waits 17 seconds.
    if (timeoutSeconds > 0)
        SQLSetConnectAttr(login->dbc.get(), SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(timeoutSeconds)), 0);
    QByteArray text = connectionString.toUtf8();
    if (timeoutSeconds <= 0) {
        // Without a time-out the login runs inline, and done is not needed.
        run(login, std::move(text));
    } else {
        std::thread(run, login, std::move(text)).detach();
        std::unique_lock lock(login->mutex);
        const auto bound = std::chrono::seconds(timeoutSeconds + graceSeconds);
        // The predicate covers spurious wake-ups and a signal sent before the wait starts.
        if (!login->finished.wait_for(lock, bound, [&] { return login->done; })) {
            login->abandoned = true;
            throw com::ComError(com::errors::Unspecified, OdbcDiagnostics::errorSource(),
                                QStringLiteral("Login timeout expired"));
        }
    }
    if (!succeeded(login->rc))
        throw login->diagnostics.toError(OdbcDiagnostics::Context::Connect);
    // Only the handle moves out; the shared state goes when the thread's reference does.
    return std::move(login->dbc);
}

}  // namespace adodb::odbc
