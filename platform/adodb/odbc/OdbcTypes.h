#pragma once

#include <sql.h>

namespace adodb::odbc {

// The record-set layer's type number (the platform's DataTypeEnum) of an ODBC SQL type.
int adoTypeForSqlType(SQLSMALLINT sqlType, bool isUnsigned);

// True for the character types whose size counts characters.
bool isCharacterSqlType(SQLSMALLINT sqlType);

// True for the wide-character types: their size counts UTF-16 units, as SQL Server's nchar and
// nvarchar do, where a character beyond U+FFFF takes two.
bool isUtf16SizedSqlType(SQLSMALLINT sqlType);

}  // namespace adodb::odbc
