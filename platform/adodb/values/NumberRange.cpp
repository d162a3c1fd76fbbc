#include "platform/adodb/values/NumberRange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>

namespace adodb {

namespace {
using sys::DecimalNumber;

constexpr std::int64_t kLowestInteger = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kHighestInteger = std::numeric_limits<std::int64_t>::max();

// 10 to the power, for powers up to 19, the most 64 unsigned bits hold.
constexpr int kLargestWholePower = 19;
std::uint64_t WholePowerOfTen(int exponent)
{
    static constexpr std::uint64_t powers[] = {1ull,
                                               10ull,
                                               100ull,
                                               1000ull,
                                               10000ull,
                                               100000ull,
                                               1000000ull,
                                               10000000ull,
                                               100000000ull,
                                               1000000000ull,
                                               10000000000ull,
                                               100000000000ull,
                                               1000000000000ull,
                                               10000000000000ull,
                                               100000000000000ull,
                                               1000000000000000ull,
                                               10000000000000000ull,
                                               100000000000000000ull,
                                               1000000000000000000ull,
                                               10000000000000000000ull};
    return powers[exponent];
}

// The largest number of so many whole digits and decimals: 9999.99 of four and two.
DecimalNumber Nines(int wholeDigits, int decimals)
{
    const QString nines = QString(std::max(wholeDigits + decimals, 1), u'9');
    const QString text = decimals > 0 ? nines.left(nines.size() - decimals) + u'.' + nines.right(decimals) : nines;
    return wholeDigits + decimals > 0 ? *DecimalNumber::Read(text) : DecimalNumber();
}

int Compare(const DecimalNumber& a, const DecimalNumber& b)
{
    if (a.IsNegative() != b.IsNegative())
        return a.IsNegative() ? -1 : 1;
    const int magnitude = a.CompareMagnitude(b);
    return a.IsNegative() ? -magnitude : magnitude;
}

// The largest number of at most so many decimals (-1: any) and no larger in magnitude than the
// bound that a double holds: the bound itself when a double holds it, else the shortest text of
// the first double below it whose text is such a number.
DecimalNumber LargestHeld(const DecimalNumber& bound, int decimals)
{
    if (bound.HeldByDouble())
        return bound;
    for (double real = std::fabs(bound.ToDouble());; real = std::nextafter(real, 0.0)) {
        const std::optional<DecimalNumber> shortest = DecimalNumber::OfDouble(real);
        if (shortest && shortest->CompareMagnitude(bound) <= 0 && (decimals < 0 || shortest->Decimals() <= decimals))
            return bound.IsNegative() ? shortest->Negated() : *shortest;
    }
}

// The integer nearest a limit towards zero, within 64 bits.
std::int64_t IntegerWithin(const DecimalNumber& limit)
{
    if (const std::optional<std::int64_t> integer = limit.Rounded(0, DecimalNumber::Rounding::TowardZero).ToInt64())
        return *integer;
    return limit.IsNegative() ? kLowestInteger : kHighestInteger;
}

// The double a limit is compared as: a real limit the store holds as its own double; an integer
// one, which the store compares with a double exactly, as the double nearest it towards zero.
double RealWithin(const DecimalNumber& limit, NumberRange::Kept kept)
{
    const double real = limit.ToDouble();
    if (kept == NumberRange::Kept::Real)
        return real;
    const std::int64_t integer = *limit.ToInt64();
    // 2^63, a double beyond every int64; below it, a double of an int64's size is a whole number.
    if (std::fabs(real) >= 9223372036854775808.0)
        return std::nextafter(real, 0.0);
    const auto back = std::int64_t(real);
    return (integer >= 0 ? back > integer : back < integer) ? std::nextafter(real, 0.0) : real;
}

// The whole digits every number of at most the limit's magnitude may have: all of the limit's
// when it is no less than as many nines.
int WholeDigitsWithin(const DecimalNumber& limit)
{
    const int digits = limit.WholeDigits();
    return limit.CompareMagnitude(Nines(digits, 0)) >= 0 ? digits : std::max(digits - 1, 0);
}

const DecimalNumber& LargestDouble()
{
    static const DecimalNumber largest = *DecimalNumber::OfDouble(std::numeric_limits<double>::max());
    return largest;
}

// The limit in units of its column's last decimal, when 64 bits hold them.
std::optional<std::uint64_t> UnitsOf(const DecimalNumber& limit, int decimals)
{
    const QString text = limit.Text();
    const qsizetype point = text.indexOf(u'.');
    QString digits = point < 0 ? text : text.left(point) + text.mid(point + 1);
    digits.remove(u'-');
    digits += QString(decimals - (point < 0 ? 0 : text.size() - point - 1), u'0');
    bool read = false;
    const std::uint64_t units = digits.toULongLong(&read);
    return read ? std::optional<std::uint64_t>(units) : std::nullopt;
}
}  // namespace

NumberRange::NumberRange(int decimals, Rounding rounding, Kept kept)
    : m_decimals(decimals), m_rounding(rounding), m_kept(kept)
{
}

void NumberRange::Bound(const DecimalNumber& lowest, const DecimalNumber& highest)
{
    if (m_kept == Kept::Integer) {
        // The store keeps no whole number beyond 64 bits.
        const DecimalNumber least = DecimalNumber::OfInteger(kLowestInteger);
        const DecimalNumber most = DecimalNumber::OfInteger(kHighestInteger);
        m_lowest = Compare(lowest, least) < 0 ? least : lowest;
        m_highest = Compare(highest, most) > 0 ? most : highest;
    } else {
        m_lowest = LargestHeld(lowest, m_decimals);
        m_highest = LargestHeld(highest, m_decimals);
    }
    m_wholeDigits = std::min(WholeDigitsWithin(m_lowest), WholeDigitsWithin(m_highest));
    m_lowestReal = RealWithin(m_lowest, m_kept);
    m_highestReal = RealWithin(m_highest, m_kept);
    m_lowestInteger = IntegerWithin(m_lowest);
    m_highestInteger = IntegerWithin(m_highest);
    // A plain decimal of at most 15 digits is within limits of nines, and within the largest held
    // number below nines of more digits than a double keeps, exactly when its whole digits are
    // (every decimal of 15 digits is held); other limits are met in units of the last decimal.
    // Either is settled here as the largest digits a plain decimal of each scale may have.
    m_plainMostDigits.fill(std::numeric_limits<std::uint64_t>::max());
    m_plainDecimalsKept = kPlainScales - 1;
    if (m_decimals < 0)
        return;  // a double column: no plain decimal comes near its limits
    m_plainDecimalsKept = std::min(m_decimals, kPlainScales - 1);
    std::optional<std::uint64_t> highestUnits;
    if (m_highest != Nines(m_highest.WholeDigits(), m_decimals))
        highestUnits = UnitsOf(m_highest, m_decimals);
    const int wholeDigits = m_highest.WholeDigits();
    for (int scale = 0; scale <= m_plainDecimalsKept; ++scale) {
        std::uint64_t& most = m_plainMostDigits[std::size_t(scale)];
        if (highestUnits) {
            // A power beyond 64 bits leaves no digits below the limit's units.
            const int shift = m_decimals - scale;
            most = shift <= kLargestWholePower ? *highestUnits / WholePowerOfTen(shift) : 0;
        } else if (wholeDigits + scale <= kLargestWholePower) {
            most = WholePowerOfTen(wholeDigits + scale) - 1;
        }
    }
}

NumberRange NumberRange::OfDigits(int digits, int decimals)
{
    NumberRange range(std::max(decimals, 0), Rounding::HalfAwayFromZero, decimals > 0 ? Kept::Real : Kept::Integer);
    const DecimalNumber most = Nines(std::max(digits - decimals, 0), std::max(decimals, 0));
    range.Bound(most.Negated(), most);
    return range;
}

NumberRange NumberRange::OfWidth(int width, int decimals, bool keepsReal)
{
    NumberRange range(std::max(decimals, 0), Rounding::HalfAwayFromZero,
                      keepsReal || decimals > 0 ? Kept::Real : Kept::Integer);
    const DecimalNumber most = Nines(std::max(decimals > 0 ? width - decimals - 1 : width, 0), std::max(decimals, 0));
    range.Bound(most.Negated(), most);
    return range;
}

NumberRange NumberRange::OfWhole(std::int64_t lowest, std::int64_t highest)
{
    NumberRange range(0, Rounding::HalfToEven, Kept::Integer);
    range.Bound(DecimalNumber::OfInteger(lowest), DecimalNumber::OfInteger(highest));
    return range;
}

NumberRange NumberRange::OfCurrency()
{
    // The 64-bit count of ten-thousandths, as far as the double the store keeps holds it: the
    // same for every currency column, settled once.
    static const NumberRange currency = [] {
        NumberRange range(4, Rounding::HalfToEven, Kept::Real);
        range.Bound(DecimalNumber::OfDigits(std::uint64_t(kHighestInteger) + 1, 4, true),
                    DecimalNumber::OfDigits(std::uint64_t(kHighestInteger), 4));
        return range;
    }();
    return currency;
}

NumberRange NumberRange::OfDouble()
{
    static const NumberRange real = [] {
        NumberRange range(-1, Rounding::HalfAwayFromZero, Kept::Real);
        range.Bound(LargestDouble().Negated(), LargestDouble());
        return range;
    }();
    return real;
}

NumberRange NumberRange::Of(const ColumnInfo& column)
{
    switch (column.type) {
    case DataTypeEnum::TinyInt: return OfWhole(-128, 127);
    case DataTypeEnum::SmallInt: return OfWhole(-32768, 32767);
    case DataTypeEnum::Integer: {
        static const NumberRange integer =
            OfWhole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        return integer;
    }
    case DataTypeEnum::BigInt: return OfWhole(kLowestInteger, kHighestInteger);
    case DataTypeEnum::Currency: return OfCurrency();
    case DataTypeEnum::Single:
    case DataTypeEnum::Double: return OfDouble();
    default: break;
    }
    const int decimals = std::max(column.numericScale, 0);
    if (column.precision <= 0) {
        // Bounded only by what its store keeps: 64 bits, or the largest double.
        NumberRange range(decimals, Rounding::HalfAwayFromZero,
                          column.keepsReal || decimals > 0 ? Kept::Real : Kept::Integer);
        range.Bound(LargestDouble().Negated(), LargestDouble());
        return range;
    }
    return column.widthCountsPoint ? OfWidth(column.precision, decimals, column.keepsReal)
                                   : OfDigits(column.precision, decimals);
}

QString NumberRange::LimitText() const
{
    return m_lowest.Text() + QStringLiteral(" to ") + m_highest.Text();
}

NumberRange::Fit NumberRange::Fitted(const DecimalNumber& number) const
{
    const DecimalNumber rounded = m_decimals >= 0 ? number.Rounded(m_decimals, m_rounding) : number;
    if (Compare(rounded, m_lowest) < 0 || Compare(rounded, m_highest) > 0)
        return {};
    return Stored(rounded);
}

NumberRange::Fit NumberRange::Stored(const DecimalNumber& rounded) const
{
    Fit fit;
    if (m_kept == Kept::Integer) {
        // Within the limits, a whole number within 64 bits.
        fit.kind = Fit::Kind::Integer;
        fit.integer = *rounded.ToInt64();
        return fit;
    }
    if (!rounded.HeldByDouble()) {
        fit.kind = Fit::Kind::Inexact;
        return fit;
    }
    fit.kind = Fit::Kind::Real;
    fit.real = rounded.ToDouble();
    return fit;
}

NumberRange::Fit NumberRange::FittedRounded(const sys::NumericText::PlainDecimal& number) const
{
    // Rounded on its digits: the quotient, and one more by what is left of it. At most 15 digits
    // and one more by rounding.
    const std::uint64_t divisor = WholePowerOfTen(number.scale - m_decimals);
    const std::uint64_t kept = number.digits / divisor;
    const std::uint64_t rest = number.digits % divisor;
    const std::uint64_t half = divisor / 2;
    const bool up = rest > half || (rest == half && (m_rounding == Rounding::HalfAwayFromZero || (kept & 1) != 0));
    return FittedUnrounded({kept + (up ? 1 : 0), m_decimals});
}

QString NumberRange::Refusal(const QString& field, const QString& value, Fit::Kind kind, const QString& limitText)
{
    // Only a column that keeps doubles stores no number exactly: one that keeps integers holds
    // every whole number of its range, and rounds any other to one.
    if (kind == Fit::Kind::Inexact)
        return field + QStringLiteral(" [") + value
               + QStringLiteral("] field value cannot be stored exactly: its column keeps a double, which holds 15 to "
                                "17 significant digits, and no double is this number.");
    return field + QStringLiteral(" [") + value + QStringLiteral("] field value is outside the range of its column, ")
           + limitText + u'.';
}

namespace {

// The most characters the text of a finite double takes: a sign, 17 digits, the point and
// "e-324"; or a sign, "0.0000" and 17 digits.
constexpr std::size_t kMostDoubleText = 32;

// Writes at out the shortest text of a double that is a number of at most four decimals below
// 10^11, the usual stored amount, without the work of finding the shortest digits of any double:
// below 10^11 the doubles lie closer together than numbers of four decimals do, so at most one
// such number reads back as the double, and no text of fewer digits does. The room up to last
// holds any double's text. The end of the text, or nothing for a double no such number reads
// back as.
char* WriteFewDecimals(double real, char* out, char* last)
{
    constexpr double kScale = 1e4;
    constexpr std::uint64_t kUnits = 10000;
    constexpr double kBound = 1e11;
    const double magnitude = std::fabs(real);
    if (!(magnitude < kBound))
        return nullptr;
    // The nearest number of four decimals; exact in a double, as is its quotient's rounding.
    const double scaled = std::nearbyint(magnitude * kScale);
    if (scaled / kScale != magnitude)
        return nullptr;
    const auto units = std::uint64_t(scaled);
    if (real < 0)
        *out++ = '-';
    out = std::to_chars(out, last, units / kUnits).ptr;
    if (std::uint64_t decimals = units % kUnits) {
        *out++ = '.';
        for (std::uint64_t unit = kUnits / 10; decimals != 0; unit /= 10) {
            *out++ = char('0' + decimals / unit);
            decimals %= unit;
        }
    }
    return out;
}

}  // namespace

QString NumberRange::StoredText(std::int64_t integer)
{
    return QString::number(integer);
}

QString NumberRange::StoredText(double real)
{
    QString text;
    AppendStoredText(real, text);
    return text;
}

void NumberRange::AppendStoredText(double real, QString& text)
{
    if (!std::isfinite(real)) {
        text += QString::number(real);
        return;
    }
    char digits[kMostDoubleText];
    const char* const end = WriteStoredText(real, digits);
    text += QLatin1StringView(digits, end - digits);
}

char* NumberRange::WriteStoredText(double real, char* out)
{
    static_assert(MostStoredTextBytes == kMostDoubleText);
    if (real == 0.0) {
        *out = '0';
        return out + 1;
    }
    char* end = WriteFewDecimals(real, out, out + kMostDoubleText);
    if (!end) {
        // The forms of the display text of a number, with every digit the double needs: the
        // shortest digits that read back as it, plain or with an exponent of a sign and at least
        // two digits ("1E-06"), as the C locale writes them.
        const double magnitude = std::fabs(real);
        const bool exponent = magnitude >= 1e15 || magnitude < 1e-5;
        end = std::to_chars(out, out + kMostDoubleText, real,
                            exponent ? std::chars_format::scientific : std::chars_format::fixed)
                  .ptr;
        if (exponent)
            *std::find(out, end, 'e') = 'E';
    }
    return end;
}

}  // namespace adodb
