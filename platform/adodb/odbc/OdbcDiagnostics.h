#pragma once

#include "platform/component/ComError.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <sql.h>

namespace adodb::odbc {

// The diagnostic records an ODBC call left on its handle, and the raised error they make:
// the driver's own message unchanged, with a number chosen from the SQLSTATE.
class OdbcDiagnostics {
public:
    struct Record {
        QString sqlState;
        std::int32_t nativeError = 0;
        QString message;
    };

    // Where the failure happened: every failure to connect is E_FAIL, whatever its state.
    enum class Context { Connect, Statement };

    static OdbcDiagnostics read(SQLSMALLINT handleType, SQLHANDLE handle);

    const QList<Record>& records() const { return m_records; }
    bool empty() const { return m_records.isEmpty(); }

    // The first record's message unchanged; the number of the first record whose state names
    // a specific failure, else E_FAIL.
    com::ComError toError(Context context) const;

    static std::int32_t numberForState(const QString& sqlState);

    // Source of the errors raised by the ODBC backend.
    static QString errorSource();

private:
    QList<Record> m_records;
};

// Raises the handle's diagnostics when rc is a failure; SQL_SUCCESS_WITH_INFO passes.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle,
           OdbcDiagnostics::Context context = OdbcDiagnostics::Context::Statement);

}  // namespace adodb::odbc
