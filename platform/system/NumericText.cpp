#include "platform/system/NumericText.h"

#include <cmath>
#include <cstdint>

namespace sys::NumericText {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Length of the longest number at the start of text (sign, digits, one point, exponent);
// 0 when the text does not begin with a number.
qsizetype numberLength(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && isSign(text[i]))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && isSign(text[j]))
            ++j;
        const qsizetype exponentStart = j;
        while (j < n && isDigit(text[j]))
            ++j;
        if (j > exponentStart)
            i = j;
    }
    return i;
}

// The value of a plain decimal text (an optional sign, at most 15 digits, at most one point),
// read without a general conversion: its digits make an exact integer and the power of ten is
// exact, so one division gives the correctly rounded double, as the general conversion does.
// Nothing for any other text.
std::optional<double> plainDecimal(QStringView text)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int maxDigits = 15;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = n > 0 && text[0] == QLatin1Char('-');
    if (n > 0 && isSign(text[0]))
        ++i;
    std::int64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            if (++count > maxDigits)
                return std::nullopt;
            digits = digits * 10 + (c.unicode() - u'0');
            decimals += point ? 1 : 0;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0)
        return std::nullopt;
    const double magnitude = double(digits) / powers[decimals];
    return negative ? -magnitude : magnitude;
}

}  // namespace

bool isNumeric(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return !trimmed.isEmpty() && numberLength(trimmed) == trimmed.size();
}

double leadingNumber(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    const QStringView rest = text.mid(start);
    const qsizetype length = numberLength(rest);
    if (length == 0)
        return 0.0;
    if (const std::optional<double> plain = plainDecimal(rest.left(length)))
        return *plain;
    // QStringView::toDouble reads the C locale whatever the machine's locale is.
    return rest.left(length).toDouble();
}

double value(QStringView text)
{
    if (const std::optional<double> plain = plainDecimal(text.trimmed()))
        return *plain;
    return isNumeric(text) ? text.trimmed().toDouble() : 0.0;
}

std::optional<double> read(QStringView text)
{
    if (std::optional<double> plain = plainDecimal(text.trimmed()))
        return plain;
    if (!isNumeric(text))
        return std::nullopt;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace sys::NumericText
