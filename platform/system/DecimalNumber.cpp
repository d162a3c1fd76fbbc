#include "platform/system/DecimalNumber.h"

#include "platform/system/NumberGrammar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace sys {

namespace {
// A number whose first digit lies beyond this power of ten, either way, is beyond every column and
// every double: its power is held there.
constexpr long kMostExponent = 100000;
// The most significant digits a double's own value has (that of the largest subnormal).
constexpr int kMostDoubleDigits = 767;
}  // namespace

template <typename Char>
std::optional<DecimalNumber> DecimalNumber::ReadChars(std::basic_string_view<Char> text)
{
    using NumberGrammar::DigitOf;
    const std::basic_string_view<Char> trimmed = NumberGrammar::Trimmed(text);
    const NumberGrammar::Scan scan = NumberGrammar::Leading(trimmed);
    if (scan.length == 0 || scan.length != trimmed.size())
        return std::nullopt;
    const std::size_t mantissaEnd = scan.exponent == NumberGrammar::Scan::kNone ? scan.length : scan.exponent;
    DecimalNumber number;
    std::size_t i = 0;
    if (trimmed[i] == Char('+') || trimmed[i] == Char('-'))
        number.m_negative = trimmed[i++] == Char('-');
    long afterPoint = 0;
    bool point = false;
    for (; i < mantissaEnd; ++i) {
        const unsigned digit = DigitOf(trimmed[i]);
        if (digit > 9u) {
            point = true;
            continue;
        }
        if (point)
            ++afterPoint;
        // Zeros before the first significant digit are no part of the digits.
        if (digit != 0 || !number.m_digits.empty())
            number.m_digits.push_back(char('0' + digit));
    }
    // The exponent is held only past what the digits written can bring back, so that the power
    // of the first digit is still right wherever it matters.
    const long most = kMostExponent + long(trimmed.size());
    long exponent = 0;
    if (scan.exponent != NumberGrammar::Scan::kNone) {
        i = scan.exponent + 1;
        bool negativeExponent = false;
        if (trimmed[i] == Char('+') || trimmed[i] == Char('-'))
            negativeExponent = trimmed[i++] == Char('-');
        for (; i < scan.length; ++i)
            exponent = std::min<long>(exponent * 10 + long(DigitOf(trimmed[i])), most);
        if (negativeExponent)
            exponent = -exponent;
    }
    // The digits dropped as leading zeros were all before the first significant one, so the last
    // digit kept is still the last digit written.
    long power = exponent - afterPoint + long(number.m_digits.size());
    power = std::clamp(power, -kMostExponent, kMostExponent);
    number.m_exponent = int(power - long(number.m_digits.size()));
    number.Normalize();
    return number;
}

std::optional<DecimalNumber> DecimalNumber::Read(QStringView text)
{
    return ReadChars(std::u16string_view(text.utf16(), std::size_t(text.size())));
}

std::optional<DecimalNumber> DecimalNumber::Read(std::string_view ascii)
{
    return ReadChars(ascii);
}

DecimalNumber DecimalNumber::OfInteger(std::int64_t integer)
{
    const bool negative = integer < 0;
    const std::uint64_t magnitude = negative ? 0 - std::uint64_t(integer) : std::uint64_t(integer);
    return OfDigits(magnitude, 0, negative);
}

DecimalNumber DecimalNumber::OfDigits(std::uint64_t digits, int scale, bool negative)
{
    DecimalNumber number;
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, digits);
    number.m_digits.assign(buffer, written.ptr);
    number.m_exponent = -scale;
    number.m_negative = negative;
    number.Normalize();
    return number;
}

std::optional<DecimalNumber> DecimalNumber::OfDouble(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    char buffer[40];
    // The shortest digits that read back as the double, whatever the locale. The scientific form
    // writes only those; the plain form would write every digit of a large whole double.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    return Read(std::string_view(buffer, std::size_t(written.ptr - buffer)));
}

void DecimalNumber::Normalize()
{
    const std::size_t first = m_digits.find_first_not_of('0');
    if (first == std::string::npos) {
        m_digits.clear();
        m_exponent = 0;
        m_negative = false;
        return;
    }
    m_digits.erase(0, first);
    const std::size_t last = m_digits.find_last_not_of('0');
    m_exponent += int(m_digits.size() - 1 - last);
    m_digits.resize(last + 1);
}

int DecimalNumber::WholeDigits() const
{
    return std::max(int(m_digits.size()) + m_exponent, 0);
}

