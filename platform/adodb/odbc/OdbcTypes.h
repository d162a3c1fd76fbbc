#pragma once

#include <sql.h>

namespace adodb::odbc {

// The record-set layer's type number (the platform's DataTypeEnum) of an ODBC SQL type.
int adoTypeForSqlType(SQLSMALLINT sqlType, bool isUnsigned);

// True for the character types whose size counts characters.
bool isCharacterSqlType(SQLSMALLINT sqlType);

// True for the wide-character types, which a server may size in UTF-16 units.
bool isUtf16SizedSqlType(SQLSMALLINT sqlType);

}  // namespace adodb::odbc
