#pragma once

#include "platform/adodb/odbc/OdbcHandle.h"
#include "platform/adodb/odbc/OdbcTypes.h"

#include <QString>
#include <vector>

namespace adodb::odbc {

class OdbcStatement;

// One connection to an ODBC data source, opened with SQLDriverConnect. Closes itself when
// dropped; a transaction left open is rolled back.
class OdbcConnection {
public:
    OdbcConnection() = default;
    ~OdbcConnection();
    // Statements point at their connection: it stays where it was made.
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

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
    // Whether the server sizes a text column of this SQL type in UTF-16 units, where a
    // character beyond U+FFFF takes two: SQL Server's nchar and nvarchar. Other servers, as the
    // staging database, size texts in characters.
    bool sizesInUtf16Units(SQLSMALLINT sqlType) const { return m_sqlServer && isUtf16SizedSqlType(sqlType); }

private:
    friend class OdbcStatement;
    void attach(OdbcStatement* statement) { m_statements.push_back(statement); }
    void detach(OdbcStatement* statement);
    // Frees every statement still open on the connection, so that it can disconnect; a
    // cursor read after that is told that its connection is closed.
    void releaseStatements() noexcept;
    void setAutoCommit(bool on);

    std::vector<OdbcStatement*> m_statements;
    OdbcHandle m_dbc;
    bool m_open = false;
    bool m_inTransaction = false;
    bool m_sqlServer = false;  // the server is a SQL Server
};

}  // namespace adodb::odbc
