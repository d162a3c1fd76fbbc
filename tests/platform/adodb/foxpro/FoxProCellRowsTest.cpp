// New rows held as cells, as an import holds them, are checked as field writes check them and
// land exactly as the same rows written through a client-side set.
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/platform/adodb/CountingSession.h"
#include "tests/platform/adodb/SixColumnFixture.h"
#include "tests/support/RaisedError.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <string_view>

namespace adodb::suite {
namespace {

constexpr int kRows = 600;  // enough for the provider's whole groups of 64, nine of them, and a part of one

class FoxProCellRowsTest : public SixColumnFixture {
protected:
    CellRows EmptyRows(const QString& table)
    {
        const auto rs = OpenSet(table);
        std::vector<ColumnInfo> columns;
        for (int i = 0; i < rs->Fields().Count(); ++i)
            columns.push_back(rs->Fields()[i].Column());
        return CellRows(std::move(columns));
    }

    void Insert(const CellRows& rows)
    {
        BatchWriter writer(*m_cn->Session(), rows.Columns(), UpdateCriteriaEnum::Key, QString());
        writer.Insert(rows);
    }
};

// The values of row i, handed to set(name, value, asText): texts ASCII and not, blank, padded,
// empty and Null, numbers, dates, logicals and memos; a few rows leave a field unset, so that
// rows of other shapes fall among the groups.
template <typename Set>
void Values(int i, Set&& set)
{
    set("id", sys::Variant(i), false);
    if (i != 70 && i != 71 && i != 130) {
        const sys::Variant codes[] = {QStringLiteral("C%1").arg(i), QStringLiteral("Zo\u00eb"), QString(),
                                      QStringLiteral("ab  "), sys::Variant::null()};
        set("code", codes[i % 5], i % 2 == 0);
    }
    set("n", i % 7 == 0 ? sys::Variant::null() : sys::Variant(i % 400 / 4.0 - 3), false);
    if (i != 75)
        set("d", sys::Variant(QDate(1960, 2, 29).addDays(i * 97)), false);
    set("ok", sys::Variant(i % 2 == 0), false);
    set("memo", i % 3 == 0 ? QStringLiteral("m\u00e9mo %1").arg(i) : QStringLiteral("memo"), false);
}

TEST(CellRowsTest, RowsClearedAndFilledAgainHoldTheirOwnTextsAcrossThePagesKept)
{
    // Texts fill several pages, one is longer than a page; the rows are cleared and filled again
    // with other texts, more of them than before, into the pages kept: each row reads its own.
    ColumnInfo memo;
    memo.name = QStringLiteral("memo");
    memo.type = DataTypeEnum::LongVarWChar;
    CellRows rows({memo});
    const auto textOf = [](int round, int i) {
        return i == 5 ? QString(100000, QLatin1Char('L')) + QString::number(round)
                      : QStringLiteral("r%1 text of row %2 ").arg(round).arg(i).repeated(20);
    };
    for (const int count : {400, 900, 300}) {
        SCOPED_TRACE(count);
        rows.Clear();
        for (int i = 0; i < count; ++i) {
            rows.AddRow();
            rows.SetText(0, textOf(count, i));
        }
        ASSERT_EQ(rows.Count(), std::size_t(count));
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(QString::fromUtf8(rows.Row(std::size_t(i))[0].utf8), textOf(count, i)) << i;
    }
}

TEST(CellRowsTest, ATextOfAnyLengthIsKeptAsItsUtf8AndToldPlainAsciiOnlyWhenItIs)
{
    // Every length a text is checked at, eight and four characters at a time, with a character
    // of no ASCII at every place of it or none.
    ColumnInfo memo;
    memo.name = QStringLiteral("memo");
    memo.type = DataTypeEnum::LongVarWChar;
    CellRows rows({memo});
    std::vector<QString> texts;
    for (int length = 0; length <= 24; ++length)
        for (int at = -1; at < length; ++at)
            for (const char16_t other : {u'\u0080', u'\u00e9', u'\u0100', u'\u20ac'}) {
                QString text;
                for (int i = 0; i < length; ++i)
                    text += i == at ? QChar(other) : QChar(u'a' + i);
                texts.push_back(text);
                rows.AddRow();
                rows.SetText(0, text);
            }
    for (std::size_t row = 0; row < texts.size(); ++row) {
        const StoredCell& cell = rows.Row(row)[0];
        const QString& text = texts[row];
        ASSERT_EQ(QByteArray(cell.utf8.data(), qsizetype(cell.utf8.size())), text.toUtf8()) << text.toStdString();
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        ASSERT_EQ(cell.ascii, ascii) << text.toStdString();
    }
}

TEST(CellRowsTest, AUtf8TextIsKeptAsTheSameTextGivenAsCharactersIsAndRefusedAsItIs)
{
    // A fixed-length column of four characters (kept without its trailing blanks, checked
    // against its size) and a long text: texts of one-, two-, three- and four-byte characters,
    // blanks, empty, and texts too long by characters or only by bytes. Bytes the caller keeps
    // are held by the same rules, viewed where they are in a fixed-length column.
    ColumnInfo code;
    code.name = QStringLiteral("code");
    code.type = DataTypeEnum::Char;
    code.fixedLength = true;
    code.definedSize = 4;
    ColumnInfo memo;
    memo.name = QStringLiteral("memo");
    memo.type = DataTypeEnum::LongVarWChar;
    CellRows byChars({code, memo});
    CellRows byBytes({code, memo});
    CellRows byView({code, memo});
    const QString texts[] = {QStringLiteral("ab"),         QStringLiteral("ab  "),     QString(),
                             QStringLiteral("    "),       QStringLiteral("M\u00fcl"), QStringLiteral("\u20ac\u00e9a "),
                             QStringLiteral("\U0001F600b"), QStringLiteral("abcde"),    QStringLiteral("\u00e9\u00e9\u00e9\u00e9"),
                             QStringLiteral("\u00e9\u00e9\u00e9\u00e9\u00e9"), QStringLiteral(" a b  ")};
    for (const QString& text : texts) {
        const QByteArray utf8 = text.toUtf8();
        const bool ascii = utf8.size() == text.size();
        for (const int column : {0, 1}) {
            SCOPED_TRACE(text.toStdString() + " in column " + std::to_string(column));
            byChars.AddRow();
            byBytes.AddRow();
            byView.AddRow();
            const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
            const std::int32_t refused = testsupport::errorNumberRaisedBy([&] { byChars.SetText(column, text); });
            EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { byBytes.SetUtf8Text(column, bytes, ascii); }), refused);
            EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { byView.SetUtf8TextKept(column, bytes, ascii); }), refused);
            const StoredCell& expected = byChars.Row(byChars.Count() - 1)[std::size_t(column)];
            for (const CellRows* rows : {&byBytes, &byView}) {
                const StoredCell& kept = rows->Row(rows->Count() - 1)[std::size_t(column)];
                EXPECT_EQ(kept.kind, expected.kind);
                EXPECT_EQ(kept.utf8, expected.utf8);
                EXPECT_EQ(kept.ascii, expected.ascii);
                EXPECT_EQ(kept.padded, expected.padded);
                EXPECT_EQ(kept.padWidth, expected.padWidth);
            }
            const StoredCell& viewed = byView.Row(byView.Count() - 1)[std::size_t(column)];
            if (column == 0 && !viewed.utf8.empty()) {
                EXPECT_EQ(viewed.utf8.data(), utf8.data());  // not a copy
            }
        }
    }
}

