/*
 * Checks ParseFieldList, which turns a comma-separated list of clauses into column records, and
 * IsValidName, the standalone name check. Each clause holds a name, a one-letter type, a width
 * (and for numerics, decimals) in parentheses, and optionally NULL or NOT NULL. One test reads
 * every type letter, one feeds texts that must be refused whole, and one probes the length and
 * characters of names.
 */
#include "platform/repair/FieldList.h"

#include <gtest/gtest.h>

namespace dwexrepair {
namespace {

using adodb::foxpro::FoxType;

TEST(FieldListTest, ReadsEveryColumnTypeTheCreatorWrites)
{
    // Memo, date, currency and logical columns carry a width too. The last clause has neither NULL
    // nor NOT NULL and is written in lower case, and it is still accepted.
    const auto fields = ParseFieldList(QStringLiteral(
        "REFID C(38) NOT NULL,E_NAME C(30) NULL,E_NOTE M(4) NULL,E_DAY D(8) NULL,E_AMT Y(8) NULL,"
        "E_FLAG L(1) NULL,E_QTY N(12,4) NULL,e_low c(5)"));
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 8u);
    const auto& f = *fields;
    EXPECT_EQ(f[0].name, "REFID");
    EXPECT_TRUE(f[0].notNull);
    EXPECT_EQ(f[0].type.type, FoxType::Character);
    EXPECT_EQ(f[0].type.width, 38);
    // A clause ending in NULL gives a nullable column.
    EXPECT_FALSE(f[1].notNull);
    EXPECT_EQ(f[2].type.type, FoxType::Memo);
    EXPECT_EQ(f[3].type.type, FoxType::Date);
    EXPECT_EQ(f[4].type.type, FoxType::Currency);
    EXPECT_EQ(f[5].type.type, FoxType::Logical);
    EXPECT_EQ(f[6].type.type, FoxType::Numeric);
    EXPECT_EQ(f[6].type.width, 12);
    // In N(12,4) the first number is the width and the second the decimals.
    EXPECT_EQ(f[6].type.decimals, 4);
    // The name keeps the letter case it was written in.
    EXPECT_EQ(f[7].name, "e_low");
    EXPECT_EQ(f[7].type.width, 5);
}

TEST(FieldListTest, RefusesWhatIsNoPlainColumn)
{
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"character without width", "REFID C(38) NOT NULL,E_CODE C NULL"},
        {"blank in a name", "REFID C(38) NOT NULL,E NAME C(10) NULL"},
        {"statement in a name", "REFID C(38) NOT NULL,X C(1));DROP TABLE types;--"},
        {"quote in a name", "REFID C(38) NOT NULL,\"A\"\"B\" C(10) NULL"},
        {"name starting with a digit", "1ABC C(10) NULL"},
        {"unknown type", "REFID C(38) NOT NULL,E_X Q(3) NULL"},
        {"name twice, letter case aside", "E_A C(3) NULL,e_a C(4) NULL"},
        {"empty clause", "REFID C(38) NOT NULL,,E_A C(3) NULL"},
        {"width out of range", "E_A C(255) NULL"},
        {"trailing words", "E_A C(3) NULL DEFAULT 'x'"},
        {"empty text", ""},
    };
    // Each text must be refused as a whole: one bad clause makes the parser return no list at all,
    // not the clauses before it.
    for (const auto& c : cases)
        EXPECT_FALSE(ParseFieldList(QString::fromUtf8(c.text))) << c.name;
}

TEST(FieldListTest, NamesAreFoxProNames)
{
    EXPECT_TRUE(IsValidName(QStringLiteral("LOOKUPS")));
    EXPECT_TRUE(IsValidName(QStringLiteral("_x9")));
    // 128 characters is the longest name accepted; 129 is refused.
    EXPECT_TRUE(IsValidName(QString(128, u'A')));
    EXPECT_FALSE(IsValidName(QString(129, u'A')));
    EXPECT_FALSE(IsValidName(QStringLiteral("a-b")));
    EXPECT_FALSE(IsValidName(QStringLiteral("a b")));
    // A null or empty name is refused.
    EXPECT_FALSE(IsValidName(QString()));
}

}  // namespace
}  // namespace dwexrepair
