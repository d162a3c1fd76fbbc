#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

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

// Whether text is digits with at most one point among or after them, and a digit: the usual
// number, without a sign or blanks. Of one of at most 15 digits, number is what value reads
// (its digits make an exact integer and the power of ten is exact, so one division gives the
// correctly rounded double, as the general conversion does); of a longer one it is left empty.
// The same rule reads characters and the bytes of an ASCII text.
template <typename Char>
bool readPlainDecimal(std::basic_string_view<Char> text, std::optional<double>& number)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int maxDigits = 15;
    std::int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (const Char character : text) {
        const auto c = static_cast<std::make_unsigned_t<Char>>(character);
        if (unsigned(c - '0') <= 9u) {
            if (++count <= maxDigits)
                digits = digits * 10 + (c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    if (count <= maxDigits)
        number = double(digits) / powers[decimals];
    else
        number.reset();
    return true;
}

inline bool readPlainDecimal(QStringView text, std::optional<double>& number)
{
    return readPlainDecimal(std::u16string_view(text.utf16(), std::size_t(text.size())), number);
}

// The value of a text that isNumeric accepts and a double can hold; nothing for any other text
// (an exponent beyond the double's range included).
std::optional<double> read(QStringView text);

}  // namespace NumericText

}  // namespace sys
