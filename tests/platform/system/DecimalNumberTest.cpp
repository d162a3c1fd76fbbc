#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

using sys::DecimalNumber;
using Rounding = sys::DecimalNumber::Rounding;

QString Read(const char* text)
{
    const std::optional<DecimalNumber> number = DecimalNumber::Read(QString::fromLatin1(text));
    return number ? number->Text() : QStringLiteral("none");
}

TEST(DecimalNumberTest, ReadsEveryNumberTextExactly)
{
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"293.465", "293.465"},
        {" -0.285 ", "-0.285"},
        {"+007.50", "7.5"},
        {"9007199254740993", "9007199254740993"},
        {"1234567890123456789", "1234567890123456789"},
        {"922337203685477.5808", "922337203685477.5808"},
        {"1.5e3", "1500"},
        {"25E-4", "0.0025"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-0", "0"},
        {"0.000", "0"},
        // No number: the reader's grammar, never the locale's.
        {"1,5", "none"},
        {"", "none"},
        {".", "none"},
        {"1e", "none"},
        {"inf", "none"},
        {"0x10", "none"},
        {"1.2.3", "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.text), QString::fromLatin1(c.read)) << c.text;
}

TEST(DecimalNumberTest, RoundsOnTheDigitsByEachRule)
{
    const struct {
        const char* text;
        int decimals;
        const char* awayFromZero;
        const char* toEven;
    } cases[] = {
        {"293.465", 2, "293.47", "293.46"},
        {"1.005", 2, "1.01", "1"},
        {"-0.285", 2, "-0.29", "-0.28"},
        {"0.00015", 4, "0.0002", "0.0002"},
        {"0.03125", 4, "0.0313", "0.0312"},
        {"2.5", 0, "3", "2"},
        {"3.5", 0, "4", "4"},
        {"-2.5", 0, "-3", "-2"},
        {"2.5000001", 0, "3", "3"},
        {"99.995", 2, "100", "100"},
        {"0.4", 0, "0", "0"},
        {"-0.4", 0, "0", "0"},
        {"0.0000001", 2, "0", "0"},
        {"999999999999999.95", 1, "1000000000000000", "1000000000000000"},
        {"12", 2, "12", "12"},
    };
    for (const auto& c : cases) {
        const DecimalNumber number = *DecimalNumber::Read(QString::fromLatin1(c.text));
        EXPECT_EQ(number.Rounded(c.decimals, Rounding::HalfAwayFromZero).Text(), QString::fromLatin1(c.awayFromZero))
            << c.text;
        EXPECT_EQ(number.Rounded(c.decimals, Rounding::HalfToEven).Text(), QString::fromLatin1(c.toEven)) << c.text;
    }
}

// Random numbers of up to 18 digits, rounded by the class and by integer arithmetic on their
// digits: the two agree on every one, where a rounding through a double does not.
TEST(DecimalNumberTest, RoundingAgreesWithIntegerArithmetic)
{
    std::mt19937_64 random(84);
    int differFromDoubles = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t digits = random() % 1000000000000000000ULL;
        const int scale = int(random() % 8);
        const int decimals = int(random() % (scale + 1));
        const DecimalNumber number = DecimalNumber::OfDigits(digits, scale);
        std::uint64_t divisor = 1;
        for (int k = decimals; k < scale; ++k)
            divisor *= 10;
        const std::uint64_t kept = digits / divisor;
        const std::uint64_t rest = digits % divisor;
        const bool half = divisor > 1 && rest * 2 == divisor;
        const std::uint64_t away = kept + (divisor > 1 && rest * 2 >= divisor ? 1 : 0);
        const std::uint64_t even = kept + (divisor > 1 && (rest * 2 > divisor || (half && kept % 2 == 1)) ? 1 : 0);
        EXPECT_EQ(number.Rounded(decimals, Rounding::HalfAwayFromZero), DecimalNumber::OfDigits(away, decimals));
        EXPECT_EQ(number.Rounded(decimals, Rounding::HalfToEven), DecimalNumber::OfDigits(even, decimals));
        // The same number rounded through a double, as a scaled std::round.
        double power = 1;
        for (int k = 0; k < decimals; ++k)
            power *= 10;
        const double viaDouble = std::round(number.ToDouble() * power) / power;
        if (viaDouble != DecimalNumber::OfDigits(away, decimals).ToDouble())
            ++differFromDoubles;
    }
    EXPECT_GT(differFromDoubles, 0) << "the sample shows what a double's rounding changes";
}

