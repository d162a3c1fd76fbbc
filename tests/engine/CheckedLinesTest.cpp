/*
 * Tests the CheckedLines store. Reset(n) sets the number of values per line. Append(lineNumber,
 * values) adds one line of optional text values, and Count, LineNumber, Values and Value read the
 * lines back by index. The first test round-trips present, absent and overlapping values of many
 * lengths. The second shows that a value over kMaxValueLength throws std::length_error and leaves
 * no line behind.
 */
#include "engine/CheckedLines.h"

#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using engine::CheckedLines;

// Values of every length up to past the longest one copied in fixed-size blocks, each standing
// inside a longer text whose characters around it must not be taken along.
TEST(CheckedLinesTest, ValuesOfEveryLengthComeBackAsGiven)
{
    const QString text = QStringLiteral("[abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ]");
    CheckedLines lines;
    lines.Reset(3);
    for (int length = 0; length <= 40; ++length) {
        const QStringView value = QStringView(text).mid(1, length);
        // The third value is the tail of the first and shares its characters. For example, length
        // 7 gives "abcdefg" and a third value of "efg" (7 / 2 = 3); lengths 0 and 1 give an empty
        // but present third value.
        const std::vector<std::optional<QStringView>> values = {value, std::nullopt, value.right(length / 2)};
        lines.Append(length + 1, values);
    }
    // One line for each length from 0 through 40.
    ASSERT_EQ(lines.Count(), 41u);
    std::vector<std::optional<QStringView>> read;
    for (int length = 0; length <= 40; ++length) {
        const QStringView value = QStringView(text).mid(1, length);
        lines.Values(std::size_t(length), read);
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(lines.LineNumber(std::size_t(length)), length + 1);
        EXPECT_EQ(read[0], value) << length;
        EXPECT_FALSE(read[1].has_value());
        EXPECT_EQ(read[2], value.right(length / 2)) << length;
        // Value(line, column) must agree with the vector that Values fills.
        EXPECT_EQ(lines.Value(std::size_t(length), 2), value.right(length / 2)) << length;
    }
}

TEST(CheckedLinesTest, ATooLongValueAddsNothingAndMissingValuesAreNone)
{
    CheckedLines lines;
    lines.Reset(2);
    // Exactly one character over the limit.
    const QString tooLong(qsizetype(CheckedLines::kMaxValueLength) + 1, QLatin1Char('x'));
    const std::vector<std::optional<QStringView>> refused = {QStringView(tooLong), std::nullopt};
    EXPECT_THROW(lines.Append(1, refused), std::length_error);
    // The failed Append must not leave a partial line.
    EXPECT_TRUE(lines.IsEmpty());
    const std::vector<std::optional<QStringView>> shorter = {QStringView(u"a")};
    lines.Append(2, shorter);
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.Value(0, 0), QStringView(u"a"));
    // A column that Append was not given a value for reads back as no value, not as an empty one.
    EXPECT_FALSE(lines.Value(0, 1).has_value());
}