TEST(CellRowsTest, RowsWithinTheRoomReservedStayWhereTheFirstRowWasAfterClearToo)
{
    // A part's rows fill the room taken once; the next part, after Clear, fills the same room.
    ColumnInfo name;
    name.name = QStringLiteral("name");
    name.type = DataTypeEnum::VarWChar;
    ColumnInfo count;
    count.name = QStringLiteral("count");
    count.type = DataTypeEnum::Integer;
    CellRows rows({name, count});
    rows.Reserve(5000);
    rows.AddRow();
    const StoredCell* const first = rows.Row(0).data();
    for (int part = 0; part < 2; ++part) {
        SCOPED_TRACE(part);
        for (int i = int(rows.Count()); i < 5000; ++i) {
            rows.AddRow();
            rows.SetText(0, QStringLiteral("n%1").arg(i));
        }
        EXPECT_EQ(rows.Row(0).data(), first);
        EXPECT_EQ(QString::fromUtf8(rows.Row(4999)[0].utf8), QStringLiteral("n4999"));
        rows.Clear();
        rows.AddRow();
        EXPECT_EQ(rows.Row(0).data(), first);
    }
}

TEST(CellRowsTest, ARowOpenedForAColumnItLacksRaisesAsASetOfTheColumnWouldAndNoneBegunToo)
{
    std::vector<ColumnInfo> columns(2);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columns[c].name = QStringLiteral("c%1").arg(c);
        columns[c].type = DataTypeEnum::Char;
        columns[c].definedSize = 4;
        columns[c].fixedLength = true;
    }
    CellRows rows(std::move(columns));
    const auto open = [&rows](int columns) { CellRows::OpenRow row(rows, columns); };
    const std::int32_t lacking = testsupport::errorNumberRaisedBy([&] { rows.SetText(0, QStringLiteral("ab")); });
    ASSERT_NE(lacking, 0);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { open(1); }), lacking);
    rows.AddRow();
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rows.SetText(2, QStringLiteral("ab")); }), lacking);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { open(3); }), lacking);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { open(2); }), 0);
}

