#pragma once

#include <QString>

namespace adodb::foxpro {

// Turns the FoxPro SQL that callers send into SQLite's dialect, token by token and never
// inside a quoted text: the logicals .T. .F. .Y. .N. and .NULL., "database!table" read as
// "table" ("!=" untouched), and the FoxPro column types of CREATE TABLE and ALTER TABLE ... ADD
// declared so the store keeps them. A column it cannot declare as a FoxPro column (an unknown
// type, a width or decimals out of the type's range) refuses the whole text with a syntax error
// naming the clause, so nothing of it runs. It never repairs a malformed text: what SQLite
// refuses, the caller hears about.
class DialectShim {
public:
    static QString Translate(const QString& foxSql);
};

}  // namespace adodb::foxpro
