/*
 * Tests sys::NumericText's readers. isNumeric decides the grammar, read gives an optional finite
 * double, value gives a double, and leadingNumber gives the number at the text's start.
 * readPlainDecimal, over bytes or over characters, must agree to the bit with Qt's general
 * conversion.
 */
#include "platform/system/NumericText.h"

#include <QLocale>
#include <QStringList>
#include <bit>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>

namespace NumericText = sys::NumericText;

TEST(NumericTextTest, AcceptsSignDigitsOnePointAndExponent)
{
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"42", true},      {"  42  ", true},  {"-7", true},     {"+7", true},     {"3.25", true},
        {".5", true},      {"5.", true},      {"1e5", true},    {"1.5E-3", true}, {"-2e+10", true},
        {"", false},       {"   ", false},    {".", false},     {"-", false},     {"1.2.3", false},
        {"1e", false},     {"e5", false},     {"1 2", false},   {"12a", false},   {"1,000", false},
        {"$5", false},     {"--1", false},    {"0x1F", false},  {"- 1", false},   {"1e5.5", false},
        {"inf", false},    {"-inf", false},   {"nan", false},   {"Infinity", false},
    };
    // A number is an optional sign, digits with at most one point and at least one digit, then an
    // optional exponent with its own digits. Blanks may surround it but not split it, and
    // separators, currency signs, hex and the words inf and nan are refused.
    for (const auto& c : cases)
        EXPECT_EQ(NumericText::isNumeric(QString::fromLatin1(c.text)), c.numeric) << c.text;
}

TEST(NumericTextTest, LeadingNumberReadsUpToTheFirstCharacterThatCannotContinue)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12/30/1899", 12}, {"  7-1-2003", 7}, {"2003-01-02", 2003}, {"1.5e2x", 150},
        {"abc", 0},         {"", 0},           {"-3", -3},           {"4e", 4},
        {"inf", 0},         {"nan", 0},
    };
    // Reading stops before the first character that cannot continue the number, so a date gives
    // its first field. "4e" gives 4, since its exponent has no digits, and text with no leading
    // number gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumericText::leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// The words a double conversion would take ("inf", "nan") and a value beyond a double's range
// are no numbers here.
TEST(NumericTextTest, ReadGivesOnlyFiniteValuesOfNumericTexts)
{
    EXPECT_EQ(NumericText::read(QStringLiteral(" -2.5e1 ")), -25.0);
    EXPECT_EQ(NumericText::read(QStringLiteral("7")), 7.0);
    // 1e999 and -1e400 overflow a double, so they give no value rather than an infinity.
    for (const char* text : {"inf", "-inf", "nan", "NaN", "0x10", "1e999", "-1e400", "", "1,5"})
        EXPECT_FALSE(NumericText::read(QString::fromLatin1(text)).has_value()) << text;
}

// Short plain decimals are read without the general conversion: the value must be the same double,
// to the last bit and the sign of a zero.
TEST(NumericTextTest, PlainDecimalsReadAsTheGeneralConversionReadsThem)
{
    QStringList texts = {"0",
                         "-0",
                         "+0.0",
                         "-0.000",
                         "007",
                         ".5",
                         "5.",
                         "-.25",
                         "0.1",
                         "0.3",
                         "2.675",
                         "1.005",
                         "-9.995",
                         "123456789012345",
                         "12345678901234.5",
                         "0.000000000000001",
                         "999999999999999",
                         "1234567890123456",
                         "0.1234567890123456",
                         "  42.10 ",
                         "4503599627370497",
                         "9007199254740993"};
    // Whole parts are spread by 7919 modulo 1000003 and followed by two zero-padded decimals: i =
    // 3 gives 23757.03.
    for (int i = 0; i < 20000; ++i)  // amounts as files hold them
        texts << QStringLiteral("%1.%2").arg(i * 7919 % 1000003).arg(i % 100, 2, 10, QLatin1Char('0'));
    for (const QString& text : texts) {
        // Qt's conversion of the trimmed text is the reference, and comparing bit patterns makes
        // -0 against 0, or any last-bit difference, fail.
        const double general = text.trimmed().toDouble();
        const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
        EXPECT_EQ(bits(NumericText::value(text)), bits(general)) << text.toStdString();
        EXPECT_EQ(bits(*NumericText::read(text)), bits(general)) << text.toStdString();
        // The trailing x checks that leadingNumber stops before it and still gives the full value.
        EXPECT_EQ(bits(NumericText::leadingNumber(text + "x")), bits(general)) << text.toStdString();
        // The same rule on the text's ASCII bytes.
        const QByteArray ascii = text.toLatin1();
        std::optional<double> ofBytes;
        std::optional<double> ofCharacters;
        const bool plain =
            NumericText::readPlainDecimal(std::string_view(ascii.constData(), std::size_t(ascii.size())), ofBytes);
        // The byte and character overloads must agree both on what they return and on whether they
        // set a value.
        EXPECT_EQ(plain, NumericText::readPlainDecimal(QStringView(text), ofCharacters)) << text.toStdString();
        EXPECT_EQ(ofBytes.has_value(), ofCharacters.has_value()) << text.toStdString();
        if (ofBytes) {
            EXPECT_EQ(bits(*ofBytes), bits(general)) << text.toStdString();
        }
    }
}

