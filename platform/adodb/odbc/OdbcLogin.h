#pragma once

#include "platform/adodb/odbc/OdbcHandle.h"

#include <QString>

namespace adodb::odbc {

// Connects a new connection handle with SQLDriverConnect within the connection time-out.
// The drivers bound their network connect by the login time-out but may wait for ever on a
// server that accepts and never answers; the login then runs on a thread of its own, and a
// login that outlives the time-out is abandoned (the thread frees its handle when the driver
// returns) and raised as a failure to connect.
class OdbcLogin {
public:
    // timeoutSeconds 0 waits as long as the driver does. Raises with E_FAIL.
    static OdbcHandle connect(const QString& connectionString, int timeoutSeconds);

    // Seconds added to the time-out before a login is abandoned, so that a driver that keeps
    // the time-out itself reports its own message.
    static constexpr int graceSeconds = 2;
};

}  // namespace adodb::odbc
