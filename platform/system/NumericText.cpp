#include "platform/system/NumericText.h"

#include "platform/system/DecimalNumber.h"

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

// The value of a plain decimal text (an optional sign, at most 15 digits, at most one point);
// nothing for any other text.
std::optional<double> plainDecimal(QStringView text)
{
    const bool negative = !text.isEmpty() && text.front() == QLatin1Char('-');
    std::optional<PlainDecimal> magnitude;
    if (!readPlainDecimal(!text.isEmpty() && isSign(text.front()) ? text.sliced(1) : text, magnitude) || !magnitude)
        return std::nullopt;
    return negative ? -magnitude->Value() : magnitude->Value();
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
    const std::optional<DecimalNumber> number = DecimalNumber::Read(rest.left(length));
    return number ? number->ToDouble() : 0.0;
}

double value(QStringView text)
{
    if (const std::optional<double> plain = plainDecimal(text.trimmed()))
        return *plain;
    return read(text).value_or(0.0);
}

std::optional<double> read(QStringView text)
{
    if (std::optional<double> plain = plainDecimal(text.trimmed()))
        return plain;
    // Every other number is read exactly, then given as the double nearest to it.
    const std::optional<DecimalNumber> exact = DecimalNumber::Read(text);
    if (!exact)
        return std::nullopt;
    const double number = exact->ToDouble();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

}  // namespace sys::NumericText
