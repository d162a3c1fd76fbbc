#include "platform/system/DecimalNumber.h"
#include "platform/system/NumberGrammar.h"
#include "platform/system/NumericText.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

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

// A double keeps the numbers its shortest text writes and the numbers it is, every digit of them:
// -2^63 and 999999999999998592 (a value of a statistics package's test file) are doubles exactly.
TEST(DecimalNumberTest, ADoublesOwnValueIsHeldEveryDigitOfIt)
{
    const struct {
        const char* text;
        bool held;
    } cases[] = {
        {"-9223372036854775808", true},
        {"9223372036854775808", true},
        {"9223372036854775807", false},
        {"999999999999998592", true},
        {"999999999999998593", false},
        {"999999999999998600", true},  // its shortest text
        {"9007199254740993", false},
        {"9007199254740992", true},
        {"0.1000000000000000055511151231257827021181583404541015625", true},
        {"0.1000000000000000055511151231257827021181583404541015626", false},
        {"0.10000000000000000555", false},
        {"1.5e300", true},
        {"2.2250738585072009e-308", false},  // neither its double nor the shortest text of it
        {"2.225073858507201e-308", true},
        {"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540"
         "458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133"
         "942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368",
         true},
        {"1.7976931348623158e308", false},
        {"1e400", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalNumber::Read(std::string_view(c.text))->HeldByDouble(), c.held) << c.text;
    // The smallest double's every digit, 751 of them after its zeros.
    const std::optional<DecimalNumber> smallest = DecimalNumber::OfDoubleExactly(5e-324);
    ASSERT_TRUE(smallest);
    EXPECT_EQ(smallest->SignificantDigits(), 751);
    EXPECT_TRUE(smallest->HeldByDouble());
    EXPECT_EQ(smallest->ToDouble(), 5e-324);
    EXPECT_EQ(DecimalNumber::OfDoubleExactly(-9223372036854775808.0)->Text(), QStringLiteral("-9223372036854775808"));
    EXPECT_FALSE(DecimalNumber::OfDoubleExactly(std::numeric_limits<double>::infinity()));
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

// The blanks of a number are the space, the tab and the no-break space, and no other white space:
// a Windows-1252 ellipsis read a byte a character (U+0085), a line or an ogham separator or an
// ideographic space alone is no empty number field, nor a blank around a number.
TEST(DecimalNumberTest, ANumbersBlanksAreSpacesTabsAndNoBreakSpaces)
{
    const struct {
        const char* name;
        char16_t character;
        bool blank;
    } cases[] = {
        {"space", u' ', true},
        {"tab", u'\t', true},
        {"no-break space", u'\u00A0', true},
        {"next line (a Windows ellipsis read a byte a character)", u'\u0085', false},
        {"line separator", u'\u2028', false},
        {"paragraph separator", u'\u2029', false},
        {"ogham space mark", u'\u1680', false},
        {"ideographic space", u'\u3000', false},
        {"em space", u'\u2003', false},
        {"line feed", u'\n', false},
        {"carriage return", u'\r', false},
        {"vertical tab", u'\v', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString alone(1, QChar(c.character));
        EXPECT_EQ(sys::NumberGrammar::IsNumberBlank(c.character), c.blank);
        EXPECT_EQ(sys::NumberGrammar::IsBlankText(std::u16string_view(&c.character, 1)), c.blank);
        EXPECT_FALSE(sys::NumericText::isNumeric(alone));
        const QString around = alone + QStringLiteral("12.5") + alone;
        EXPECT_EQ(sys::NumericText::isNumeric(around), c.blank);
        EXPECT_EQ(DecimalNumber::Read(around).has_value(), c.blank);
        EXPECT_EQ(sys::NumericText::read(around).has_value(), c.blank);
        EXPECT_EQ(sys::NumericText::value(around), c.blank ? 12.5 : 0.0);
        EXPECT_EQ(sys::NumericText::leadingNumber(alone + QStringLiteral("12.5")), c.blank ? 12.5 : 0.0);
        // Of an ASCII text's bytes, the same rule.
        if (c.character < 0x80) {
            const char byte = char(c.character);
            EXPECT_EQ(sys::NumberGrammar::IsNumberBlank(byte), c.blank);
            EXPECT_EQ(DecimalNumber::Read(std::string(1, byte) + "12.5" + std::string(1, byte)).has_value(), c.blank);
        }
    }
}
