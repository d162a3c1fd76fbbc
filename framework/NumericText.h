#pragma once

#include <QString>

namespace framework {

// The one test of whether a text is a number, used wherever the program asks: surrounding
// blanks ignored, an optional sign, digits with at most one decimal point (at least one digit),
// and an optional exponent ("e" or "E", optional sign, digits). Never the machine's locale.
bool isNumericText(const QString& text);

// The value of the number a text begins with: leading blanks skipped, reading stops at the
// first character that cannot continue the number; no number gives 0.
double leadingNumber(const QString& text);

// The value of a text that isNumericText accepts (0 for any other text).
double numericValue(const QString& text);

}  // namespace framework
