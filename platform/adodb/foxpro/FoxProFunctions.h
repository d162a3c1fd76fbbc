#pragma once

#include <sqlite3.h>

namespace adodb::foxpro {

// Registers on a connection the FoxPro functions callers' SQL uses (VAL, CTOD, CTOT, DTOS,
// DTOC, ALLTRIM, TRIM, RTRIM, LTRIM, LEFT, RIGHT, EMPTY, NVL, IIF, DATE, INLIST, YEAR, MONTH,
// DAY, PADL, PADR, SPACE) and the FOXCHAR collation of C(n) columns: case-sensitive, trailing
// blanks ignored. Returns a SQLite result code.
int RegisterFoxProFunctions(sqlite3* db);

}  // namespace adodb::foxpro