DecimalNumber DecimalNumber::Rounded(int decimals, Rounding rounding) const
{
    if (IsZero() || m_exponent >= -decimals)
        return *this;
    // The digits after the decimals kept are dropped; the first of them decides.
    const long drop = long(-decimals) - m_exponent;
    const long keep = long(m_digits.size()) - drop;
    DecimalNumber rounded;
    rounded.m_negative = m_negative;
    rounded.m_exponent = -decimals;
    bool up = false;
    if (keep >= 0) {
        rounded.m_digits = m_digits.substr(0, std::size_t(keep));
        const char first = m_digits[std::size_t(keep)];
        // The last digit is never 0: a dropped digit after the first makes more than a half.
        const bool more = drop > 1;
        if (rounding == Rounding::TowardZero)
            up = false;
        else if (first != '5')
            up = first > '5';
        else if (more || rounding == Rounding::HalfAwayFromZero)
            up = true;
        else
            up = !rounded.m_digits.empty() && (rounded.m_digits.back() - '0') % 2 == 1;
    }
    if (up) {
        std::size_t k = rounded.m_digits.size();
        while (k > 0 && rounded.m_digits[k - 1] == '9')
            rounded.m_digits[--k] = '0';
        if (k == 0)
            rounded.m_digits.insert(rounded.m_digits.begin(), '1');
        else
            ++rounded.m_digits[k - 1];
    }
    rounded.Normalize();
    return rounded;
}

std::optional<std::int64_t> DecimalNumber::ToInt64() const
{
    if (!IsWhole() || WholeDigits() > 19)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char digit : m_digits)
        magnitude = magnitude * 10 + std::uint64_t(digit - '0');
    for (int k = 0; k < m_exponent; ++k) {
        if (magnitude > std::numeric_limits<std::uint64_t>::max() / 10)
            return std::nullopt;
        magnitude *= 10;
    }
    const std::uint64_t most = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (m_negative ? 1 : 0);
    if (magnitude > most)
        return std::nullopt;
    return m_negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

double DecimalNumber::ToDouble() const
{
    if (IsZero())
        return 0.0;
    std::string text = m_digits;
    text += 'e';
    text += std::to_string(m_exponent);
    double magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    (void)end;
    // Beyond the doubles either way: the power of the first digit tells which way.
    if (error == std::errc::result_out_of_range)
        magnitude = WholeDigits() > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return m_negative ? -magnitude : magnitude;
}

std::optional<DecimalNumber> DecimalNumber::OfDoubleExactly(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    // A double is a whole number over a power of two up to 2^1074: its decimal has at most 767
    // significant digits, all of which this precision writes (zeros after them).
    char buffer[800];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific, kMostDoubleDigits - 1);
    return Read(std::string_view(buffer, std::size_t(written.ptr - buffer)));
}

bool DecimalNumber::HeldByDouble() const
{
    // Fifteen significant digits always read back from the double nearest to them.
    if (m_digits.size() <= 15 && std::abs(m_exponent) < 280)
        return true;
    const double nearest = ToDouble();
    const std::optional<DecimalNumber> back = OfDouble(nearest);
    if (!back)
        return false;
    if (*back == *this)
        return true;
    // Or the double's own value, every digit of it: never a number of more significant digits
    // than any double has, nor one whose last decimal is not a 5 (as every fraction of a power of
    // two ends).
    if (int(m_digits.size()) > kMostDoubleDigits || (m_exponent < 0 && m_digits.back() != '5'))
        return false;
    return OfDoubleExactly(nearest) == *this;
}

QString DecimalNumber::Text() const
{
    if (IsZero())
        return QStringLiteral("0");
    QString text;
    if (m_negative)
        text += u'-';
    const QString digits = QString::fromLatin1(m_digits.data(), qsizetype(m_digits.size()));
    // A number of a far exponent is written with it, not with thousands of zeros.
    if (std::abs(m_exponent) > 60) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        return text + QStringLiteral("E") + QString::number(m_exponent + digits.size() - 1);
    }
    if (m_exponent >= 0)
        return text + digits + QString(m_exponent, u'0');
    const qsizetype whole = digits.size() + m_exponent;
    if (whole <= 0)
        return text + QStringLiteral("0.") + QString(-whole, u'0') + digits;
    return text + digits.left(whole) + u'.' + digits.mid(whole);
}

int DecimalNumber::CompareMagnitude(const DecimalNumber& other) const
{
    if (IsZero() || other.IsZero())
        return int(!IsZero()) - int(!other.IsZero());
    // The power of ten of the first digit decides, then the digits in turn.
    const long lead = long(m_digits.size()) + m_exponent;
    const long otherLead = long(other.m_digits.size()) + other.m_exponent;
    if (lead != otherLead)
        return lead < otherLead ? -1 : 1;
    const int order = m_digits.compare(other.m_digits);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace sys