TEST(CellRowsTest, ARowBegunWhereRowsWereClearedOrWithdrawnHoldsCellsAsNewAsAFreshCell)
{
    std::vector<ColumnInfo> columns(4);
    const DataTypeEnum types[] = {DataTypeEnum::VarWChar, DataTypeEnum::Integer, DataTypeEnum::Double,
                                  DataTypeEnum::DBDate};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        columns[c].name = QStringLiteral("c%1").arg(c);
        columns[c].type = types[c];
    }
    CellRows rows(std::move(columns));
    const auto fill = [&rows] {
        rows.AddRow();
        rows.SetText(0, QStringLiteral("some text"));
        rows.SetValue(1, sys::Variant(std::int64_t(-7)));
        rows.SetNumber(2, 2.5);
        rows.SetDay(3, 11016);
    };
    const auto expectFresh = [](std::span<const StoredCell> row) {
        const StoredCell fresh;
        for (const StoredCell& cell : row) {
            EXPECT_EQ(cell.kind, fresh.kind);
            EXPECT_EQ(cell.padded, fresh.padded);
            EXPECT_EQ(cell.padWidth, fresh.padWidth);
            EXPECT_EQ(cell.word, fresh.word);
            EXPECT_EQ(cell.real, fresh.real);
            EXPECT_EQ(cell.utf8.data(), fresh.utf8.data());
            EXPECT_EQ(cell.utf8.size(), fresh.utf8.size());
            EXPECT_EQ(cell.ascii, fresh.ascii);
            EXPECT_EQ(cell.other, fresh.other);
        }
    };
    fill();
    fill();
    rows.CancelRow();
    rows.AddRow();
    expectFresh(rows.Row(1));
    rows.Clear();
    rows.AddRow();
    expectFresh(rows.Row(0));
}

