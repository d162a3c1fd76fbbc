// The number grammar every dialect and engine uses for values written without delimiters.
#include "dataaccess/common/KeyValueRules.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

namespace dwexado {
namespace {

// A number has an optional sign, digits with at most one point (on either side of them), and an
// optional exponent with an optional sign and at least one digit. Blanks, commas, hex, trailing
// text, a lone point or sign, and the empty string are refused.
TEST(KeyValueRules, NumberGrammar)
{
    for (const char* text : {"5", "-12.50", "+3", ".5", "5.", "1e3", "+2.5E-3", "007"})
        EXPECT_TRUE(KeyValueRules::isNumberText(text)) << text;
    for (const char* text : {"", " 5", "5 ", "1,5", "0x1F", "5;", ".", "-", "1e", "1e+", "e3", "1..2", "1.2.3",
                             "5 OR 1=1", "5--", "١٢"})
        EXPECT_FALSE(KeyValueRules::isNumberText(QString::fromUtf8(text))) << text;
}

// A list is numbers separated by commas, with blanks allowed around each number. An empty item, a
// parenthesis or an empty text is refused.
TEST(KeyValueRules, NumberListsForIn)
{
    EXPECT_TRUE(KeyValueRules::isNumberList("1"));
    EXPECT_TRUE(KeyValueRules::isNumberList(" 1 ,2, -3.5 "));
    EXPECT_FALSE(KeyValueRules::isNumberList("1,,2"));
    EXPECT_FALSE(KeyValueRules::isNumberList("1, 2)"));
    EXPECT_FALSE(KeyValueRules::isNumberList(""));
}

TEST(KeyValueRules, RefusalCarriesTheOneNumberAndText)
{
    // requireNumber raises InvalidArgument with the shared refusedDescription text, so every
    // refusal reads the same.
    const com::ComError error = testsupport::requiredErrorRaisedBy([] { KeyValueRules::requireNumber("x"); });
    EXPECT_EQ(error.number(), com::errors::InvalidArgument);
    EXPECT_EQ(error.description(), KeyValueRules::refusedDescription());
}

}  // namespace
}  // namespace dwexado
