#pragma once

#include <sqlite3.h>

namespace adodb::foxpro {

// Registers on a connection the FoxPro functions callers' SQL uses (VAL, CTOD, CTOT, DTOS,
// DTOC, ALLTRIM, TRIM, RTRIM, LTRIM, LEFT, RIGHT, EMPTY, NVL, IIF, DATE, INLIST, YEAR, MONTH,
// DAY, PADL, PADR, SPACE). Returns a SQLite result code. C(n) columns need nothing of ours:
// they compare with SQLite's own RTRIM collation, so any SQLite tool reads the file.
int RegisterFoxProFunctions(sqlite3* db);

}  // namespace adodb::foxpro
