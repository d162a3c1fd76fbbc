#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace sys {

// The one test of whether a text is a number, used wherever the program asks: surrounding
// blanks ignored, an optional sign, ASCII digits with at most one decimal point (at least one
// digit), and an optional exponent ("e" or "E", optional sign, digits). Never the machine's
// locale, and never the words "inf" or "nan" or a hexadecimal form.
namespace NumericText {

bool isNumeric(QStringView text);

// The value of the number a text begins with: leading blanks skipped, reading stops at the
// first character that cannot continue the number; no number gives 0.
double leadingNumber(QStringView text);

// The value of a text that isNumeric accepts (0 for any other text).
double value(QStringView text);

// The value of a text that isNumeric accepts and a double can hold; nothing for any other text
// (an exponent beyond the double's range included).
std::optional<double> read(QStringView text);

}  // namespace NumericText

}  // namespace sys
