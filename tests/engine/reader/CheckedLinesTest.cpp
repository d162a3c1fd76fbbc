#include "engine/reader/CheckedLines.h"
#include "engine/reader/LineCounter.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

using engine::CheckedLines;

namespace {
std::optional<QString> TextOf(const std::optional<CheckedLines::Utf8Value>& value)
{
    return value ? std::optional(value->Text()) : std::nullopt;
}
}  // namespace

// Values of every length up to past the longest one copied in fixed-size blocks, each standing
// inside a longer text whose characters around it must not be taken along.
TEST(CheckedLinesTest, ValuesOfEveryLengthComeBackAsGiven)
{
    const QString text = QStringLiteral("[abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ]");
    CheckedLines lines;
    lines.Reset(3);
    for (int length = 0; length <= 40; ++length) {
        const QStringView value = QStringView(text).mid(1, length);
        const std::vector<std::optional<QStringView>> values = {value, std::nullopt, value.right(length / 2)};
        lines.Append(length + 1, values);
    }
    ASSERT_EQ(lines.Count(), 41u);
    std::vector<std::optional<CheckedLines::Utf8Value>> read;
    for (int length = 0; length <= 40; ++length) {
        const QStringView value = QStringView(text).mid(1, length);
        lines.Values(std::size_t(length), read);
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(lines.LineNumber(std::size_t(length)), length + 1);
        EXPECT_EQ(TextOf(read[0]), value) << length;
        EXPECT_FALSE(read[1].has_value());
        EXPECT_EQ(TextOf(read[2]), value.right(length / 2)) << length;
        EXPECT_EQ(lines.Text(std::size_t(length), 2), value.right(length / 2)) << length;
    }
}

TEST(CheckedLinesTest, ATooLongValueAddsNothingAndMissingValuesAreNone)
{
    CheckedLines lines;
    lines.Reset(2);
    const QString tooLong(qsizetype(CheckedLines::kMaxValueLength) + 1, QLatin1Char('x'));
    const std::vector<std::optional<QStringView>> refused = {QStringView(tooLong), std::nullopt};
    EXPECT_THROW(lines.Append(1, refused), std::length_error);
    EXPECT_TRUE(lines.IsEmpty());
    const std::vector<std::optional<QStringView>> shorter = {QStringView(u"a")};
    lines.Append(2, shorter);
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.Text(0, 0), QStringLiteral("a"));
    EXPECT_FALSE(lines.Value(0, 1).has_value());
}

// Each value is kept as its UTF-8, told plain ASCII or not: plain ASCII is copied a byte a
// character, any other value is encoded, a lone surrogate as the store writes it ("?").
TEST(CheckedLinesTest, ValuesAreKeptAsUtf8)
{
    const QString line = QStringLiteral("ab|cd");
    const QString made = QStringLiteral("M\u00fcLLER \u20ac\U0001F600");
    const QString lone = QString(QChar(0xD800)) + QLatin1Char('x');
    const QString accented = QStringLiteral("S\u00f8rensen-Dvo\u0159\u00e1k");
    CheckedLines lines;
    lines.Reset(6);
    const std::vector<std::optional<QStringView>> values = {
        QStringView(line).first(2), QStringView(line).sliced(3), QStringView(made), QStringView(lone), QStringView(),
        QStringView(accented)};
    lines.Append(7, values);
    const struct {
        std::size_t column;
        std::string bytes;
        bool ascii;
    } cases[] = {
        {0, "ab", true}, {1, "cd", true}, {2, "M\xc3\xbcLLER \xe2\x82\xac\xf0\x9f\x98\x80", false},
        {3, "?x", true}, {4, "", true},   {5, "S\xc3\xb8rensen-Dvo\xc5\x99\xc3\xa1k", false},
    };
    for (const auto& c : cases) {
        const std::optional<CheckedLines::Utf8Value> value = lines.Value(0, c.column);
        ASSERT_TRUE(value) << c.bytes;
        EXPECT_EQ(std::string(value->bytes), c.bytes) << c.column;
        EXPECT_EQ(value->ascii, c.ascii) << c.bytes;
    }
    EXPECT_EQ(lines.Text(0, 2), made);
    EXPECT_EQ(lines.Text(0, 5), accented);
}