TEST_F(FoxProCellRowsTest, RowsHeldAsCellsAreStoredAsTheSameRowsWrittenThroughASet)
{
    Create(QStringLiteral("cells"));
    Create(QStringLiteral("fields"));
    CellRows rows = EmptyRows(QStringLiteral("cells"));
    auto rs = OpenSet(QStringLiteral("fields"));
    // Written in parts by one writer, as an import writes a large file: a part of too few rows to
    // pay for a statement of a group goes a row a statement, a small one in small groups, a large
    // one in the provider's groups, and every part after that too.
    BatchWriter writer(*m_cn->Session(), rows.Columns(), UpdateCriteriaEnum::Key, QString());
    int i = 0;
    for (const int part : {5, 40, kRows, 20}) {
        rows.Clear();
        for (const int end = i + part; i < end;) {
            ++i;
            rows.AddRow();
            rs->AddNew();
            Values(i, [&](const char* name, const sys::Variant& value, bool asText) {
                const int column = ColumnIndexOf(rows.Columns(), QLatin1String(name));
                Field& field = rs->Fields()[QLatin1String(name)];
                if (asText && !value.isNull()) {
                    rows.SetText(column, value.toString());
                    field.SetText(value.toString());
                } else {
                    rows.SetValue(column, value);
                    field.SetValue(value);
                }
            });
        }
        writer.Insert(rows);
    }
    rs->UpdateBatch();
    const QStringList stored = Stored(QStringLiteral("cells"));
    EXPECT_EQ(stored.size(), i);
    EXPECT_EQ(stored, Stored(QStringLiteral("fields")));
}

TEST_F(FoxProCellRowsTest, AWriteOfFewRowsGroupsFewAndEveryWriteAfterAWholeGroupTheProvidersWhole)
{
    // A statement of a group pays for its preparation over eight groups written: 5 rows go a row
    // a statement, 40 four a statement; 600 take the provider's 64, which every later write
    // takes too (its statement ready), each size of group its own statement.
    m_cn->Execute(QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, code C(5), n N(5,2), d D, ok L, memo M)"),
                  nullptr, 128);
    CellRows rows = EmptyRows(QStringLiteral("t"));
    CountingSession session(*m_cn->Session());
    BatchWriter writer(session, rows.Columns(), UpdateCriteriaEnum::Key, QString());
    int id = 0;
    for (const int part : {5, 40, 600, 20}) {
        rows.Clear();
        for (int i = 0; i < part; ++i) {
            rows.AddRow();
            rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("id")), ++id);
            rows.SetUtf8Text(ColumnIndexOf(rows.Columns(), QStringLiteral("code")), "abc", true);
            rows.SetNumber(ColumnIndexOf(rows.Columns(), QStringLiteral("n")), 1.5);
            rows.SetDay(ColumnIndexOf(rows.Columns(), QStringLiteral("d")), 11016 + id);
            rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("ok")), id % 2 == 0);
            rows.SetText(ColumnIndexOf(rows.Columns(), QStringLiteral("memo")), QStringLiteral("memo %1").arg(id));
        }
        writer.Insert(rows);
    }
    EXPECT_EQ(session.writes, 5 + 40 / 4 + 600 / 64 + 600 % 64 + 20);
    const QStringList stored = Stored(QStringLiteral("t"));
    ASSERT_EQ(stored.size(), id);
    EXPECT_EQ(stored.back(), QStringLiteral("665|text:'abc'|1.5|'2001-12-25'|0|'memo 665'"));
}

