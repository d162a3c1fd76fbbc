/*
 * Checks the data layer's column and row storage by writing values in, reading them back and
 * comparing them with the Variants they came from. The ColumnStore tests append, overwrite, copy
 * cells between columns of other widths and kinds, and renumber rows. They also check that a
 * cell's own comparisons (SameValue, Holds, HoldsText, HoldsPaddedText) agree with Variant
 * equality: exactly for plain cells, and never wrongly saying "held" for the others. One
 * SegmentedArray test measures truncation and moves against a std::vector model. The RowStore
 * tests follow the values kept as read through writes, compaction (which returns an old-to-new row
 * map, with -1 for rows dropped) and slot reuse.
 */
#include "platform/adodb/rows/ColumnStore.h"
#include "platform/adodb/rows/RowStore.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/system/SegmentedArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace adodb {
namespace {

// The width most columns here are built with, and the width Padded and the padTo checks measure
// against.
constexpr int kWidth = 10;

// QString::resize both fills and cuts, so a text longer than kWidth would come back cut; every
// call here passes a shorter one.
QString Padded(const QString& text)
{
    QString padded = text;
    padded.resize(kWidth, u' ');
    return padded;
}

// Values of every kind and shape a column can be handed, read back exactly whatever their mix.
std::vector<sys::Variant> Values()
{
    // A high surrogate with no low one after it, so the text built from it is malformed UTF-16.
    const QString loneSurrogate(QChar(0xD800));
    // Null, Empty and the empty text are three distinct values here, and each must read back as
    // its own kind.
    return {
        sys::Variant("first text"),
        sys::Variant::null(),
        sys::Variant(),
        sys::Variant(""),
        sys::Variant(Padded("ab")),             // padding taken off and put back
        sys::Variant("abcdefghij"),             // exactly the width, no blanks
        sys::Variant("ab"),                     // shorter than the width: kept as it is
        sys::Variant(Padded("Zoë ñ")),          // padded, not ASCII
        sys::Variant(QString::fromUtf8("Grüße 😀")),
        sys::Variant(loneSurrogate + "x"),      // no valid UTF-16: kept aside
        sys::Variant(QString(1'500'000, u'w')), // longer than a page
        sys::Variant(std::int64_t(42)),         // another kind than the column's
        sys::Variant(std::numeric_limits<std::int64_t>::min()),
        sys::Variant(-0.125),
        sys::Variant(true),
        sys::Variant(QDateTime(QDate(1899, 12, 30), QTime(23, 59, 58, 999))),
        sys::Variant("last text"),
    };
}

// Checks the kind as well as ==, so a value must come back in its own kind and not merely as an
// equal one; messages cut both texts to 40 characters so the 1.5-million-character value stays
// readable.
void ExpectSame(const sys::Variant& actual, const sys::Variant& expected, std::size_t row)
{
    EXPECT_EQ(actual.kind(), expected.kind()) << "row " << row;
    EXPECT_TRUE(actual == expected) << "row " << row << ": " << actual.toString().left(40).toStdString() << " for "
                                    << expected.toString().left(40).toStdString();
}

TEST(ColumnStoreTest, EveryValueReadsBackAsWrittenWhenAppendedAndWhenWrittenOver)
{
    const std::vector<sys::Variant> values = Values();
    // Built with kWidth, so the padded texts in Values() match this column's padding and the short
    // unpadded ones do not.
    ColumnStore column(kWidth);
    for (const sys::Variant& value : values)
        column.Append(value);
    // ASSERT rather than EXPECT: the loops below index every row up to values.size().
    ASSERT_EQ(column.Size(), values.size());
    for (std::size_t row = 0; row < values.size(); ++row)
        ExpectSame(column.At(row), values[row], row);

    // Each cell takes its mirror's value: texts written over shorter and longer ones, kinds swapped.
    for (std::size_t row = 0; row < values.size(); ++row)
        column.Set(row, values[values.size() - 1 - row]);
    // Row i now holds value n-1-i, so each row changes its kind, its length or both: row 0's text
    // now holds the text "last text", and row 16 holds "first text".
    for (std::size_t row = 0; row < values.size(); ++row)
        ExpectSame(column.At(row), values[values.size() - 1 - row], row);
}

TEST(ColumnStoreTest, TypedAppendsGiveWhatTheVariantTheyStandForGives)
{
    struct Case {
        const char* name;
        std::function<void(ColumnStore&)> append;
        sys::Variant expected;
    };
    // AppendText's second argument is the width to pad to. "ab" at kWidth reads back with eight
    // blanks; "abcdefghijkl" (12 characters) is never cut; "x" at 4 gives "x   "; and 0 pads
    // nothing, so "x  " keeps its own blanks. The UTF-8 "été" is five bytes but three characters,
    // so it gets seven blanks. The date is handed over as UTC milliseconds and must read back as
    // that same clock time with no zone.
    const std::vector<Case> cases = {
        {"padded ASCII", [](ColumnStore& c) { c.AppendText("ab", kWidth); }, sys::Variant(Padded("ab"))},
        {"padded, longer than the width", [](ColumnStore& c) { c.AppendText("abcdefghijkl", kWidth); },
         sys::Variant("abcdefghijkl")},
        {"padded UTF-8", [](ColumnStore& c) { c.AppendText("\xc3\xa9t\xc3\xa9", kWidth); },
         sys::Variant(Padded(QString::fromUtf8("été")))},
        {"padded to another width", [](ColumnStore& c) { c.AppendText("x", 4); }, sys::Variant("x   ")},
        {"unpadded keeps its blanks", [](ColumnStore& c) { c.AppendText("x  ", 0); }, sys::Variant("x  ")},
        {"integer", [](ColumnStore& c) { c.AppendInteger(-7); }, sys::Variant(std::int64_t(-7))},
        {"real", [](ColumnStore& c) { c.AppendReal(2.5); }, sys::Variant(2.5)},
        {"logical", [](ColumnStore& c) { c.AppendLogical(false); }, sys::Variant(false)},
        {"date", [](ColumnStore& c) { c.AppendDate(QDateTime(QDate(2020, 2, 29), QTime(6, 7, 8), Qt::UTC).toMSecsSinceEpoch()); },
         sys::Variant(QDateTime(QDate(2020, 2, 29), QTime(6, 7, 8)))},
        {"null", [](ColumnStore& c) { c.AppendNull(); }, sys::Variant::null()},
    };
    // Each after a text (the column's kind) and, in a second column, after a number.
    ColumnStore texts(kWidth), numbers(kWidth);
    // One column starts with a text and the other with a real, so each typed append is checked
    // both matching and not matching the kind already stored.
    texts.Append(sys::Variant("text"));
    numbers.Append(sys::Variant(1.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.append(texts);
        c.append(numbers);
        // The row just appended is always the last, and its index is also the row named in any
        // failure.
        ExpectSame(texts.At(texts.Size() - 1), c.expected, texts.Size() - 1);
        ExpectSame(numbers.At(numbers.Size() - 1), c.expected, numbers.Size() - 1);
    }
}

// A column of every value shape, with fetched texts that keep blanks inside their padding.
ColumnStore EveryShape(int width)
{
    ColumnStore column(width);
    for (const sys::Variant& value : Values())
        column.Append(value);
    // Zeros of both signs, false, a midnight date and a one-letter text widen the set of pairs the
    // comparison tests meet.
    for (const sys::Variant& value : {sys::Variant(0.0), sys::Variant(-0.0), sys::Variant(false),
                                      sys::Variant(QDateTime(QDate(2001, 2, 3), QTime(0, 0))), sys::Variant("x")})
        column.Append(value);
    // "ab  " padded to kWidth gives the same ten characters as the padded "ab" from Values(), so
    // two rows reached by different ways must compare as the same value.
    column.AppendText("ab  ", kWidth);          // blanks the padding would add anyway
    column.AppendText("abcdefghij  ", kWidth);  // blanks beyond the width: never cut
    // Width 0 keeps "ab" unpadded, beside the unpadded "ab" appended through Values().
    column.AppendText("ab", 0);
    return column;
}

TEST(ColumnStoreTest, CellsStandForTheirValuesAndCompareAsTheyDo)
{
    // Two columns of every shape, one padding to another width: every pair compares as the
    // Variants do (Empty counting as Null, as a batch writes it).
    const ColumnStore left = EveryShape(kWidth);
    const ColumnStore right = EveryShape(kWidth);
    // narrow differs only in the width it was made with; the pairs must still compare by the
    // values At reads back, whatever width produced them.
    const ColumnStore narrow = EveryShape(4);
    // Empty is mapped to Null before comparing, so row 1 (Null) and row 2 (Empty) must count as
    // the same value under SameValue.
    const auto bound = [](const sys::Variant& v) { return v.isEmpty() ? sys::Variant::null() : v; };
    for (std::size_t a = 0; a < left.Size(); ++a) {
        ExpectSame(left.Cell(a).ToVariant(), left.At(a), a);
        // Every row of left against every row of both other columns: 25 rows each, so 625 pairs
        // per column.
        for (const ColumnStore* other : {&right, &narrow})
            for (std::size_t b = 0; b < other->Size(); ++b)
                EXPECT_EQ(StoredCell::SameValue(left.Cell(a), other->Cell(b)), bound(left.At(a)) == bound(other->At(b)))
                    << "rows " << a << " and " << b << ": " << left.At(a).toString().left(20).toStdString() << " | "
                    << other->At(b).toString().left(20).toStdString();
    }
}

// A cell that is plain: its answers about the value it holds are exact.
bool Plain(const StoredCell& cell)
{
    // Only these cells owe exact answers; Other cells and non-ASCII texts may answer "not held"
    // for a value they do hold.
    return cell.kind != StoredCell::Kind::Other && (cell.kind != StoredCell::Kind::Text || cell.IsAsciiText());
}

TEST(ColumnStoreTest, ACellHoldsExactlyTheValuesItStandsForAndNeverAnotherOne)
{
    const ColumnStore cells = EveryShape(kWidth);
    const ColumnStore values = EveryShape(4);
    for (std::size_t a = 0; a < cells.Size(); ++a) {
        const StoredCell cell = cells.Cell(a);
        for (std::size_t b = 0; b < values.Size(); ++b) {
            const sys::Variant value = values.At(b);
            const bool same = cell.ToVariant() == value;
            // For a plain cell Holds must equal Variant equality; for any other cell it may say
            // false for an equal value but must never say true for a differing one.
            if (Plain(cell))
                EXPECT_EQ(cell.Holds(value), same) << "rows " << a << " and " << b;
            else
                EXPECT_TRUE(same || !cell.Holds(value)) << "rows " << a << " and " << b;
        }
        // Six texts, each padded to 0, 4 and kWidth: "ab" to 4 gives "ab  ", while "abcdefghij" to
        // 4 stays whole because leftJustified never cuts.
        for (const char* text : {"", "ab", "abcdefghij", "ab  cd", "first text", "x"})
            for (const int padTo : {0, 4, kWidth}) {
                const QString raw = QString::fromLatin1(text);
                const bool same = cell.ToVariant() == sys::Variant(raw.leftJustified(padTo));
                if (Plain(cell))
                    EXPECT_EQ(cell.HoldsText(raw, padTo), same) << "row " << a << ", " << text << " to " << padTo;
                else
                    EXPECT_TRUE(same || !cell.HoldsText(raw, padTo)) << "row " << a << ", " << text;
                // The column's own answer, which makes no cell, is the cell's.
                if (padTo == kWidth) {
                    // Checked only at kWidth, the width cells was built with, and the only width
                    // HoldsPaddedText is compared against here.
                    EXPECT_EQ(cells.HoldsPaddedText(a, raw), cell.HoldsText(raw, kWidth)) << "row " << a << ", " << text;
                }
            }
    }
}

TEST(ColumnStoreTest, ACellSaysItsTextIsAsciiOnlyWhileItsColumnHoldsNoOtherText)
{
    // A new row's fields written as an import writes them, then one text beyond ASCII written
    // each way a text reaches a column: from then on no cell of it claims ASCII without looking.
    const QString accented = QString::fromUtf8("Zo\u00eb");
    // Five ways a text reaches a column: set padded, set as a Variant, appended as a Variant,
    // appended as raw UTF-8 with no padding, and appended as a cell copied from another column.
    const std::function<void(ColumnStore&)> ways[] = {
        [&](ColumnStore& c) { c.SetPaddedText(1, accented); },
        [&](ColumnStore& c) { c.Set(1, sys::Variant(accented)); },
        [&](ColumnStore& c) { c.Append(sys::Variant(accented)); },
        [&](ColumnStore& c) { c.AppendText(accented.toStdString(), 0); },
        [&](ColumnStore& c) {
            ColumnStore other(kWidth);
            other.Append(sys::Variant(accented));
            c.Append(other.Cell(0));
        },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
        ColumnStore column(kWidth);
        // Two empty rows, then row 0 set to "abc": while the column holds only ASCII text, the
        // cell carries the ascii flag.
        column.AppendEmpty();
        column.AppendEmpty();
        column.SetPaddedText(0, u"abc");
        EXPECT_TRUE(column.Cell(0).ascii) << "way " << way;
        ways[way](column);
        for (std::size_t row = 0; row < column.Size(); ++row) {
            const StoredCell cell = column.Cell(row);
            // Once the accented text is in, no cell carries the flag, not even row 0's "abc".
            EXPECT_FALSE(cell.ascii) << "way " << way << ", row " << row;
            if (cell.kind == StoredCell::Kind::Text) {
                // IsAsciiText still looks at the text itself, so it answers true only for the row
                // holding "abc".
                EXPECT_EQ(cell.IsAsciiText(), cell.utf8 == "abc") << "way " << way << ", row " << row;
            }
        }
        // Clearing and refilling with ASCII text must bring the flag back, so it reflects what the
        // column holds now.
        column.Clear();
        column.AppendEmpty();
        column.SetPaddedText(0, u"abc");
        EXPECT_TRUE(column.Cell(0).ascii) << "way " << way;
    }
}

TEST(ColumnStoreTest, CellsCopiedIntoAnyColumnReadBackAsTheirValues)
{
    // Into an empty column of the same width, one of another width and one of another kind,
    // appended and then written over in mirror order.
    const ColumnStore from = EveryShape(kWidth);
    for (const int width : {kWidth, 4}) {
        // An Empty first value means no row comes before the copies; 7.5 makes the column start
        // with a number.
        for (const sys::Variant& first : {sys::Variant(), sys::Variant(7.5)}) {
            ColumnStore to(width);
            if (!first.isEmpty())
                to.Append(first);
            // start is 0 or 1, depending on whether the first value was appended.
            const std::size_t start = to.Size();
            for (std::size_t row = 0; row < from.Size(); ++row)
                to.Append(from.Cell(row));
            for (std::size_t row = 0; row < from.Size(); ++row)
                ExpectSame(to.At(start + row), from.At(row), row);
            // Row start+i is overwritten with source row n-1-i, copying each cell over a cell of
            // another shape.
            for (std::size_t row = 0; row < from.Size(); ++row)
                to.Set(start + row, from.Cell(from.Size() - 1 - row));
            for (std::size_t row = 0; row < from.Size(); ++row)
                ExpectSame(to.At(start + row), from.At(from.Size() - 1 - row), row);
        }
    }
}

TEST(ColumnStoreTest, ATextStoredUnpaddedReadsAsTheTextPaddedToTheWidth)
{
    const QString loneSurrogate(QChar(0xD800));
    const std::vector<QString> texts = {
        "", "a", "abc  d", "abcdefghij", QString::fromUtf8("Zoë"), loneSurrogate, "abcdefghijkl"};
    // A column of texts, written over texts and other kinds, and a column of numbers.
    for (const sys::Variant& first : {sys::Variant("first"), sys::Variant(3.0)}) {
        ColumnStore column(kWidth);
        column.Append(first);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            // Padded only when shorter, so the expected "abcdefghijkl" stays 12 characters while
            // "" becomes ten blanks.
            QString padded = text;
            if (padded.size() < kWidth)
                padded.resize(kWidth, u' ');
            // An integer row and a long text row are appended, then both are set padded, so
            // SetPaddedText is checked writing over a number and over a longer text.
            column.Append(sys::Variant(std::int64_t(1)));
            column.Append(sys::Variant("a longer text than that"));
            column.SetPaddedText(column.Size() - 2, text);
            column.SetPaddedText(column.Size() - 1, text);
            ExpectSame(column.At(column.Size() - 2), sys::Variant(padded), column.Size() - 2);
            ExpectSame(column.At(column.Size() - 1), sys::Variant(padded), column.Size() - 1);
        }
    }
}

TEST(ColumnStoreTest, TextsOfEveryLengthReadBackWhateverCharacterStandsAnywhere)
{
    // Texts are checked and copied several characters at a time: each length up to three such
    // steps, with a character that is no plain ASCII (or a blank) at each place, and none.
    // A text held is told from one that differs at any single place.
    constexpr int kLong = 26;
    // padded pads every row to 26 characters; plain keeps each text exactly as appended.
    ColumnStore padded(kLong);
    ColumnStore plain;
    for (int length = 0; length <= kLong; ++length) {
        QString letters;
        for (int i = 0; i < length; ++i)
            letters.append(QChar(u'a' + i % 26));
        const std::size_t lettersRow = padded.Size();
        padded.AppendEmpty();
        padded.SetPaddedText(lettersRow, letters);
        // place -1 leaves the letters unchanged. Of the five odd characters only the blank is
        // below 0x80.
        for (int place = -1; place < length; ++place)
            for (const char16_t odd : {u'\u00e9', u'\u0100', u'\u7fff', u'\u0080', u' '}) {
                QString text = letters;
                if (place >= 0)
                    text[place] = QChar(odd);
                // The expected value pads text itself, so the trimmed text handed to SetPaddedText
                // must read back the same as text padded to kLong.
                const QStringView kept = ValueRules::RightTrimmed(text);
                SCOPED_TRACE(text.toStdString());
                const std::size_t row = padded.Size();
                padded.AppendEmpty();
                // A fresh empty row never holds the text.
                EXPECT_FALSE(padded.HoldsPaddedText(row, kept));
                padded.SetPaddedText(row, kept);
                ExpectSame(padded.At(row), sys::Variant(text.leftJustified(kLong)), row);
                // A row answers that it holds its own text only when the text is ASCII; "ab" with
                // é at place 1 is stored, yet HoldsPaddedText may say no.
                EXPECT_EQ(padded.HoldsPaddedText(row, kept), odd < 0x80 || place < 0);
                // Any replaced place, a blank included, makes the row differ from the plain
                // letters, both as this row and as lettersRow.
                EXPECT_EQ(padded.HoldsPaddedText(row, letters), place < 0);
                EXPECT_EQ(padded.HoldsPaddedText(lettersRow, kept), place < 0);
                plain.Append(sys::Variant(text));
                ExpectSame(plain.At(plain.Size() - 1), sys::Variant(text), row);
                if (const StoredCell cell = plain.Cell(plain.Size() - 1); cell.kind == StoredCell::Kind::Text) {
                    // A text cell reports ASCII exactly when no character of 0x80 or above was put
                    // in.
                    EXPECT_EQ(cell.IsAsciiText(), place < 0 || odd < 0x80);
                }
            }
    }
}

TEST(ColumnStoreTest, RenumberedAndRewrittenCellsKeepTheirValues)
{
    // Enough rewrites that the texts are gathered into fresh pages more than once.
    constexpr std::size_t kRows = 20000;
    ColumnStore column(kWidth);
    for (std::size_t row = 0; row < kRows; ++row)
        column.Append(row % 7 == 0 ? sys::Variant::null() : sys::Variant(QString::number(row)));
    for (int round = 1; round <= 6; ++round)
        for (std::size_t row = 0; row < kRows; row += 2)
            column.Set(row, QStringLiteral("row %1 round %2 %3").arg(row).arg(round).arg(QString(round * 20, u'x')));

    // Each row divisible by 3 is dropped (-1), and the others are numbered in order: row 1 becomes
    // 0, row 2 becomes 1, row 4 becomes 2; 6667 rows go and kept ends at 13333.
    std::vector<std::int64_t> renumber(kRows, -1);
    std::size_t kept = 0;
    for (std::size_t row = 0; row < kRows; ++row)
        if (row % 3 != 0)
            renumber[row] = std::int64_t(kept++);
    column.Renumber(renumber, kept);

    ASSERT_EQ(column.Size(), kept);
    for (std::size_t row = 0; row < kRows; ++row) {
        if (renumber[row] < 0)
            continue;
        // Even rows hold the round 6 text even when they are multiples of 7 (row 14, for one);
        // only odd multiples of 7 are still Null.
        const sys::Variant expected = row % 2 == 0 ? sys::Variant(QStringLiteral("row %1 round 6 %2").arg(row).arg(QString(120, u'x')))
                                      : row % 7 == 0 ? sys::Variant::null()
                                                     : sys::Variant(QString::number(row));
        ExpectSame(column.At(std::size_t(renumber[row])), expected, row);
    }
    // Rows added after the column shrank take the places given back, across segments.
    for (std::size_t row = kept; row < kRows + 100; ++row)
        column.Append(row % 5 == 0 ? sys::Variant() : sys::Variant(QStringLiteral("after %1").arg(row)));
    // The 6767 rows appended after the shrink read back in place, every fifth one Empty.
    for (std::size_t row = kept; row < kRows + 100; ++row)
        ExpectSame(column.At(row), row % 5 == 0 ? sys::Variant() : sys::Variant(QStringLiteral("after %1").arg(row)), row);
}

TEST(SegmentedArrayTest, ValuesPushedAfterTruncatingAndMovingReadBackInPlace)
{
    std::vector<std::uint32_t> model;
    sys::SegmentedArray<std::uint32_t> values;
    const auto push = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // Each value is its index times 7 plus 1, so a value read from the wrong place shows
            // up.
            const auto value = std::uint32_t(model.size() * 7 + 1);
            values.PushBack(value);
            model.push_back(value);
            ASSERT_EQ(values.Back(), value);
        }
    };
    const auto truncate = [&](std::size_t count) {
        values.Truncate(count);
        // Truncating to more than the size changes nothing, and the model is cut the same way.
        model.resize(std::min(count, model.size()));
    };
    push(1000);
    truncate(31);  // the end of the first segment
    push(2);
    truncate(500);  // no shorter: nothing changes
    truncate(64);   // a segment's end
    push(300);
    truncate(0);
    push(97);
    sys::SegmentedArray<std::uint32_t> moved(std::move(values));
    EXPECT_EQ(values.Size(), 0u);
    values.PushBack(5);  // the moved-from array is empty and usable
    EXPECT_EQ(values[0], 5u);
    ASSERT_EQ(moved.Size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(moved[i], model[i]) << i;
    moved.PushBack(9);
    EXPECT_EQ(moved[model.size()], 9u);
}