// ASCII bytes are kept as they are, at every length the copy treats apart, with what was read of
// them after them; a too long one adds nothing and gives back the room it took.
TEST(CheckedLinesTest, AsciiBytesAreKeptAsGivenAndATooLongOneAddsNothing)
{
    using Given = CheckedLines::Given;
    const std::string text = "[abcdefghijklmnopqrstuvwxyz]";
    const QString accented = QStringLiteral("\u00e9t\u00e9");
    CheckedLines lines;
    lines.Reset(3);
    const std::string tooLong(CheckedLines::kMaxValueLength + 1, 'x');
    const std::vector<Given> refused = {Given::Ascii("ab"), Given::Ascii(tooLong), Given()};
    EXPECT_THROW(lines.Append(1, refused), std::length_error);
    EXPECT_TRUE(lines.IsEmpty());
    CheckedLines::ReadValue day;
    day.kind = CheckedLines::ReadValue::Kind::Day;
    day.day = 12345;
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::vector<Given> values = {Given::Ascii(std::string_view(text).substr(1, length)),
                                           Given(QStringView(accented)), Given()};
        lines.Append(int(length), values, std::vector{day});
    }
    ASSERT_EQ(lines.Count(), 21u);
    for (std::size_t length = 0; length <= 20; ++length) {
        const std::optional<CheckedLines::Utf8Value> kept = lines.Value(length, 0);
        ASSERT_TRUE(kept) << length;
        EXPECT_EQ(std::string(kept->bytes), text.substr(1, length));
        EXPECT_TRUE(kept->ascii);
        EXPECT_EQ(kept->read, CheckedLines::ReadValue::Kind::Day);
        EXPECT_EQ(kept->Day(), 12345);
        EXPECT_EQ(lines.Text(length, 1), accented);
        EXPECT_FALSE(lines.Value(length, 2).has_value());
    }
}

