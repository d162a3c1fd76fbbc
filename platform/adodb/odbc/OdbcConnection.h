#pragma once

#include "platform/adodb/odbc/OdbcHandle.h"

#include <QString>

namespace adodb::odbc {

// One connection to an ODBC data source, opened with SQLDriverConnect. Closes itself when
// dropped; a transaction left open is rolled back.
class OdbcConnection {
public:
    OdbcConnection() = default;
    ~OdbcConnection();
    OdbcConnection(OdbcConnection&&) = default;
    OdbcConnection& operator=(OdbcConnection&&) = default;

    // Opens with the ODBC connection string; timeoutSeconds bounds the login (0: no bound).
    // Raises the driver's message with E_FAIL on failure.
    void open(const QString& connectionString, int timeoutSeconds);
    void close();
    bool isOpen() const { return m_open; }

    SQLHDBC handle() const { return m_dbc.get(); }

    void beginTransaction();
    void commit();
    void rollback() noexcept;
    bool inTransaction() const { return m_inTransaction; }

private:
    void setAutoCommit(bool on);

    OdbcHandle m_dbc;
    bool m_open = false;
    bool m_inTransaction = false;
};

}  // namespace adodb::odbc
