/*
 * Keeps one ODBC connection handle together with the statements opened on it and its transaction
 * state. open closes any earlier connection, logs in through OdbcLogin and asks the driver for its
 * DBMS name, which decides how text sizes are counted. close and the destructor roll back an open
 * transaction and release the attached statements before disconnecting. beginTransaction turns
 * autocommit off, and commit or rollback ends the transaction and turns it back on.
 */
#include "platform/adodb/odbc/OdbcConnection.h"

#include "platform/adodb/odbc/OdbcDiagnostics.h"
#include "platform/adodb/odbc/OdbcLogin.h"
#include "platform/adodb/odbc/OdbcStatement.h"

#include <algorithm>
#include <utility>

namespace adodb::odbc {

OdbcConnection::~OdbcConnection()
{
    // Statements go before the disconnect. The destructor ignores the disconnect result because it
    // cannot throw.
    releaseStatements();
    if (m_open) {
        rollback();
        SQLDisconnect(m_dbc.get());
    }
}

void OdbcConnection::detach(OdbcStatement* statement)
{
    m_statements.erase(std::remove(m_statements.begin(), m_statements.end(), statement), m_statements.end());
}

void OdbcConnection::releaseStatements() noexcept
{
    // The list is taken out and left empty first, so the loop walks its own copy whatever release
    // does to m_statements.
    for (OdbcStatement* statement : std::exchange(m_statements, {}))
        statement->release();
}

void OdbcConnection::open(const QString& connectionString, int timeoutSeconds)
{
    close();
    m_dbc = OdbcLogin::connect(connectionString, timeoutSeconds);
    // m_open is set only after connect returns, so a failed login leaves the connection closed.
    m_open = true;
    m_inTransaction = false;
    char dbms[128] = {};
    SQLSMALLINT length = 0;
    // This is false when SQLGetInfo fails; the name test ignores case.
    m_sqlServer = succeeded(SQLGetInfo(m_dbc.get(), SQL_DBMS_NAME, dbms, SQLSMALLINT(sizeof dbms), &length)) &&
                  QString::fromLatin1(dbms).contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
}

void OdbcConnection::close()
{
    if (!m_open)
        return;
    rollback();
    releaseStatements();
    const SQLRETURN rc = SQLDisconnect(m_dbc.get());
    m_open = false;
    // The connection counts as closed and the handle moves to a local before check can throw, so a
    // failed disconnect still frees the handle.
    OdbcHandle dbc = std::move(m_dbc);
    check(rc, SQL_HANDLE_DBC, dbc.get());
}

void OdbcConnection::setAutoCommit(bool on)
{
    // ODBC takes integer attributes in the pointer argument.
    const auto value = reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF));
    check(SQLSetConnectAttr(m_dbc.get(), SQL_ATTR_AUTOCOMMIT, value, 0), SQL_HANDLE_DBC, m_dbc.get());
}

void OdbcConnection::beginTransaction()
{
    // If the attribute call throws, m_inTransaction stays false.
    setAutoCommit(false);
    m_inTransaction = true;
}

void OdbcConnection::commit()
{
    // A commit without beginTransaction does nothing.
    if (!m_inTransaction)
        return;
    // A failed commit throws before the flag clears, so a later rollback still ends the
    // transaction.
    check(SQLEndTran(SQL_HANDLE_DBC, m_dbc.get(), SQL_COMMIT), SQL_HANDLE_DBC, m_dbc.get());
    m_inTransaction = false;
    setAutoCommit(true);
}

void OdbcConnection::rollback() noexcept
{
    if (!m_inTransaction)
        return;
    // Results are ignored here because rollback is noexcept and runs from close and the
    // destructor.
    SQLEndTran(SQL_HANDLE_DBC, m_dbc.get(), SQL_ROLLBACK);
    m_inTransaction = false;
    SQLSetConnectAttr(m_dbc.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

}  // namespace adodb::odbc