// A positive fixedWidth makes a fixed-length column of that defined size; 0 leaves it variable.
ColumnInfo Column(const char* name, DataTypeEnum type, int fixedWidth = 0)
{
    ColumnInfo column;
    column.name = name;
    column.type = type;
    column.definedSize = fixedWidth;
    column.fixedLength = fixedWidth > 0;
    return column;
}

TEST(RowStoreTest, CompactingDropsDiscardedRowsAndKeepsOriginalsWithTheirRows)
{
    RowStore rows;
    rows.Reset({Column("code", DataTypeEnum::Char, 4), Column("amount", DataTypeEnum::Double)});
    for (int i = 0; i < 5; ++i)
        rows.Append({sys::Variant(QStringLiteral("R%1  ").arg(i)), sys::Variant(double(i))}, RowState::Unchanged);
    // Row 3's values are kept as read before its amount becomes 30.
    rows.SetOriginal(3, rows.Values(3));
    rows.SetValue(3, 1, sys::Variant(30.0));
    rows.SetState(3, RowState::Changed);
    rows.SetState(0, RowState::Discarded);
    rows.SetState(2, RowState::Discarded);
    // Row 5 is added with no cell set.
    const std::uint32_t added = rows.AppendUnset(RowState::Added);

    const std::vector<std::int64_t> renumber = rows.Compact();

    // Rows 0 and 2 are discarded and map to -1; rows 1, 3, 4 and 5 close up to 0 through 3.
    EXPECT_EQ(renumber, (std::vector<std::int64_t>{-1, 0, -1, 1, 2, 3}));
    ASSERT_EQ(rows.Count(), 4u);
    EXPECT_EQ(rows.Value(0, 0).toString(), "R1  ");
    EXPECT_EQ(rows.Value(1, 1).toDouble(), 30.0);
    ASSERT_TRUE(rows.HasOriginal(1));
    EXPECT_EQ(rows.OriginalValue(1, 1).toDouble(), 3.0);
    EXPECT_EQ(rows.OriginalValues(1)[0].toString(), "R3  ") << "padded again as read";
    EXPECT_FALSE(rows.HasOriginal(0));
    // New row 3 is the one added unset; its cells are still Empty until UnsetToNull turns them
    // into Null.
    EXPECT_EQ(rows.State(3), RowState::Added);
    EXPECT_TRUE(rows.Value(std::uint32_t(renumber[added]), 0).isEmpty());
    rows.UnsetToNull(3);
    EXPECT_TRUE(rows.Value(3, 0).isNull());

    // A dropped original's slot serves the next row, without the values it held.
    rows.DropOriginal(1);
    EXPECT_FALSE(rows.HasOriginal(1));
    // Setting the same row's original twice replaces the first values whole.
    rows.SetOriginal(2, {sys::Variant::null(), sys::Variant(9.0)});
    EXPECT_TRUE(rows.OriginalValue(2, 0).isNull());
    EXPECT_EQ(rows.OriginalValue(2, 1).toDouble(), 9.0);
    rows.SetOriginal(2, {sys::Variant(QStringLiteral("X   ")), sys::Variant(8.0)});
    EXPECT_EQ(rows.OriginalValues(2), (Row{sys::Variant(QStringLiteral("X   ")), sys::Variant(8.0)}));
}

