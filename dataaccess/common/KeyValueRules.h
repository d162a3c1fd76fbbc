#pragma once

#include "platform/component/ComError.h"

#include <QString>
#include <cstdint>

namespace dwexado {

// The rules that keep a caller's key value one literal, shared by every engine and dialect.
class KeyValueRules {
public:
    // The one error raised for a key value (or a key type) that cannot be written as a literal:
    // ADO's "invalid argument" number (com::errors::InvalidArgument) with a description of our own.
    static QString refusedDescription();
    // Thrown with an empty source; the member that raises it names itself.
    static com::ComError refused();

    // The text of a number, written without delimiters. Strict: nothing around it, not even a
    // blank; an optional sign, ASCII digits with at most one decimal point (at least one digit
    // before or after it), and an optional exponent "e" or "E", optional sign, digits.
    // "5", "-12.50", ".5", "5.", "1e3", "+2.5E-3" pass; "", " 5", "5 ", "1,5", "0x1F", "5;" do not.
    static bool isNumberText(const QString& value);
    // A ready list of numbers for IN: numbers separated by commas, blanks allowed around each.
    static bool isNumberList(const QString& value);

    // Raises the refusal unless the value is the text of a number / a ready list of numbers.
    static const QString& requireNumber(const QString& value);
    static const QString& requireNumberList(const QString& value);

    // The logical value test of every dialect: the value in upper case is exactly ".T.".
    static bool isTrue(const QString& value);
};

}  // namespace dwexado