TEST(DecimalNumberTest, TellsWholeNumbersAndWhatADoubleKeeps)
{
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("9223372036854775807"))->ToInt64(), INT64_MAX);
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("-9223372036854775808"))->ToInt64(), INT64_MIN);
    EXPECT_FALSE(DecimalNumber::Read(QStringLiteral("9223372036854775808"))->ToInt64());
    EXPECT_FALSE(DecimalNumber::Read(QStringLiteral("1.5"))->ToInt64());
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("12e3"))->ToInt64(), 12000);
    EXPECT_TRUE(DecimalNumber::Read(QStringLiteral("293.47"))->HeldByDouble());
    EXPECT_TRUE(DecimalNumber::Read(QStringLiteral("999999999999999.9"))->HeldByDouble());
    EXPECT_FALSE(DecimalNumber::Read(QStringLiteral("9007199254740993"))->HeldByDouble());
    EXPECT_FALSE(DecimalNumber::Read(QStringLiteral("99999999999999.99999"))->HeldByDouble());
    EXPECT_EQ(DecimalNumber::OfDouble(0.1)->Text(), QStringLiteral("0.1"));
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("1e-5"))->ToDouble(), 1e-5);
}

// Under a locale whose decimal mark is a comma the texts read as they do under any other.
TEST(DecimalNumberTest, AGermanLocaleChangesNoReading)
{
    const testsupport::CommaLocale german;
    ASSERT_TRUE(testsupport::CommaLocale::DecimalMarkIsComma());
    EXPECT_EQ(Read("1.5"), QStringLiteral("1.5"));
    EXPECT_EQ(Read("1,5"), QStringLiteral("none"));
    EXPECT_EQ(sys::NumericText::read(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(sys::NumericText::read(QStringLiteral("12345678901234567.5e-2")), 123456789012345.675);
    EXPECT_EQ(sys::NumericText::leadingNumber(QStringLiteral("2.25e1x")), 22.5);
    EXPECT_EQ(sys::NumericText::value(QStringLiteral("-0.125")), -0.125);
}

}  // namespace

// The far edges of a number's text: the power of its first digit decides whether it is beyond the
// doubles, and an exponent is held only where the digits written cannot bring it back.
TEST(DecimalNumberTest, FarNumbersKeepThePowerOfTheirFirstDigit)
{
    const QString beyondDoubles = QStringLiteral("1") + QString(310, u'0') + QStringLiteral(".5");
    EXPECT_EQ(DecimalNumber::Read(beyondDoubles)->ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_FALSE(sys::NumericText::read(beyondDoubles));
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1"))->ToDouble(), 0.0);
    const QString one = QStringLiteral("1") + QString(150000, u'0') + QStringLiteral("e-150000");
    EXPECT_EQ(DecimalNumber::Read(one)->Text(), QStringLiteral("1"));
    EXPECT_EQ(sys::NumericText::read(one), 1.0);
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("1e999999999"))->ToDouble(), std::numeric_limits<double>::infinity());
    // The shortest text of a double, never the exact digits of a large whole one.
    EXPECT_EQ(DecimalNumber::OfDouble(51141683897722220.0)->Text(), QStringLiteral("51141683897722220"));
    EXPECT_TRUE(DecimalNumber::Read(QStringLiteral("51141683897722220"))->HeldByDouble());
    EXPECT_EQ(DecimalNumber::Read(QStringLiteral("1e61"))->Text(), QStringLiteral("1E61"));
}

// One grammar and one set of blanks: a tab and a no-break space are blanks around a number.
TEST(DecimalNumberTest, TheReadersShareOneGrammar)
{
    for (const char16_t* text : {u"\t12.5 ", u"\u00A012.5", u"+1e3", u"-.5", u"5.", u"1e", u"1e+", u".", u"1..2", u"0x10",
                                 u"inf", u"1 2", u"\t"}) {
        const QString t = QString::fromUtf16(text);
        EXPECT_EQ(sys::NumericText::isNumeric(t), DecimalNumber::Read(t).has_value()) << t.toStdString();
    }
    EXPECT_EQ(sys::NumericText::leadingNumber(QStringLiteral("\t\u00A07.5e1x")), 75.0);
    EXPECT_EQ(sys::NumericText::leadingNumber(QStringLiteral("7e")), 7.0);
}
