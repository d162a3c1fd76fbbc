/*
 * Maps ODBC SQL type codes to the record-set layer's DataTypeEnum numbers and sorts SQL types into
 * character and wide-character groups. OdbcStatement::describeColumns uses the first two when it
 * builds an OdbcColumn. The functions are plain lookups with no shared state.
 */
#include "platform/adodb/odbc/OdbcTypes.h"

#include <sqlext.h>
#include <sqlucode.h>

namespace adodb::odbc {

namespace ado {
// The DataTypeEnum numbers returned below, named so the switch reads by type.
constexpr int SmallInt = 2, Integer = 3, Single = 4, Double = 5, Boolean = 11, TinyInt = 16,
              UnsignedTinyInt = 17, UnsignedSmallInt = 18, UnsignedInt = 19, BigInt = 20,
              UnsignedBigInt = 21, Guid = 72, Binary = 128, Char = 129, WChar = 130, Numeric = 131,
              DbDate = 133, DbTime = 134, DbTimeStamp = 135, VarChar = 200, LongVarChar = 201,
              VarWChar = 202, LongVarWChar = 203, VarBinary = 204, LongVarBinary = 205;
}

// Signedness matters only for the four integer types; every other type ignores it. Any code not
// listed becomes VarChar, which is also how OdbcStatement::value reads such a column: as text.
int adoTypeForSqlType(SQLSMALLINT sqlType, bool isUnsigned)
{
    switch (sqlType) {
    case SQL_CHAR: return ado::Char;
    case SQL_VARCHAR: return ado::VarChar;
    case SQL_LONGVARCHAR: return ado::LongVarChar;
    case SQL_WCHAR: return ado::WChar;
    case SQL_WVARCHAR: return ado::VarWChar;
    case SQL_WLONGVARCHAR: return ado::LongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return ado::Numeric;
    case SQL_SMALLINT: return isUnsigned ? ado::UnsignedSmallInt : ado::SmallInt;
    case SQL_INTEGER: return isUnsigned ? ado::UnsignedInt : ado::Integer;
    case SQL_TINYINT: return isUnsigned ? ado::UnsignedTinyInt : ado::TinyInt;
    case SQL_BIGINT: return isUnsigned ? ado::UnsignedBigInt : ado::BigInt;
    case SQL_REAL: return ado::Single;
    case SQL_FLOAT:
    case SQL_DOUBLE: return ado::Double;
    case SQL_BIT: return ado::Boolean;
    case SQL_DATE:
    case SQL_TYPE_DATE: return ado::DbDate;
    case SQL_TIME:
    case SQL_TYPE_TIME: return ado::DbTime;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: return ado::DbTimeStamp;
    case SQL_BINARY: return ado::Binary;
    case SQL_VARBINARY: return ado::VarBinary;
    case SQL_LONGVARBINARY: return ado::LongVarBinary;
    case SQL_GUID: return ado::Guid;
    default: return ado::VarChar;
    }
}

// Narrow and wide, fixed, varying and long all count as character types.
bool isCharacterSqlType(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return true;
    default:
        return false;
    }
}

bool isUtf16SizedSqlType(SQLSMALLINT sqlType)
{
    // Only fixed and varying wide types qualify; SQL_WLONGVARCHAR does not.
    return sqlType == SQL_WCHAR || sqlType == SQL_WVARCHAR;
}

}  // namespace adodb::odbc
