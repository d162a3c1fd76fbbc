#include "platform/system/Variant.h"

#include <gtest/gtest.h>
#include <limits>

using sys::Variant;

TEST(VariantTest, EmptyNullAndEmptyTextAreDistinct)
{
    EXPECT_TRUE(Variant().isEmpty());
    EXPECT_TRUE(Variant::null().isNull());
    EXPECT_FALSE(Variant(QString()).isMissing());
    EXPECT_NE(Variant(), Variant::null());
    EXPECT_NE(Variant::null(), Variant(QString()));
    EXPECT_TRUE(Variant(QDate()).isNull());
}

TEST(VariantTest, TextConversionIgnoresTheLocale)
{
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(42), "42"},
        {Variant(-3.5), "-3.5"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1234567.125), "1234567.125"},
        {Variant(0.0), "0"},
        {Variant(-0.0), "0"},
        {Variant(42.0), "42"},
        {Variant(-1250.0), "-1250"},
        {Variant(999999999999999.0), "999999999999999"},
        {Variant(-999999999999999.0), "-999999999999999"},
        {Variant(99999999999999.5), "99999999999999.5"},
        {Variant(1234.56), "1234.56"},
        // Up to four decimals, exact or not in binary, and the digits around the point.
        {Variant(0.05), "0.05"},
        {Variant(-0.0001), "-0.0001"},
        {Variant(1.005), "1.005"},
        {Variant(-99.9), "-99.9"},
        {Variant(12345678901.2345), "12345678901.2345"},
        {Variant(99999999999.9999), "99999999999.9999"},
        {Variant(1.00001), "1.00001"},
        {Variant(-0.000012345), "-0.000012345"},
        {Variant(2.0 / 3.0), "0.666666666666667"},
        {Variant(QDate(2027, 4, 28)), "4/28/2027"},
        {Variant(QDateTime(QDate(2026, 1, 2), QTime(14, 5, 9))), "1/2/2026 2:05:09 PM"},
        {Variant(QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1))), "1/2/2026 12:00:01 AM"},
        {Variant(QDateTime(QDate(1899, 12, 30), QTime(9, 0))), "9:00:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.toString(), QString::fromLatin1(c.text));
        // The text taken out of a Variant about to end is the same.
        EXPECT_EQ(Variant(c.value).toString(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(Variant(QStringLiteral("held")).toString(), "held");
}

TEST(VariantTest, NumbersAndLogicals)
{
    EXPECT_EQ(Variant(QStringLiteral(" 12.5 ")).toDouble(), 12.5);
    EXPECT_EQ(Variant(2.5).toInt64(), 2);   // half to even
    EXPECT_EQ(Variant(3.5).toInt64(), 4);
    EXPECT_TRUE(Variant(QStringLiteral("true")).toBool());
    EXPECT_EQ(Variant(true).toDouble(), -1.0);
    EXPECT_EQ(Variant(QDate(1900, 1, 1)).toDouble(), 2.0);
    // Texts a double conversion would read as infinity or not-a-number hold no number.
    EXPECT_EQ(Variant(QStringLiteral("nan")).toDouble(), 0.0);
    EXPECT_EQ(Variant(QStringLiteral("-inf")).toInt64(), 0);
    // A number beyond the 64-bit range stops at its end instead of being cast past it.
    EXPECT_EQ(Variant(QStringLiteral("1e300")).toInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Variant(-1e19).toInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Variant(-9223372036854775808.0).toInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_FALSE(Variant(QStringLiteral("nan")).toBool());
}
