/*
 * Describes what numbers a column holds and fits values to it: the factories derive, from a
 * column's type, precision and scale, its whole digits, decimals and rounding rule, and for
 * integer and currency types exact bounds counted in units of the last decimal. Each Fitted rounds
 * a value to the decimals, checks the bounds or the whole-digit count and tells how the value
 * would be kept; LimitText and Refusal word the range for errors.
 */
#include "platform/adodb/NumberRange.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace adodb {

namespace {
double PowerOfTen(int exponent)
{
    // The store compares with the literal 1e<digits>: these are those doubles exactly.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                        1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
    if (exponent >= 0 && exponent < int(std::size(powers)))
        return powers[exponent];
    return std::pow(10.0, exponent);
}

// 10 to the power, for powers up to 19, the most 64 unsigned bits hold.
std::uint64_t WholePowerOfTen(int exponent)
{
    std::uint64_t power = 1;
    for (int k = 0; k < exponent; ++k)
        power *= 10;
    return power;
}

// A bound of so many units of the last decimal, as a number.
sys::DecimalNumber UnitsNumber(std::int64_t units, int decimals)
{
    const bool negative = units < 0;
    // Negating in unsigned arithmetic gives the magnitude of the lowest 64-bit integer, 2^63,
    // which signed negation would overflow.
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(units) : std::uint64_t(units);
    return sys::DecimalNumber::OfDigits(magnitude, decimals, negative);
}

// The digits a number below the bound surely has no more of: one fewer than the bound's own.
int DigitsSurelyBelow(std::int64_t highest, int decimals)
{
    int digits = 0;
    for (std::uint64_t rest = std::uint64_t(highest); rest > 0; rest /= 10)
        ++digits;
    // For TinyInt, 127 has 3 digits, leaving 2: any whole number below 100 fits. For currency, the
    // 19 digits of the largest 64-bit integer less 4 decimals leave 14.
    return std::max(digits - decimals - 1, 0);
}
}  // namespace

NumberRange::NumberRange(int wholeDigits, int decimals, Rounding rounding)
    : m_wholeDigits(wholeDigits), m_decimals(decimals), m_rounding(rounding),
      m_bound(wholeDigits < 0 ? 1 : PowerOfTen(wholeDigits))
{
}

NumberRange NumberRange::OfDigits(int digits, int decimals)
{
    return NumberRange(std::max(digits - decimals, 0), std::max(decimals, 0), Rounding::HalfAwayFromZero);
}

NumberRange NumberRange::OfWidth(int width, int decimals)
{
    // The width counts the decimal point: width 8 with 2 decimals leaves 5 whole digits, 99999.99;
    // with no decimals every place is a digit.
    return NumberRange(std::max(decimals > 0 ? width - decimals - 1 : width, 0), std::max(decimals, 0),
                       Rounding::HalfAwayFromZero);
}

NumberRange NumberRange::OfWhole(std::int64_t lowest, std::int64_t highest)
{
    // With unit bounds set, these rather than the digit count decide in Fitted: TinyInt takes -128
    // and 127 and refuses 128.
    NumberRange range(DigitsSurelyBelow(highest, 0), 0, Rounding::HalfToEven);
    range.m_lowestUnits = lowest;
    range.m_highestUnits = highest;
    return range;
}

NumberRange NumberRange::OfCurrency()
{
    NumberRange range(DigitsSurelyBelow(std::numeric_limits<std::int64_t>::max(), 4), 4, Rounding::HalfToEven);
    range.m_lowestUnits = std::numeric_limits<std::int64_t>::min();
    range.m_highestUnits = std::numeric_limits<std::int64_t>::max();
    return range;
}

NumberRange NumberRange::OfDouble()
{
    // Negative counts turn off both the rounding and the whole-digit check in Fitted.
    return NumberRange(-1, -1, Rounding::HalfAwayFromZero);
}