// A value's length is counted in characters (code points), whatever its line takes in all: a
// line of more bytes than the longest value keeps values of the longest length, in ASCII, in
// two-byte characters and in pairs (twice as many UTF-16 units), and refuses a value one
// character longer, whichever way it was put.
TEST(CheckedLinesTest, EachValueIsHeldToTheLongestLengthInCharacters)
{
    const qsizetype most = qsizetype(CheckedLines::kMaxValueLength);
    const std::string ascii(CheckedLines::kMaxValueLength, 'x');
    const QString twoBytes(most, QChar(0x00e9));
    QString pairs;
    for (qsizetype i = 0; i < most; ++i)
        pairs += QStringLiteral("\U0001F600");
    const struct {
        const char* name;
        QString first;
        QString second;
        bool kept;
    } cases[] = {
        {"ASCII", QString::fromLatin1(ascii), QString::fromLatin1(ascii), true},
        {"two-byte characters", twoBytes, QStringLiteral("a"), true},
        {"pairs", pairs, twoBytes, true},
        {"ASCII a character longer", QString::fromLatin1(ascii) + QLatin1Char('x'), QString(), false},
        {"two-byte characters a character longer", twoBytes + QChar(0x00e9), QString(), false},
        {"pairs a character longer", pairs + QLatin1Char('a'), QString(), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CheckedLines lines;
        lines.Reset(2);
        const std::vector<std::optional<QStringView>> values = {QStringView(test.first), QStringView(test.second)};
        if (test.kept) {
            lines.Append(1, values);
            ASSERT_EQ(lines.Count(), 1u);
            EXPECT_EQ(lines.Text(0, 0), test.first);
            EXPECT_EQ(lines.Text(0, 1), test.second);
        } else {
            EXPECT_THROW(lines.Append(1, values), std::length_error);
            EXPECT_TRUE(lines.IsEmpty());
        }
        // The same values put as the reader puts an ASCII line's, in the room of the line.
        if (test.first.size() == test.first.toLatin1().size() && test.first.front() == QLatin1Char('x')) {
            const std::string first = test.first.toStdString();
            lines.BeginLine(first.size());
            lines.PutAsciiInRoom(0, first);
            lines.PutNone(1);
            if (test.kept)
                EXPECT_NO_THROW(lines.KeepLine(2));
            else
                EXPECT_THROW(lines.KeepLine(2), std::length_error);
        }
    }
}

// A line written in place is kept whole or not at all: a line begun and dropped after some of its
// values, or one with a value too long to keep, leaves nothing behind, and the line after it
// comes back whole.
TEST(CheckedLinesTest, ALineWrittenInPlaceIsKeptWholeOrNotAtAll)
{
    using Given = CheckedLines::Given;
    CheckedLines::ReadValue number;
    number.SetNumber({25, 1});
    const std::string tooLong(CheckedLines::kMaxValueLength + 1, 'x');
    CheckedLines lines;
    lines.Reset(3);
    lines.BeginLine();
    lines.PutAscii(0, "dropped after one value");
    lines.BeginLine();
    lines.PutAscii(0, "before");
    lines.PutAscii(1, tooLong);
    lines.Put(2, Given(QStringView(u"after")));
    // A line handed on alone still has every value it was written with.
    std::vector<std::optional<CheckedLines::Utf8Value>> written;
    lines.WrittenValues(written);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(TextOf(written[0]), QStringLiteral("before"));
    EXPECT_EQ(written[1] ? written[1]->bytes.size() : 0, tooLong.size());
    EXPECT_EQ(TextOf(written[2]), QStringLiteral("after"));
    EXPECT_THROW(lines.KeepLine(2), std::length_error);
    EXPECT_TRUE(lines.IsEmpty());
    lines.BeginLine();
    lines.PutAscii(0, "2.5", number);
    lines.PutNone(1);
    lines.Put(2, Given(QStringView(u"\u00e9t\u00e9")));
    lines.KeepLine(3);
    ASSERT_EQ(lines.Count(), 1u);
    EXPECT_EQ(lines.LineNumber(0), 3);
    const std::optional<CheckedLines::Utf8Value> kept = lines.Value(0, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, "2.5");
    EXPECT_EQ(kept->read, CheckedLines::ReadValue::Kind::Number);
    EXPECT_EQ(kept->Number().digits, 25u);
    EXPECT_EQ(kept->Number().scale, 1);
    EXPECT_FALSE(lines.Value(0, 1).has_value());
    EXPECT_EQ(lines.Text(0, 2), QStringLiteral("\u00e9t\u00e9"));
}

// Lines of values that fill block after block: a line whose value does not fit in what is left of
// its block moves to a new one with the values put before it, and keeps the room it was begun
// with for the values put in it after.
TEST(CheckedLinesTest, ALineThatOutgrowsItsBlockMovesWhole)
{
    using Given = CheckedLines::Given;
    CheckedLines::ReadValue day;
    day.kind = CheckedLines::ReadValue::Kind::Day;
    const auto large = [](int line, std::size_t size) { return std::string(size, char('a' + line % 26)); };
    const auto accented = [](int line) { return QStringLiteral("\u00e9%1").arg(line); };
    CheckedLines lines;
    lines.Reset(5);
    constexpr int kLines = 90;
    for (int line = 0; line < kLines; ++line) {
        const std::string first = "L" + std::to_string(line);
        const std::string second = large(line, 30000 + std::size_t(line) * 97);
        const QString third = accented(line);
        const std::string inRoom = large(line + 1, 20000 + std::size_t(line) * 31);
        const std::string written = large(line + 2, 25000 + std::size_t(line) * 13);
        day.day = line;
        lines.BeginLine(inRoom.size());
        lines.PutAscii(0, first, day);
        lines.PutAscii(1, second);
        lines.Put(2, Given(QStringView(third)));
        lines.PutAsciiInRoom(3, inRoom);
        // Written where the line stands once it has room for the value.
        lines.PutAsciiWritten(4, written.size(), [&](char* to) { std::memcpy(to, written.data(), written.size()); });
        lines.KeepLine(line);
    }
    ASSERT_EQ(lines.Count(), std::size_t(kLines));
    std::vector<std::optional<CheckedLines::Utf8Value>> read;
    for (int line = 0; line < kLines; ++line) {
        lines.Values(std::size_t(line), read);
        ASSERT_TRUE(read[0] && read[1] && read[2] && read[3] && read[4]) << line;
        EXPECT_EQ(read[0]->bytes, "L" + std::to_string(line));
        EXPECT_EQ(read[0]->Day(), line);
        EXPECT_TRUE(read[1]->bytes == large(line, 30000 + std::size_t(line) * 97)) << line;
        EXPECT_EQ(read[2]->Text(), accented(line));
        EXPECT_TRUE(read[3]->bytes == large(line + 1, 20000 + std::size_t(line) * 31)) << line;
        EXPECT_TRUE(read[4]->ascii && read[4]->bytes == large(line + 2, 25000 + std::size_t(line) * 13)) << line;
    }
}

// Short values put from a line that reads on past them are copied as blocks of a fixed size that
// run past their own end: each still keeps only its own bytes, with what was read of it, and lines
// that fill their blocks to the last byte, their last value near that end, stay whole.
TEST(CheckedLinesTest, ValuesCopiedPastTheirEndsKeepOnlyTheirOwnBytes)
{
    CheckedLines::ReadValue number;
    number.SetNumber({7, 0});
    // Four heads, values of 2 + 1 + 2 + 3 bytes and the number read: 32 bytes a line, so that the
    // lines fill a block exactly, the last value of its last line ending at its last byte.
    constexpr int kLines = 3 * (1 << 20) / 32 + 5;
    CheckedLines lines;
    lines.Reset(4);
    for (int line = 0; line < kLines; ++line) {
        const char mark = char('a' + line % 26);
        // The line's values, then bytes of no value far past them.
        const std::string text = std::string("7") + mark + "|" + mark + "|b" + mark + "|cc" + mark + std::string(40, '#');
        const std::string_view view = text;
        const char* const readableEnd = text.data() + text.size();
        lines.BeginLine(6);
        lines.PutAscii(0, view.substr(0, 2), readableEnd, number);
        lines.PutAsciiInRoom(1, view.substr(3, 1), readableEnd);
        lines.PutAsciiInRoom(2, view.substr(5, 2), readableEnd);
        lines.PutAsciiInRoom(3, view.substr(8, 3), readableEnd);
        lines.KeepLine(line);
    }
    ASSERT_EQ(lines.Count(), std::size_t(kLines));
    std::vector<std::optional<CheckedLines::Utf8Value>> read;
    for (int line = 0; line < kLines; ++line) {
        const char mark = char('a' + line % 26);
        lines.Values(std::size_t(line), read);
        ASSERT_TRUE(read[0] && read[1] && read[2] && read[3]) << line;
        ASSERT_EQ(read[0]->bytes, std::string("7") + mark) << line;
        ASSERT_EQ(read[0]->Number().digits, 7u) << line;
        ASSERT_EQ(read[1]->bytes, std::string(1, mark)) << line;
        ASSERT_EQ(read[2]->bytes, std::string("b") + mark) << line;
        ASSERT_EQ(read[3]->bytes, std::string("cc") + mark) << line;
    }
}

// A line read in place, from any column on after passing over those before it, gives each
// column's own value: what was read of a date or a number, kept after its bytes, and a skipped
// element's none are passed over as the values around them are.
TEST(CheckedLinesTest, ALinesValuesReadInPlaceFromAnyColumnAreThoseOfTheirColumns)
{
    using Given = CheckedLines::Given;
    using Kind = CheckedLines::ReadValue::Kind;
    const QString accented = QStringLiteral("S\u00f8ren");
    CheckedLines::ReadValue day;
    day.kind = Kind::Day;
    day.day = -4321;
    CheckedLines::ReadValue number;
    number.SetNumber({125, 1});
    const std::vector<Given> values = {
        Given(), Given::Ascii("01/02/1958"), Given(QStringView(accented)), Given::Ascii("12.5"), Given::Ascii(""),
        Given(), Given::Ascii("last")};
    const std::vector<CheckedLines::ReadValue> read = {{}, day, {}, number};
    const struct {
        std::optional<std::string> bytes;  // none: a skipped element
        bool ascii = false;
        Kind read = Kind::None;
    } expected[] = {
        {std::nullopt},
        {"01/02/1958", true, Kind::Day},
        {"S\xc3\xb8ren", false},
        {"12.5", true, Kind::Number},
        {"", true},
        {std::nullopt},
        {"last", true},
    };
    CheckedLines lines;
    lines.Reset(values.size());
    lines.Append(1, values, {});
    lines.Append(2, values, read);
    for (std::size_t line = 0; line < 2; ++line) {
        for (std::size_t first = 0; first < values.size(); ++first) {
            CheckedLines::LineValues inPlace = lines.ValuesOf(line);
            inPlace.Pass(first);
            for (std::size_t column = first; column < values.size(); ++column) {
                SCOPED_TRACE(testing::Message() << "line " << line << ", from " << first << ", column " << column);
                const std::optional<CheckedLines::Utf8Value> value = inPlace.Next();
                ASSERT_EQ(value.has_value(), expected[column].bytes.has_value());
                if (!value)
                    continue;
                EXPECT_EQ(std::string(value->bytes), *expected[column].bytes);
                EXPECT_EQ(value->ascii, expected[column].ascii);
                EXPECT_EQ(value->read, line == 0 ? Kind::None : expected[column].read);
                if (value->read == Kind::Day) {
                    EXPECT_EQ(value->Day(), -4321);
                }
                if (value->read == Kind::Number) {
                    EXPECT_EQ(value->Number().Value(), 12.5);
                }
            }
        }
    }
}

// A line's short texts taken at once (NextShort) are only values of one to the most bytes with
// nothing read of them: a date or a number whose day or digits are kept after its bytes, a value
// too long, an empty one and none are left for Next, which moves past what is kept after them,
// so that every column after them is read from its own bytes.
TEST(CheckedLinesTest, AShortTextTakenAtOnceIsOnlyOneWithNothingKeptAfterIt)
{
    using Given = CheckedLines::Given;
    using Kind = CheckedLines::ReadValue::Kind;
    CheckedLines::ReadValue day;
    day.kind = Kind::Day;
    day.day = 13000;
    CheckedLines::ReadValue number;
    number.SetNumber({125, 1});
    const std::vector<Given> values = {Given::Ascii("08/04/2005"),
                                       Given::Ascii("smith"),
                                       Given::Ascii("12.5"),
                                       Given::Ascii("jones"),
                                       Given::Ascii("longer than ten"),
                                       Given::Ascii(""),
                                       Given(),
                                       Given::Ascii("last")};
    const std::vector<CheckedLines::ReadValue> read = {day, {}, number};
    CheckedLines lines;
    lines.Reset(values.size());
    lines.Append(7, values, read);
    lines.Append(8, std::vector<Given>(values.size(), Given::Ascii("next line")));

    CheckedLines::LineValues inPlace = lines.ValuesOf(0);
    CheckedLines::Utf8Value value;
    // Each value in turn: taken at once as a short text, or else read by Next.
    const struct {
        bool taken;
        std::optional<std::string> bytes;  // none: a skipped element
    } expected[] = {{false, "08/04/2005"},      {true, "smith"}, {false, "12.5"},       {true, "jones"},
                    {false, "longer than ten"}, {false, ""},     {false, std::nullopt}, {true, "last"}};
    for (std::size_t column = 0; column < values.size(); ++column) {
        SCOPED_TRACE(testing::Message() << "column " << column);
        const bool taken = inPlace.NextShort(10, value);
        ASSERT_EQ(taken, expected[column].taken);
        if (taken) {
            EXPECT_EQ(std::string(value.bytes), *expected[column].bytes);
            EXPECT_TRUE(value.ascii);
            EXPECT_EQ(value.read, Kind::None);
            continue;
        }
        const std::optional<CheckedLines::Utf8Value> next = inPlace.Next();
        ASSERT_EQ(next.has_value(), expected[column].bytes.has_value());
        if (next) {
            EXPECT_EQ(std::string(next->bytes), *expected[column].bytes);
        }
    }
    EXPECT_EQ(lines.Value(0, 0)->Day(), 13000);
    // The next line is read whole from its own first column.
    CheckedLines::LineValues nextLine = lines.ValuesOf(1);
    ASSERT_FALSE(nextLine.NextShort(8, value));
    ASSERT_TRUE(nextLine.NextShort(9, value));
    EXPECT_EQ(std::string(value.bytes), "next line");
}

// A file of more lines than a 32-bit number holds never numbers a line below the one before it.
TEST(LineCounterTest, StopsAtTheLargestLineNumber)
{
    engine::LineCounter count;
    EXPECT_EQ(++count, 1);
    count.Reset(engine::LineCounter::kLargest - 1);
    EXPECT_EQ(++count, engine::LineCounter::kLargest);
    EXPECT_EQ(++count, engine::LineCounter::kLargest);
    EXPECT_EQ(++count, engine::LineCounter::kLargest);
}

#if defined(TARNWELL_CHECK_CONTRACTS)
using Given = CheckedLines::Given;

// A checked build stops a fast path used against its contract, where the plain build would read
// freed or foreign bytes.
TEST(CheckedLinesDeathTest, AViewReadAfterItsLinesWereResetStops)
{
    CheckedLines lines;
    lines.Reset(1);
    lines.Append(1, std::vector<Given>{Given::Ascii("kept")});
    const std::optional<CheckedLines::Utf8Value> value = lines.Value(0, 0);
    CheckedLines::LineValues values = lines.ValuesOf(0);
    ASSERT_EQ(value->Text(), QStringLiteral("kept"));
    lines.Reset(1);
    EXPECT_DEATH(value->Text(), "contract broken");
    EXPECT_DEATH(values.Next(), "contract broken");
}

TEST(CheckedLinesDeathTest, WhatWasReadIsAskedOnlyOfAValueThatKeepsIt)
{
    CheckedLines lines;
    lines.Reset(1);
    lines.Append(1, std::vector<Given>{Given::Ascii("12")});
    const std::optional<CheckedLines::Utf8Value> value = lines.Value(0, 0);
    EXPECT_DEATH(value->Day(), "contract broken: read == ReadValue::Kind::Day");
    EXPECT_DEATH(value->Number(), "contract broken: read == ReadValue::Kind::Number");
}

TEST(CheckedLinesDeathTest, ValuesPutInRoomStayWithinTheRoomBegun)
{
    CheckedLines lines;
    lines.Reset(2);
    lines.BeginLine(5);
    lines.PutAsciiInRoom(0, "abc");
    EXPECT_DEATH(lines.PutAsciiInRoom(1, "def"), "contract broken");
    lines.PutAsciiInRoom(1, "de");
    lines.KeepLine(1);
    EXPECT_EQ(lines.Text(0, 1), QStringLiteral("de"));
}

// A value copied as a block of kShortCopyBytes is given in a text readable that far from its start.
TEST(CheckedLinesDeathTest, AValueCopiedAsABlockIsReadableForTheWholeBlock)
{
    const std::string text = "abc" + std::string(CheckedLines::kShortCopyBytes, '#');
    CheckedLines lines;
    lines.Reset(1);
    lines.BeginLine(3);
    const std::string_view value = std::string_view(text).substr(0, 3);
    EXPECT_DEATH(lines.PutAsciiInRoom(0, value, text.data() + CheckedLines::kShortCopyBytes - 1), "contract broken");
    lines.PutAsciiInRoom(0, value, text.data() + CheckedLines::kShortCopyBytes);
    lines.KeepLine(1);
    EXPECT_EQ(lines.Text(0, 0), QStringLiteral("abc"));
}
#endif