TEST_F(FoxProCellRowsTest, ADayIsStoredAsTheDateItCountsToAndHeldAsItsMidnightSetAsAValue)
{
    Create(QStringLiteral("bydays"));
    Create(QStringLiteral("byvalues"));
    CellRows byDay = EmptyRows(QStringLiteral("bydays"));
    CellRows byValue = EmptyRows(QStringLiteral("byvalues"));
    // The first and last days a date column holds, both sides of the epoch, and February's end
    // in leap years and in years a century makes common.
    const struct {
        std::int64_t day;
        const char* text;
    } days[] = {
        {-719162, "0001-01-01"}, {-25567, "1900-01-01"}, {-25508, "1900-03-01"},
        {-1, "1969-12-31"},      {0, "1970-01-01"},      {11016, "2000-02-29"},
        {12477, "2004-02-29"},   {47541, "2100-03-01"},  {2932896, "9999-12-31"},
    };
    QStringList expected;
    int id = 0;
    for (const auto& d : days) {
        SCOPED_TRACE(d.text);
        expected << QStringLiteral("'%1'").arg(QLatin1String(d.text));
        byDay.AddRow();
        byValue.AddRow();
        byDay.SetValue(ColumnIndexOf(byDay.Columns(), QStringLiteral("id")), ++id);
        byValue.SetValue(ColumnIndexOf(byValue.Columns(), QStringLiteral("id")), id);
        const QDateTime midnight(QDate::fromString(QLatin1String(d.text), Qt::ISODate), QTime(0, 0), Qt::UTC);
        // A date column takes the day; the others raise as they raise for the date.
        for (const char* name : {"d", "code", "n", "ok"}) {
            SCOPED_TRACE(name);
            const int column = ColumnIndexOf(byDay.Columns(), QLatin1String(name));
            const auto held = testsupport::errorRaisedBy([&] { byDay.SetDay(column, d.day); });
            const auto set = testsupport::errorRaisedBy([&] { byValue.SetValue(column, sys::Variant(midnight)); });
            ASSERT_EQ(held.has_value(), set.has_value());
            if (held) {
                EXPECT_EQ(held->number(), set->number());
            }
            const StoredCell& a = byDay.Row(byDay.Count() - 1)[std::size_t(column)];
            const StoredCell& b = byValue.Row(byValue.Count() - 1)[std::size_t(column)];
            EXPECT_TRUE(StoredCell::SameValue(a, b));
            EXPECT_EQ(a.ToVariant(), b.ToVariant());
        }
    }
    Insert(byDay);
    Insert(byValue);
    // The dates as the store keeps them, each the text of its day.
    const auto storedDates = [this](const QString& table) {
        QStringList dates;
        for (const QString& row : Stored(table))
            dates << row.split(u'|').value(3);
        return dates.join(u' ').toStdString();
    };
    EXPECT_EQ(storedDates(QStringLiteral("bydays")), expected.join(u' ').toStdString());
    EXPECT_EQ(storedDates(QStringLiteral("byvalues")), expected.join(u' ').toStdString());
}

TEST_F(FoxProCellRowsTest, ADayWrittenAfterOtherValuesOfItsColumnIsStoredAsItsOwnDate)
{
    // Rows of one shape, each its own run of the one statement: the date column takes a day, a
    // Null, a day, a date with a time of day (a cell bound aside), a day, a date set as a value
    // and a day again; each row's date is its own.
    Create(QStringLiteral("days"));
    CellRows rows = EmptyRows(QStringLiteral("days"));
    const int d = ColumnIndexOf(rows.Columns(), QStringLiteral("d"));
    const std::vector<std::function<void()>> dates = {
        [&] { rows.SetDay(d, 11016); },
        [&] { rows.SetValue(d, sys::Variant::null()); },
        [&] { rows.SetDay(d, 12477); },
        [&] { rows.SetValue(d, sys::Variant(QDateTime(QDate(2001, 5, 6), QTime(10, 30), Qt::UTC))); },
        [&] { rows.SetDay(d, 47541); },
        [&] { rows.SetValue(d, sys::Variant(QDate(2002, 7, 8))); },
        [&] { rows.SetDay(d, -1); },
    };
    int id = 0;
    for (const auto& setDate : dates) {
        rows.AddRow();
        rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("id")), ++id);
        for (const char* name : {"code", "n", "ok", "memo"})
            rows.SetValue(ColumnIndexOf(rows.Columns(), QLatin1String(name)), sys::Variant::null());
        setDate();
    }
    Insert(rows);
    QStringList stored;
    for (const QString& row : Stored(QStringLiteral("days")))
        stored << row.split(u'|').value(3);
    EXPECT_EQ(stored.join(u' ').toStdString(),
              "'2000-02-29' NULL '2004-02-29' '2001-05-06' '2100-03-01' '2002-07-08' '1969-12-31'");
}

