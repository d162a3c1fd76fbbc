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

// The value of a plain decimal text (an optional sign, at most 15 digits, at most one point);
// nothing for any other text.
std::optional<double> plainDecimal(QStringView text)
{
    const bool negative = !text.isEmpty() && text.front() == QLatin1Char('-');
    std::optional<double> magnitude;
    if (!readPlainDecimal(!text.isEmpty() && isSign(text.front()) ? text.sliced(1) : text, magnitude) || !magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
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
