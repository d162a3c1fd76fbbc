// A number column's one rule: the reader's plain decimal is fitted exactly as the same number
// read whole.
#include "platform/adodb/NumberRange.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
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

}  // namespace
}  // namespace adodb::suite
