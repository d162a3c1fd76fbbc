#pragma once

#include <QString>

namespace dwexado {

// The literal forms the dialects write around a key value. Every form that puts a value
// between delimiters keeps it one literal: quotes doubled, and in the MySQL dialect
// backslashes too and a NUL written as its escape \0; a value that cannot sit between "#"
// signs is refused.
class SqlLiteral {
public:
    enum class Quoting { Standard, MySql };

    // The value with every single quote doubled (and, for MySQL, every backslash, and every
    // NUL written \0).
    static QString escaped(const QString& value, Quoting quoting = Quoting::Standard);
    // "'" + escaped value + "'".
    static QString quoted(const QString& value, Quoting quoting = Quoting::Standard);
    // "#" + value + "#"; raises the key refusal when the value holds "#".
    static QString hashDelimited(const QString& value);
    // A FoxPro conversion function around a quoted value: VAL('v'), CTOD('v'), CTOT('v').
    static QString foxFunction(const QString& function, const QString& value);
    // .T. or .F. by the logical test; never the value as passed.
    static QString foxLogical(const QString& value);
    // The digit 1 or 0 by the logical test.
    static QString logicalDigit(const QString& value);
};

}  // namespace dwexado
