// A number column's one rule: the reader's plain decimal is fitted exactly as the same number
// read whole; a stored double's text is the C locale's shortest display text of it.
#include "platform/adodb/values/NumberRange.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace adodb::suite {
namespace {

// The digits of a plain decimal worth trying at each scale: none, the edges of every count of
// digits, the halves a rounding meets, and those about the column's own highest limit.
std::vector<std::uint64_t> DigitsToTry(const NumberRange& range, int scale)
{
    constexpr std::uint64_t kMostPlain = 999'999'999'999'999;  // fifteen digits
    std::vector<std::uint64_t> digits = {0, 1, 2, 7, 12345, kMostPlain};
    for (std::uint64_t power = 1; power <= kMostPlain; power *= 10) {
        for (const std::uint64_t near :
             {power - 1, power, power + 1, power * 5, power * 5 - 1, power * 5 + 1, power * 15, power * 25, power * 35})
            digits.push_back(near);
    }
    // The highest limit as digits at this scale, where they are a plain decimal's.
    const QString highest = range.Highest().Rounded(scale, sys::DecimalNumber::Rounding::TowardZero).Text();
    QString units = highest;
    units.remove(u'.');
    units.remove(u'-');
    const int decimals = highest.contains(u'.') ? int(highest.size() - highest.indexOf(u'.') - 1) : 0;
    units += QString(scale - decimals, u'0');
    bool read = false;
    const std::uint64_t limit = units.toULongLong(&read);
    if (read) {
        for (const std::uint64_t near : {limit - 1, limit, limit + 1, limit * 10 + 4, limit * 10 + 5, limit * 10 + 6})
            digits.push_back(near);
    }
    std::erase_if(digits, [](std::uint64_t d) { return d > kMostPlain; });
    return digits;
}

TEST(NumberRangeTest, APlainDecimalOfEveryScaleIsFittedAsTheSameNumberReadExactly)
{
    // Every kind of number column: rounding half away or to even, kept as an integer or a double,
    // limits of nines or below them, decimals beyond a plain decimal's, and no limit at all.
    const std::vector<std::pair<const char*, NumberRange>> ranges = {
        {"N(8,2)", NumberRange::OfWidth(8, 2)},
        {"N(19,0)", NumberRange::OfWidth(19, 0)},
        {"N(19,5)", NumberRange::OfWidth(19, 5)},
        {"N(4,0)", NumberRange::OfWidth(4, 0)},
        {"F(18,0)", NumberRange::OfWidth(18, 0, true)},
        {"F(20,18)", NumberRange::OfWidth(20, 18, true)},
        {"decimal(8,2)", NumberRange::OfDigits(8, 2)},
        {"decimal(38,20)", NumberRange::OfDigits(38, 20)},
        {"decimal(18,17)", NumberRange::OfDigits(18, 17)},
        {"currency", NumberRange::OfCurrency()},
        {"double", NumberRange::OfDouble()},
        {"tiny whole number", NumberRange::OfWhole(-128, 127)},
        {"whole number",
         NumberRange::OfWhole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())},
        {"big whole number",
         NumberRange::OfWhole(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max())},
    };
    int stored = 0;
    int refused = 0;
    for (const auto& [name, range] : ranges) {
        for (int scale = 0; scale <= 15; ++scale) {
            for (const std::uint64_t digits : DigitsToTry(range, scale)) {
                const sys::NumericText::PlainDecimal plain{digits, scale};
                const sys::DecimalNumber whole = sys::DecimalNumber::OfDigits(digits, scale);
                SCOPED_TRACE(std::string(name) + ": " + whole.Text().toStdString());
                const NumberRange::Fit byDigits = range.Fitted(plain);
                const NumberRange::Fit byNumber = range.Fitted(whole);
                ASSERT_EQ(byDigits.kind, byNumber.kind);
                if (!byDigits.Stored()) {
                    ++refused;
                    continue;
                }
                ++stored;
                EXPECT_EQ(byDigits.integer, byNumber.integer);
                EXPECT_EQ(byDigits.real, byNumber.real);
            }
        }
    }
    EXPECT_GT(stored, 0);
    EXPECT_GT(refused, 0);
}

