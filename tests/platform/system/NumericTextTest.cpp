#include "platform/system/NumericText.h"

#include <QLocale>
#include <gtest/gtest.h>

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
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NumericText::leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

// The words a double conversion would take ("inf", "nan") and a value beyond a double's range
// are no numbers here.
TEST(NumericTextTest, ReadGivesOnlyFiniteValuesOfNumericTexts)
{
    EXPECT_EQ(NumericText::read(QStringLiteral(" -2.5e1 ")), -25.0);
    EXPECT_EQ(NumericText::read(QStringLiteral("7")), 7.0);
    for (const char* text : {"inf", "-inf", "nan", "NaN", "0x10", "1e999", "-1e400", "", "1,5"})
        EXPECT_FALSE(NumericText::read(QString::fromLatin1(text)).has_value()) << text;
}

TEST(NumericTextTest, MachineLocaleDoesNotChangeTheDecimalPoint)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_TRUE(NumericText::isNumeric(QStringLiteral("3.5")));
    EXPECT_FALSE(NumericText::isNumeric(QStringLiteral("3,5")));
    EXPECT_DOUBLE_EQ(NumericText::value(QStringLiteral(" 3.5 ")), 3.5);
    EXPECT_EQ(NumericText::read(QStringLiteral("3.5")), 3.5);
    QLocale::setDefault(saved);
}
