#include "platform/system/NumericText.h"

#include "platform/system/CharacterText.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumberGrammar.h"

#include <cmath>
#include <cstdint>

namespace sys::NumericText {

namespace {

// The value of a plain decimal text (an optional sign, at most 15 digits, at most one point);
// nothing for any other text.
std::optional<double> plainDecimal(QStringView text)
{
    const bool negative = !text.isEmpty() && text.front() == QLatin1Char('-');
    std::optional<PlainDecimal> magnitude;
    const bool hasSign = !text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'));
    if (!readPlainDecimal(hasSign ? text.sliced(1) : text, magnitude) || !magnitude)
        return std::nullopt;
    return negative ? -magnitude->Value() : magnitude->Value();
}

// The text without the blanks of a number around it.
QStringView trimmed(QStringView text)
{
    const std::u16string_view kept = NumberGrammar::Trimmed(characters::Units(text));
    return QStringView(kept.data(), qsizetype(kept.size()));
}

}  // namespace

bool isNumeric(QStringView text)
{
    return NumberGrammar::IsNumber(characters::Units(text));
}

double leadingNumber(QStringView text)
{
    std::u16string_view rest = characters::Units(text);
    while (!rest.empty() && NumberGrammar::IsNumberBlank(rest.front()))
        rest.remove_prefix(1);
    const auto length = qsizetype(NumberGrammar::Leading(rest).length);
    if (length == 0)
        return 0.0;
    const QStringView number = QStringView(rest.data(), length);
    if (const std::optional<double> plain = plainDecimal(number))
        return *plain;
    const std::optional<DecimalNumber> exact = DecimalNumber::Read(number);
    return exact ? exact->ToDouble() : 0.0;
}

double value(QStringView text)
{
    if (const std::optional<double> plain = plainDecimal(trimmed(text)))
        return *plain;
    return read(text).value_or(0.0);
}

std::optional<double> read(QStringView text)
{
    if (std::optional<double> plain = plainDecimal(trimmed(text)))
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