// The text of a stored double as the export has always written it, and as files written before
// hold it: the C locale's shortest display text, plain from 0.00001 to below 10^15 and with an
// exponent beyond.
QString LocaleStoredText(double real)
{
    if (!std::isfinite(real))
        return QString::number(real);
    if (real == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(real);
    return QLocale::c().toString(real, magnitude >= 1e15 || magnitude < 1e-5 ? 'E' : 'f',
                                 QLocale::FloatingPointShortest);
}

TEST(NumberRangeTest, AStoredDoublesTextIsTheLocalesShortestDisplayText)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto below = [](double number) { return std::nextafter(number, 0.0); };
    const auto above = [](double number) { return std::nextafter(number, kInfinity); };
    // The texts a file holds for the numbers where the forms turn: zeros, the edges of the plain
    // form, exponents of one to three digits, the double's own edges and numbers of 17 digits.
    const std::vector<std::pair<double, const char*>> hard = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {-4.35, "-4.35"},
        {1.0 / 3, "0.3333333333333333"},
        {2.0 / 3, "0.6666666666666666"},
        {0.00001, "0.00001"},
        {below(0.00001), "9.999999999999999E-06"},
        {0.000001, "1E-06"},
        {-1.5e-7, "-1.5E-07"},
        {999999999999999.9, "999999999999999.9"},
        {below(1e15), "999999999999999.9"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {above(1e15), "1.0000000000000001E+15"},
        {1e16, "1E+16"},
        {1e17, "1E+17"},
        {123456789012345.67, "123456789012345.67"},
        {1234567890123456789.0, "1.2345678901234568E+18"},
        {9007199254740991.0, "9.007199254740991E+15"},
        {9007199254740993.0, "9.007199254740992E+15"},
        {99999999999999.0, "99999999999999"},
        {100000000000000.0, "100000000000000"},
        {1.5e20, "1.5E+20"},
        // Amounts of few decimals, and numbers just beyond them.
        {-0.01, "-0.01"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.005, "1.005"},
        {2.675, "2.675"},
        {1234.5, "1234.5"},
        {99999999999.9999, "99999999999.9999"},
        {above(99999999999.9999), "99999999999.99991"},
        {1e11, "100000000000"},
        {100000000000.0001, "100000000000.0001"},
        {1e100, "1E+100"},
        {-1e-300, "-1E-300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::lowest(), "-1.7976931348623157E+308"},
        {std::numeric_limits<double>::min(), "2.2250738585072014E-308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {-std::numeric_limits<double>::denorm_min(), "-5E-324"},
        {below(std::numeric_limits<double>::min()), "2.225073858507201E-308"},
        {kInfinity, "inf"},
        {-kInfinity, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [number, text] : hard) {
        SCOPED_TRACE(text);
        EXPECT_EQ(NumberRange::StoredText(number).toStdString(), text);
        EXPECT_EQ(NumberRange::StoredText(number).toStdString(), LocaleStoredText(number).toStdString());
        QString appended = QStringLiteral("<");
        NumberRange::AppendStoredText(number, appended);
        EXPECT_EQ(appended.toStdString(), "<" + std::string(text));
    }
    // Doubles of every bit pattern, of every power of ten with its neighbours, and decimals of up
    // to 17 digits at every scale, as a staging table's numbers are.
    std::vector<double> numbers;
    for (int power = -325; power <= 309; ++power) {
        const double ten = std::pow(10.0, power);
        for (const double near : {ten, below(ten), above(ten), 2 * ten, 5 * ten, 9.999999999999999 * ten})
            numbers.insert(numbers.end(), {near, -near});
    }
    std::mt19937_64 random(104);
    for (int i = 0; i < 100000; ++i) {
        numbers.push_back(std::bit_cast<double>(random()));
        const std::uint64_t digits = random() % (std::uint64_t(1) << (random() % 57));
        numbers.push_back(double(digits) / std::pow(10.0, double(random() % 24)));
        // Up to six decimals of up to 17 digits, as amounts are, and the doubles next to them.
        const double amount = double(random() % std::uint64_t(std::pow(10.0, double(random() % 18))))
                              / std::pow(10.0, double(random() % 7));
        numbers.insert(numbers.end(), {amount, below(amount), above(amount)});
    }
    int compared = 0;
    for (const double number : numbers) {
        if (std::isnan(number))
            continue;
        ASSERT_EQ(NumberRange::StoredText(number).toStdString(), LocaleStoredText(number).toStdString())
            << std::bit_cast<std::uint64_t>(number);
        ++compared;
    }
    EXPECT_GT(compared, 500000);
}

}  // namespace
}  // namespace adodb::suite
