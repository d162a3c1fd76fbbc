/*
 * Turns ODBC diagnostic records into the component layer's raised errors. read collects the
 * records on a handle, asking twice per record: first for the message length, then for the
 * message. toError keeps the first record's message. For statement failures only, it takes the
 * number from the first record whose SQLSTATE matches an entry of the prefix table. check is the
 * shared gate every ODBC call result goes through: success, success with info and no data pass,
 * and anything else throws.
 */
#include "platform/adodb/odbc/OdbcDiagnostics.h"

#include <sqlext.h>

#include <array>

namespace adodb::odbc {

namespace {

// Numbers the record-set layer raises for the families of SQLSTATE.
using com::errors::CannotConvertValue;
using com::errors::DataOverflow;
using com::errors::IntegrityViolation;
using com::errors::NoSuchTable;
using com::errors::Syntax;
using com::errors::TimeoutExpired;

// One table entry, matched against a state by prefix.
struct StateNumber {
    const char* prefix;  // a whole state or its class
    std::int32_t number;
};

// Longest prefixes first: a whole state wins over its class.
constexpr std::array stateNumbers{
    StateNumber{"42S02", NoSuchTable},       StateNumber{"42S01", Syntax},
    StateNumber{"22001", DataOverflow},      StateNumber{"22003", DataOverflow},
    StateNumber{"22005", CannotConvertValue}, StateNumber{"22007", CannotConvertValue},
    StateNumber{"22008", CannotConvertValue}, StateNumber{"22018", CannotConvertValue},
    StateNumber{"HYT00", TimeoutExpired},    StateNumber{"HYT01", TimeoutExpired},
    StateNumber{"S1T00", TimeoutExpired},    StateNumber{"37000", Syntax},
    StateNumber{"S0002", NoSuchTable},       StateNumber{"42", Syntax},
    StateNumber{"23", IntegrityViolation},   StateNumber{"22", CannotConvertValue},
};

}  // namespace

OdbcDiagnostics OdbcDiagnostics::read(SQLSMALLINT handleType, SQLHANDLE handle)
{
    OdbcDiagnostics diagnostics;
    // A null handle yields no records, and toError then raises its "gave no reason" message.
    if (handle == SQL_NULL_HANDLE)
        return diagnostics;
    // Records are numbered from 1. The loop stops at the first call that does not succeed,
    // normally SQL_NO_DATA after the last record.
    for (SQLSMALLINT index = 1;; ++index) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        // A null buffer of size 0 only asks for the message length.
        SQLRETURN rc = SQLGetDiagRec(handleType, handle, index, state, &native, nullptr, 0, &length);
        if (!(rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO))
            break;
        // This is one byte more than length, for the terminator the driver writes.
        QByteArray message(length + 1, '\0');
        rc = SQLGetDiagRec(handleType, handle, index, state, &native,
                           reinterpret_cast<SQLCHAR*>(message.data()), SQLSMALLINT(message.size()), &length);
        if (!(rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO))
            break;
        // The message is cut back to its reported length and decoded as UTF-8. The five-character
        // state is read as Latin-1.
        message.truncate(length);
        diagnostics.m_records.append(Record{QString::fromLatin1(reinterpret_cast<const char*>(state)),
                                            std::int32_t(native), QString::fromUtf8(message)});
    }
    return diagnostics;
}

std::int32_t OdbcDiagnostics::numberForState(const QString& sqlState)
{
    // The first match wins. "42S02" meets its own entry before "42", and "23000" falls to the "23"
    // class. A state such as "08001" matches nothing and stays Unspecified.
    for (const StateNumber& entry : stateNumbers) {
        if (sqlState.startsWith(QLatin1String(entry.prefix)))
            return entry.number;
    }
    return com::errors::Unspecified;
}

QString OdbcDiagnostics::errorSource()
{
    return QStringLiteral("Microsoft OLE DB Provider for ODBC Drivers");
}

com::ComError OdbcDiagnostics::toError(Context context) const
{
    if (m_records.isEmpty())
        return com::ComError(com::errors::Unspecified, errorSource(),
                             context == Context::Connect
                                 ? QStringLiteral("The ODBC driver could not connect and gave no reason.")
                                 : QStringLiteral("The ODBC driver failed and gave no reason."));
    std::int32_t number = com::errors::Unspecified;
    // Connect failures keep Unspecified whatever their states say.
    if (context == Context::Statement) {
        for (const Record& record : m_records) {
            number = numberForState(record.sqlState);
            if (number != com::errors::Unspecified)
                break;
        }
    }
    // The message always comes from the first record, even when the number came from a later one.
    return com::ComError(number, errorSource(), m_records.first().message);
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, OdbcDiagnostics::Context context)
{
    // SQL_NO_DATA passes as well, so a fetch past the last row returns normally.
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO || rc == SQL_NO_DATA)
        return;
    throw OdbcDiagnostics::read(handleType, handle).toError(context);
}

}  // namespace adodb::odbc