TEST(RowStoreTest, ARowsValuesKeptAsReadComeBackWhenRestored)
{
    RowStore rows;
    rows.Reset({Column("code", DataTypeEnum::Char, 4), Column("when", DataTypeEnum::DBDate)});
    const Row read{sys::Variant(QStringLiteral("ab  ")), sys::Variant(QDate(2020, 1, 2))};
    rows.Append(read, RowState::Unchanged);
    rows.Append({sys::Variant::null(), sys::Variant()}, RowState::Unchanged);

    for (std::uint32_t row : {0u, 1u}) {
        const Row before = rows.Values(row);
        // KeepOriginal copies the row's current values as its original.
        rows.KeepOriginal(row);
        EXPECT_EQ(rows.OriginalValues(row), before);
        // "xyz" is padded to the column's width of 4, giving "xyz ".
        rows.SetPaddedText(row, 0, u"xyz");
        rows.SetValue(row, 1, sys::Variant(QDate(1999, 12, 31)));
        EXPECT_EQ(rows.Value(row, 0).toString(), "xyz ");
        EXPECT_EQ(rows.OriginalValues(row), before) << "the originals are a copy";
        rows.RestoreOriginal(row);
        EXPECT_EQ(rows.Values(row), before);
        // Row 1's date is Empty, so restoring must bring back Empty and not Null.
        EXPECT_EQ(rows.Values(row)[1].kind(), before[1].kind());
        EXPECT_FALSE(rows.HasOriginal(row));
    }
}

