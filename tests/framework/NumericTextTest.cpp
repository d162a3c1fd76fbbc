/*
 * Tests for numeric text parsing. isNumericText accepts surrounding spaces, one sign, digits with
 * at most one point, and an exponent with digits. leadingNumber reads as far as the text can
 * continue a number. Both use "." whatever the default locale.
 */
#include "framework/NumericText.h"

#include <QLocale>
#include <gtest/gtest.h>

using framework::isNumericText;
using framework::leadingNumber;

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
    };
    // A comma, a currency sign, a hex prefix, a doubled sign or a space after the sign each make
    // the text non-numeric.
    for (const auto& c : cases)
        EXPECT_EQ(isNumericText(QString::fromLatin1(c.text)), c.numeric) << c.text;
}

TEST(NumericTextTest, LeadingNumberReadsUpToTheFirstCharacterThatCannotContinue)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12/30/1899", 12}, {"  7-1-2003", 7}, {"2003-01-02", 2003}, {"1.5e2x", 150},
        {"abc", 0},         {"", 0},           {"-3", -3},           {"4e", 4},
    };
    // "1.5e2x" stops at x and gives 150; "4e" has no exponent digits, so the e is left out and
    // gives 4; text with no leading number gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumericTextTest, MachineLocaleDoesNotChangeTheDecimalPoint)
{
    // A default-constructed QLocale is the current default, so it can be restored afterwards.
    const QLocale saved;
    // German writes decimals with a comma; the checks show that "3,5" is still rejected under it.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_TRUE(isNumericText(QStringLiteral("3.5")));
    EXPECT_FALSE(isNumericText(QStringLiteral("3,5")));
    EXPECT_DOUBLE_EQ(framework::numericValue(QStringLiteral(" 3.5 ")), 3.5);
    // EXPECT failures do not leave the test early, so the default locale is restored even when a
    // check fails.
    QLocale::setDefault(saved);
}