TEST_F(FoxProCellRowsTest, AValueIsRefusedAsAFieldWriteRefusesItAndAWithdrawnRowIsNotWritten)
{
    Create(QStringLiteral("t"));
    CellRows rows = EmptyRows(QStringLiteral("t"));
    auto rs = OpenSet(QStringLiteral("t"));
    rs->AddNew();
    const struct {
        const char* name;
        const char* column;
        sys::Variant value;
        bool asText;
    } cases[] = {
        {"a text longer than its column", "code", QStringLiteral("abcdef"), true},
        {"six characters, one of them beyond ASCII", "code", QStringLiteral("Zo\u00ebabc"), false},
        {"a number too large", "n", sys::Variant(1000.0), false},
        {"a text where a number goes", "n", QStringLiteral("many"), false},
        {"a text where a date goes", "d", QStringLiteral("soon"), false},
    };
    rows.AddRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int column = ColumnIndexOf(rows.Columns(), QLatin1String(c.column));
        Field& field = rs->Fields()[QLatin1String(c.column)];
        const auto held = testsupport::errorRaisedBy([&] {
            c.asText ? rows.SetText(column, c.value.toString()) : rows.SetValue(column, c.value);
        });
        const auto written = testsupport::errorRaisedBy(
            [&] { c.asText ? field.SetText(c.value.toString()) : field.SetValue(c.value); });
        ASSERT_TRUE(held && written);
        EXPECT_EQ(held->number(), written->number());
    }
    // Trailing blanks are no part of a fixed-length text's length.
    rows.SetText(ColumnIndexOf(rows.Columns(), QStringLiteral("code")), QStringLiteral("abcde   "));
    rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("id")), 1);
    rows.AddRow();
    rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("id")), 2);
    rows.CancelRow();
    rows.AddRow();
    rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("id")), 3);
    EXPECT_EQ(rows.Count(), 2u);
    EXPECT_EQ(testsupport::errorNumberRaisedBy(
                  [&] { rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("none")), 1); }),
              errors::ItemNotFound);
    Insert(rows);
    EXPECT_EQ(Stored(QStringLiteral("t")),
              (QStringList{"1|text:'abcde'|NULL|NULL|NULL|NULL", "3|null:NULL|NULL|NULL|NULL|NULL"}));
}

// The fast path's own write of a plain decimal rounds it and holds it to its column's range by
// the column's one rule, refusing past the range as a field write of its text refuses it.
TEST_F(FoxProCellRowsTest, APlainDecimalIsRefusedPastItsColumnsRangeAsAFieldWriteRefusesIt)
{
    m_cn->Execute(QStringLiteral("CREATE TABLE nums (id I PRIMARY KEY, i I, y Y, n N(7,2), w N(19,0), f F(18,0))"),
                  nullptr, 128);
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(CursorLocationEnum::UseClient);
    rs->SetLockType(LockTypeEnum::BatchOptimistic);
    rs->Open(QStringLiteral("SELECT * FROM nums"), m_cn);
    std::vector<ColumnInfo> columns;
    for (int i = 0; i < rs->Fields().Count(); ++i)
        columns.push_back(rs->Fields()[i].Column());
    CellRows rows(std::move(columns));
    const struct {
        const char* column;
        std::uint64_t digits;
        int scale;
        bool refused;
    } cases[] = {
        {"i", 2147483647, 0, false},          {"i", 2147483648, 0, true},
        {"i", 21474836475, 1, true},          {"n", 999999, 2, false},
        {"n", 9999995, 3, true},              {"n", 10000, 0, true},
        {"y", 922337203685477, 0, false},     {"y", 922337203685478, 0, true},
        {"w", 999999999999999, 0, false},     {"f", 999999999999999, 0, false},
        {"y", 123456789012345, 4, false},     {"n", 12345, 4, false},
    };
    int id = 0;
    for (const auto& c : cases) {
        const QString text = sys::DecimalNumber::OfDigits(c.digits, c.scale).Text();
        SCOPED_TRACE(std::string(c.column) + " " + text.toStdString());
        const int column = ColumnIndexOf(rows.Columns(), QLatin1String(c.column));
        rows.AddRow();
        rows.SetValue(ColumnIndexOf(rows.Columns(), QStringLiteral("id")), ++id);
        rs->AddNew();
        const auto held = testsupport::errorRaisedBy([&] { rows.SetDecimal(column, {c.digits, c.scale}); });
        const auto written = testsupport::errorRaisedBy([&] { rs->Fields()[QLatin1String(c.column)].SetValue(text); });
        EXPECT_EQ(held.has_value(), c.refused);
        ASSERT_EQ(held.has_value(), written.has_value());
        if (held) {
            EXPECT_EQ(held->number(), written->number());
            EXPECT_EQ(held->description(), written->description());
            rows.CancelRow();
        } else {
            EXPECT_EQ(rows.Row(rows.Count() - 1)[std::size_t(column)].ToVariant(),
                      rs->Fields()[QLatin1String(c.column)].Value());
        }
        rs->CancelUpdate();
    }
    Insert(rows);
}