TEST(NumericTextTest, MachineLocaleDoesNotChangeTheDecimalPoint)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_TRUE(NumericText::isNumeric(QStringLiteral("3.5")));
    EXPECT_FALSE(NumericText::isNumeric(QStringLiteral("3,5")));
    EXPECT_DOUBLE_EQ(NumericText::value(QStringLiteral(" 3.5 ")), 3.5);
    EXPECT_EQ(NumericText::read(QStringLiteral("3.5")), 3.5);
    // The default locale is restored last, and since only EXPECT checks come before it, none of
    // them skips this line.
    QLocale::setDefault(saved);
}

TEST(NumericTextTest, APlainNumberOfAFewBytesReadsAsItsCharactersRead)
{
    // Its bytes (four to eight of them read as one word) and its characters (read one by one) are
    // a plain number alike, of the same digits and scale: every text of one to eight bytes of a
    // few that a number holds or that border on a digit, and numbers of every digit.
    int plain = 0;
    const auto check = [&](const std::string& bytes) {
        const QString characters = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        std::optional<NumericText::PlainDecimal> ofBytes;
        std::optional<NumericText::PlainDecimal> ofCharacters;
        const bool read = NumericText::readPlainDecimal(std::string_view(bytes), ofBytes);
        EXPECT_EQ(read, NumericText::readPlainDecimal(QStringView(characters), ofCharacters)) << bytes;
        EXPECT_EQ(ofBytes.has_value(), ofCharacters.has_value()) << bytes;
        if (!ofBytes || !ofCharacters)
            return !HasFailure();
        EXPECT_EQ(ofBytes->digits, ofCharacters->digits) << bytes;
        EXPECT_EQ(ofBytes->scale, ofCharacters->scale) << bytes;
        ++plain;
        return !HasFailure();
    };
    std::string text;
    // grow builds every string of one to eight characters over 0, 9, the point, / and :, the last
    // two lying just below 0 and just above 9 in ASCII. That makes 488280 texts, each checked as
    // it is built.
    const auto grow = [&](auto&& self) -> bool {
        if (!text.empty() && !check(text))
            return false;
        if (text.size() == 8)
            return true;
        for (const char c : std::string_view("09./:")) {
            text.push_back(c);
            if (!self(self))
                return false;
            text.pop_back();
        }
        return true;
    };
    ASSERT_TRUE(grow(grow));
    for (int i = 0; i < 100000; ++i) {
        // Multiplying by 2654435761 and keeping eight digits spreads the numbers, and the point
        // goes at i modulo length plus one. Odd i drop the last character: i = 1 gives 54435761,
        // then 5.4435761, then 5.443576.
        std::string digits = std::to_string(std::uint64_t(i) * 2654435761u % 100000000u);
        digits.insert(std::size_t(i) % (digits.size() + 1), ".");
        ASSERT_TRUE(check(i % 2 == 0 ? digits : digits.substr(0, digits.size() - 1)));
    }
    // A Latin-1 byte before or among the digits, blanks between digits and a blank after eight
    // bytes must be judged alike by both readers.
    for (const char* other : {"\x80" "123", "12" "\xAE" "34", "1 2 3", "12345678 "})
        ASSERT_TRUE(check(other));
    // More than 100000 plain readings shows the checks compared digits and scale, not only agreed
    // in refusing.
    EXPECT_GT(plain, 100000);
}