TEST(RowStoreTest, ValuesAsReadFollowTheirRowsThroughWritesCompactingAndSlotReuse)
{
    RowStore rows;
    rows.Reset({Column("code", DataTypeEnum::Char, 4), Column("amount", DataTypeEnum::Double)});
    const auto read = [](int i) { return Row{sys::Variant(QStringLiteral("R%1  ").arg(i)), sys::Variant(double(i))}; };
    for (int i = 0; i < 6; ++i)
        rows.Append(read(i), RowState::Unchanged);

    rows.KeepOriginal(1);  // to be dropped while kept
    rows.SetValue(1, 1, sys::Variant(10.0));
    rows.KeepOriginal(4);
    // A kept row reports written cells only once one of its cells is set.
    EXPECT_FALSE(rows.HasWrittenCells(4));
    rows.SetValue(4, 1, sys::Variant(40.0));  // only the amount is written, twice
    EXPECT_TRUE(rows.HasWrittenCells(4));
    rows.SetValue(4, 1, sys::Variant(41.0));
    EXPECT_EQ(rows.OriginalValues(4), read(4));
    rows.SetPaddedText(4, 0, u"X");  // and then the code
    EXPECT_EQ(rows.OriginalValues(4), read(4));
    std::vector<StoredCell> cells;
    // The originals can also be read as stored cells, which convert back to the values read.
    rows.ReadOriginalCells(4, cells);
    EXPECT_EQ(cells[0].ToVariant(), read(4)[0]);
    EXPECT_EQ(cells[1].ToVariant(), read(4)[1]);

    rows.KeepOriginal(5);  // kept, never written: its values as read are its values
    rows.SetState(0, RowState::Discarded);
    rows.SetState(1, RowState::Discarded);
    // Rows 0 and 1 are discarded, so old row 4 becomes 2 and old row 5 becomes 3.
    const std::vector<std::int64_t> renumber = rows.Compact();
    ASSERT_EQ(renumber[4], 2);
    EXPECT_EQ(rows.OriginalValues(2), read(4));
    EXPECT_EQ(rows.Values(2), (Row{sys::Variant(QStringLiteral("X   ")), sys::Variant(41.0)}));
    EXPECT_EQ(rows.OriginalValues(3), read(5));
    // Old row 1's original went with its row, and old rows 2 and 3, now 0 and 1, never had one.
    EXPECT_FALSE(rows.HasOriginal(0));
    EXPECT_FALSE(rows.HasOriginal(1));

    // The dropped row's slot serves another row, without the cells it had copied.
    rows.KeepOriginal(0);
    rows.SetPaddedText(0, 0, u"Y");
    EXPECT_EQ(rows.OriginalValues(0), read(2));
    rows.RestoreOriginal(2);
    EXPECT_EQ(rows.Values(2), read(4));
    // Once restored, row 2 has no original left, and asking for one throws out_of_range.
    EXPECT_THROW(rows.OriginalValues(2), std::out_of_range);
}

}  // namespace
}  // namespace adodb