TEST_F(FoxProCellRowsTest, ARowLeavingAColumnUnsetWhereRowsWereClearedOrWithdrawnTakesTheColumnsDefault)
{
    // The second part's rows fill the room the first part's rows, every column set, left; a few
    // leave a column of a default unset, among them one begun where a row was withdrawn and one
    // whose text was too long.
    m_cn->Execute(
        QStringLiteral("CREATE TABLE t (id I PRIMARY KEY, code C(5) DEFAULT 'dft', n N(5,2), d D, ok L, memo M)"),
        nullptr, 128);
    CellRows rows = EmptyRows(QStringLiteral("t"));
    const auto column = [&rows](const char* name) { return ColumnIndexOf(rows.Columns(), QLatin1String(name)); };
    const auto fill = [&](int id, bool withCode) {
        rows.AddRow();
        rows.SetValue(column("id"), id);
        if (withCode)
            rows.SetUtf8Text(column("code"), "abc", true);
        rows.SetNumber(column("n"), 1.5);
        rows.SetDay(column("d"), 11016);
        rows.SetValue(column("ok"), true);
        rows.SetText(column("memo"), QStringLiteral("memo"));
    };
    for (int i = 1; i <= kRows; ++i)
        fill(i, true);
    EXPECT_TRUE(rows.SetEveryColumn());
    Insert(rows);
    rows.Clear();
    for (int i = kRows + 1; i <= 2 * kRows; ++i) {
        fill(i, i != kRows + 10);
        if (i == kRows + 20) {
            fill(0, true);
            rows.CancelRow();
        }
        if (i == kRows + 30) {
            rows.AddRow();
            rows.SetValue(column("id"), -i);
            EXPECT_TRUE(testsupport::errorRaisedBy([&] { rows.SetUtf8TextKept(column("code"), "abcdef", true); }));
        }
    }
    EXPECT_FALSE(rows.SetEveryColumn());
    Insert(rows);
    const QStringList stored = Stored(QStringLiteral("t"));
    EXPECT_EQ(stored.size(), 2 * kRows + 1);
    EXPECT_EQ(stored.filter(QStringLiteral("'dft'")),
              (QStringList{QStringLiteral("%1|text:'dft'|NULL|NULL|NULL|NULL").arg(-(kRows + 30)),
                           QStringLiteral("%1|text:'dft'|1.5|'2000-02-29'|1|'memo'").arg(kRows + 10)}));
}

TEST_F(FoxProCellRowsTest, ARowAtFaultAmongHeldRowsRaisesWhatItRaisesAloneAndNothingIsStored)
{
    Create(QStringLiteral("t"));
    m_cn->Execute(QStringLiteral("INSERT INTO t (id, code) VALUES (1000, 'kept')"), nullptr, 128);
    CellRows rows = EmptyRows(QStringLiteral("t"));
    for (int i = 1; i <= kRows; ++i) {
        rows.AddRow();
        Values(i, [&](const char* name, const sys::Variant& value, bool) {
            rows.SetValue(ColumnIndexOf(rows.Columns(), QLatin1String(name)),
                          name == std::string_view("id") && i == 100 ? 10 : value);
        });
    }
    const auto error = testsupport::errorRaisedBy([&] { Insert(rows); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), errors::IntegrityViolation);
    EXPECT_TRUE(error->description().contains(QStringLiteral("UNIQUE"))) << error->description().toStdString();
    EXPECT_EQ(Stored(QStringLiteral("t")).size(), 1);
}

}  // namespace
}  // namespace adodb::suite