NumberRange NumberRange::Of(const ColumnInfo& column)
{
    switch (column.type) {
    case DataTypeEnum::TinyInt: return OfWhole(-128, 127);
    case DataTypeEnum::SmallInt: return OfWhole(-32768, 32767);
    case DataTypeEnum::Integer:
        return OfWhole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case DataTypeEnum::BigInt:
        return OfWhole(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
    case DataTypeEnum::Currency: return OfCurrency();
    case DataTypeEnum::Single:
    case DataTypeEnum::Double: return OfDouble();
    default: break;
    }
    if (column.precision <= 0)
        return NumberRange(-1, std::max(column.numericScale, 0), Rounding::HalfAwayFromZero);
    return column.widthCountsPoint ? OfWidth(column.precision, column.numericScale)
                                   : OfDigits(column.precision, column.numericScale);
}

QString NumberRange::LargestText() const
{
    if (m_highestUnits)
        return UnitsNumber(*m_highestUnits, m_decimals).Text();
    QString text = m_wholeDigits > 0 ? QString(m_wholeDigits, u'9') : QStringLiteral("0");
    if (m_decimals > 0)
        text += u'.' + QString(m_decimals, u'9');
    return text;
}

QString NumberRange::LimitText() const
{
    // Unit bounds are written as they stand, as -128 to 127; other bounded ranges show the largest
    // text on both sides.
    if (m_lowestUnits)
        return UnitsNumber(*m_lowestUnits, m_decimals).Text() + QStringLiteral(" to ") + LargestText();
    if (!IsBounded())
        return QStringLiteral("any number a double holds");
    return u'-' + LargestText() + QStringLiteral(" to ") + LargestText();
}

NumberRange::Fit NumberRange::Fitted(const sys::DecimalNumber& number) const
{
    const sys::DecimalNumber rounded = m_decimals >= 0 ? number.Rounded(m_decimals, m_rounding) : number;
    if (m_highestUnits) {
        // A negative value meets the lowest bound, any other the highest, by magnitude and after
        // rounding: for SmallInt, half to even turns 32767.5 into 32768, which is refused.
        const sys::DecimalNumber bound =
            UnitsNumber(rounded.IsNegative() ? *m_lowestUnits : *m_highestUnits, m_decimals);
        if (rounded.CompareMagnitude(bound) > 0)
            return {};
    } else if (m_wholeDigits >= 0 && rounded.WholeDigits() > m_wholeDigits) {
        return {};
    }
    return Stored(rounded);
}

NumberRange::Fit NumberRange::Stored(const sys::DecimalNumber& rounded) const
{
    Fit fit;
    // Only a column without decimals gives an Integer, and only for a value fitting 64 bits;
    // otherwise a value a double cannot hold exactly is Inexact, and one a double overflows on is
    // Beyond.
    if (m_decimals == 0) {
        if (const std::optional<std::int64_t> integer = rounded.ToInt64()) {
            fit.kind = Fit::Kind::Integer;
            fit.integer = *integer;
            return fit;
        }
    }
    if (!rounded.HeldByDouble()) {
        fit.kind = Fit::Kind::Inexact;
        return fit;
    }
    fit.real = rounded.ToDouble();
    fit.kind = std::isfinite(fit.real) ? Fit::Kind::Real : Fit::Kind::Beyond;
    return fit;
}

NumberRange::Fit NumberRange::Fitted(const sys::NumericText::PlainDecimal& number) const
{
    std::uint64_t digits = number.digits;
    int scale = number.scale;
    if (m_decimals >= 0 && scale > m_decimals) {
        // Rounded on its digits: the quotient, and one more by what is left of it.
        const std::uint64_t divisor = WholePowerOfTen(scale - m_decimals);
        const std::uint64_t kept = digits / divisor;
        const std::uint64_t rest = digits % divisor;
        const std::uint64_t half = divisor / 2;
        // For 12.345 (digits 12345, scale 3) to 2 decimals: divisor 10, kept 1234, rest 5, equal
        // to half; away from zero gives 1235, half to even keeps the even 1234.
        const bool up = rest > half || (rest == half && (m_rounding == Rounding::HalfAwayFromZero || (kept & 1) != 0));
        digits = kept + (up ? 1 : 0);
        scale = m_decimals;
    }
    // At most 15 digits and one more by rounding: every power below is exact.
    if (m_highestUnits) {
        // The digits are scaled to units of the last decimal first: 12 against 4 decimals is
        // 120000.
        if (digits * WholePowerOfTen(m_decimals - scale) > std::uint64_t(*m_highestUnits))
            return {};
    } else if (m_wholeDigits >= 0 && m_wholeDigits + scale < 20 && digits >= WholePowerOfTen(m_wholeDigits + scale)) {
        // Refused when the digits reach 10 to the whole digits plus scale: 5 whole digits at scale
        // 2 take up to 9999999, that is 99999.99. From 20 on no 64-bit count reaches the power, so
        // the test is skipped rather than overflow.
        return {};
    }
    Fit fit;
    if (m_decimals == 0) {
        fit.kind = Fit::Kind::Integer;
        fit.integer = std::int64_t(digits);
    } else {
        fit.kind = Fit::Kind::Real;
        fit.real = sys::NumericText::PlainDecimal{digits, scale}.Value();
    }
    return fit;
}

QString NumberRange::Refusal(const QString& field, const QString& value, Fit::Kind kind) const
{
    // An Inexact value gets its own message; any other refusal names the limits from LimitText.
    if (kind == Fit::Kind::Inexact)
        return field + QStringLiteral(" [") + value
               + QStringLiteral("] field value cannot be stored exactly: its column keeps a whole number within 64 "
                                "bits, or a number of at most the 15 to 17 significant digits a double keeps.");
    return field + QStringLiteral(" [") + value + QStringLiteral("] field value is outside the range of its column, ")
           + LimitText() + u'.';
}

}  // namespace adodb
