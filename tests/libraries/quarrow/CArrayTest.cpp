/*
 * Tests quarrow::CArray, a table of string cells addressed by a row and by a column given either
 * as a number or as an alias, sized by a column bound and a row bound. Writes go through
 * ArAddItem. Reads go through AtIndex, ArFind and GetFieldArray, which all resolve a column the
 * same way, so the one aliased helper table serves several tests. Out-of-range access returns
 * quietly, raises error 9 or shows a message box, and each test pins down which of these happens.
 * Raised errors are caught with the testsupport helpers, and ScriptedUi records the boxes.
 */
#include "libraries/Quarrow/CArray.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

using quarrow::CArray;

namespace {
// Every raised description in these tests starts with this line, followed by the detail for the
// call that failed.
const QString Sub = QStringLiteral("Subscript out of range\r\n");

// A table of column bound 2 and three data rows, columns named code, desc and extra.
CArray codeTable()
{
    CArray table;
    // ArRedim takes the column bound first and the row bound second. Here that gives columns 0 to
    // 2 and rows 0 to 3; row 3 sits at the bound, never takes a write and reads empty.
    table.ArRedim(2, 3);
    // The blanks around Code are trimmed and matching ignores case, so later lookups use "code".
    table.SetAlias(QStringLiteral(" Code ,desc,extra"));
    // Rows 1 and 2 hold "b2" and " B2 ", which are equal once case and blanks are ignored, so
    // ArFind's first-match rule can be seen.
    const QStringList rows[] = {{"A1", "Alpha", "x"}, {"b2", "Beta", "y"}, {" B2 ", "Second beta", "z"}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            table.ArAddItem(static_cast<std::int16_t>(c), r, rows[r].at(c));
    }
    return table;
}

}  // namespace

TEST(CArrayTest, ANewTableHasTwoEmptyColumnsAndNoDataRow)
{
    CArray table;
    // A new table has column bound 1 and row bound 0; its first column's alias reads "0" and the
    // second is empty.
    EXPECT_EQ(table.ArCols(), 1);
    EXPECT_EQ(table.ArRows(), 0);
    EXPECT_EQ(table.AliasFldsStr(), QStringLiteral("0,"));
    // Row 0 is the row bound and writes only go below it, so nothing is stored.
    EXPECT_FALSE(table.ArAddItem(0, 0, QStringLiteral("x")));
    // GetFieldArray returns row bound plus one elements, here a single empty one.
    EXPECT_EQ(table.GetFieldArray(QStringLiteral("0")), QStringList{QString()});
}

TEST(CArrayTest, AddItemWritesOnlyBelowTheRowBound)
{
    struct Case {
        const char* name;
        std::int16_t col;
        std::int32_t row;
        bool stored;
        bool raises;
    };
    // The row is checked before the column. At row 2, the bound, even column 4 is refused with
    // false. Below the bound, column 4 or row -1 raises error 9, while a negative column is
    // refused quietly.
    const Case cases[] = {
        {"last column, last data row", 3, 1, true, false},
        {"row at the bound", 0, 2, false, false},
        {"negative column", -1, 0, false, false},
        {"column past the bound", 4, 0, false, true},
        {"negative row", 0, -1, false, true},
        {"column past the bound at the row bound", 4, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CArray table;
        table.ArRedim(3, 2);
        if (c.raises) {
            // errorNumberRaisedBy runs the call and returns the number of the error it raised.
            EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { table.ArAddItem(c.col, c.row, QStringLiteral("t")); }), 9);
            continue;
        }
        EXPECT_EQ(table.ArAddItem(c.col, c.row, QStringLiteral("t")), c.stored);
        if (c.stored) {
            // A stored cell reads back by its column number given as text.
            EXPECT_EQ(table.AtIndex(QString::number(c.col), c.row), QStringLiteral("t"));
        }
    }
}

TEST(CArrayTest, SetAliasNamesColumnsTrimmedAndRefusesTooManyNames)
{
    CArray table;
    table.ArRedim(3, 1);
    table.SetAlias(QStringLiteral(" a , b"));
    // The table has four columns (bound 3) but only two names. The names are trimmed, the
    // remaining two stay empty, and all four are joined with commas.
    EXPECT_EQ(table.AliasFldsStr(), QStringLiteral("a,b,,"));

    // Five names for four columns raise error 9 and, as the check below shows, leave the names as
    // they were.
    const com::ComError error = testsupport::requiredErrorRaisedBy([&] { table.SetAlias(QStringLiteral("1,2,3,4,5")); });
    EXPECT_EQ(error.number(), 9);
    EXPECT_EQ(error.source(), QStringLiteral("CArray"));
    EXPECT_EQ(error.description(), Sub + QStringLiteral("Alias is out of range."));
    EXPECT_EQ(table.AliasFldsStr(), QStringLiteral("a,b,,"));

    // An empty string clears every name.
    table.SetAlias(QString());
    EXPECT_EQ(table.AliasFldsStr(), QStringLiteral(",,,"));
    // ArRedim keeps the names.
    table.SetAlias(QStringLiteral("k,v"));
    // Even when the column bound drops to 1, AliasFldsStr still lists the four earlier entries.
    table.ArRedim(1, 4);
    EXPECT_EQ(table.AliasFldsStr(), QStringLiteral("k,v,,"));
}

TEST(CArrayTest, ColumnsAnswerToNumbersAndAliases)
{
    CArray table;
    table.ArRedim(3, 1);
    // Column 0 is named "1", column 1 is named "Name", and columns 2 and 3 have empty names.
    table.SetAlias(QStringLiteral("1,Name,,"));
    for (std::int16_t c = 0; c <= 3; ++c)
        table.ArAddItem(c, 0, QStringLiteral("c%1").arg(c));
    struct Case {
        const char* column;
        const char* expected;
    };
    // Text that reads as a number is a column index, rounded to the nearest column with halves
    // going to the even one, so 1.5 and 2.5 both give column 2. Other text is matched against the
    // aliases without regard to case or surrounding blanks.
    const Case cases[] = {
        {"name", "c1"},    {"  NAME ", "c1"}, {"0", "c0"},   {"1", "c1"},  // "1" is column 1, not the alias
        {" 3 ", "c3"},     {"1.5", "c2"},     {"2.5", "c2"},  {"0.4", "c0"},  // halves go to the even column
        {"", "c2"},  // the first column with an empty alias
    };
    ui::ScriptedUi scripted;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(table.AtIndex(QString::fromUtf8(c.column), 0), QString::fromUtf8(c.expected));
    }
    // None of these lookups shows a message box.
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST(CArrayTest, AtIndexShowsItsMessageAndReadsEmptyForAMissingCell)
{
    const CArray table = codeTable();
    // Each case reads empty and shows one box instead of raising: an unknown alias, column 5 past
    // bound 2, row 4 past bound 3, and row -1.
    const std::pair<const char*, std::int32_t> cases[] = {{"nosuch", 0}, {"5", 0}, {"code", 4}, {"code", -1}};
    for (const auto& [column, row] : cases) {
        SCOPED_TRACE(column);
        ui::ScriptedUi scripted;
        EXPECT_EQ(table.AtIndex(QString::fromUtf8(column), row), QString());
        ASSERT_EQ(scripted.boxes().size(), 1u);
        const ui::RecordedBox& box = scripted.boxes().front();
        EXPECT_EQ(box.prompt, QStringLiteral("Err# 9 - Subscript out of range\r\nModule: CArray\r\nProcedure: AtIndex"));
        EXPECT_EQ(box.title, QStringLiteral("CArray"));
        EXPECT_EQ(box.icon, ui::MsgBox::Exclamation);
        EXPECT_EQ(box.buttons, ui::MsgBox::OKOnly);
    }
    // The empty row at the bound exists and reads empty without a message.
    ui::ScriptedUi scripted;
    EXPECT_EQ(table.AtIndex(QStringLiteral("code"), 3), QString());
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST(CArrayTest, ArFindMatchesTheFirstRowWithoutCaseOrBlanks)
{
    const CArray table = codeTable();
    struct Case {
        const char* searchCol;
        const char* text;
        const char* retCol;
        std::int32_t row;
        const char* found;
    };
    // ArFind returns the return column's value from the first row whose search column matches the
    // text, ignoring case and surrounding blanks, and sets row to that row or to -1. The return
    // column can be given by number, as "2" is. A search column of -1 finds nothing without
    // raising.
    const Case cases[] = {
        {"code", "b2", "desc", 1, "Beta"},  // " B2 " on row 2 matches too; the first wins
        {"CODE", "  a1 ", "2", 0, "x"},
        {"desc", "second BETA", "code", 2, " B2 "},
        {"code", "zz", "desc", -1, ""},
        {"nosuch", "A1", "desc", -1, ""},  // an unknown search alias finds nothing, quietly
        {"-1", "A1", "desc", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Row starts at 99 so that each case shows it was written.
        std::int32_t row = 99;
        EXPECT_EQ(table.ArFind(QString::fromUtf8(c.searchCol), QString::fromUtf8(c.text), QString::fromUtf8(c.retCol), row),
                  QString::fromUtf8(c.found));
        EXPECT_EQ(row, c.row);
    }

    CArray empty;
    std::int32_t row = 5;
    // With row bound 0 there is no data row, so even an empty text matches nothing and row becomes
    // -1.
    EXPECT_EQ(empty.ArFind(QStringLiteral("0"), QString(), QStringLiteral("1"), row), QString());
    EXPECT_EQ(row, -1);
}

TEST(CArrayTest, ArFindRaisesForColumnsOutOfRange)
{
    const CArray table = codeTable();
    std::int32_t row = 0;
    // An unknown return alias raises, unlike an unknown search alias, which finds nothing quietly.
    const com::ComError badReturn = testsupport::requiredErrorRaisedBy([&] { table.ArFind(QStringLiteral("code"), QStringLiteral("A1"), QStringLiteral("nosuch"), row); });
    EXPECT_EQ(badReturn.number(), 9);
    EXPECT_EQ(badReturn.source(), QStringLiteral("CArray"));
    EXPECT_EQ(badReturn.description(), Sub + QStringLiteral("ArFind(): viRetCol is out of range"));
    // A search column given as a number past bound 2 raises, with its own detail text.
    const com::ComError badSearch = testsupport::requiredErrorRaisedBy([&] { table.ArFind(QStringLiteral("3"), QStringLiteral("A1"), QStringLiteral("0"), row); });
    EXPECT_EQ(badSearch.description(), Sub + QStringLiteral("ArFind(): viAtCol is out of range"));
    // Return column 3, also past bound 2, raises too.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { table.ArFind(QStringLiteral("0"), QStringLiteral("A1"), QStringLiteral("3"), row); }), 9);
}

TEST(CArrayTest, FieldArrayAndPreservingResize)
{
    CArray table = codeTable();
    // The result has four elements: the three data rows and the empty row at bound 3.
    EXPECT_EQ(table.GetFieldArray(QStringLiteral("desc")),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Second beta"), QString()}));
    // A column number past the bound raises error 9 here.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { table.GetFieldArray(QStringLiteral("7")); }), 9);

    // ArRedimPreserve sets a new row bound and keeps the cells below it. Bound 2 keeps rows 0 and
    // 1 and adds an empty row 2.
    table.ArRedimPreserve(2);
    EXPECT_EQ(table.GetFieldArray(QStringLiteral("code")), (QStringList{QStringLiteral("A1"), QStringLiteral("b2"), QString()}));
    // Growing to bound 4 keeps Beta on row 1 and makes row 3 writable.
    table.ArRedimPreserve(4);
    EXPECT_EQ(table.AtIndex(QStringLiteral("desc"), 1), QStringLiteral("Beta"));
    EXPECT_EQ(table.AtIndex(QStringLiteral("desc"), 3), QString());
    EXPECT_TRUE(table.ArAddItem(0, 3, QStringLiteral("D4")));

    // An emptied column with no data rows reads as one empty element, whatever the column.
    table.ArRedim(1, 0);
    EXPECT_EQ(table.GetFieldArray(QStringLiteral("9")), QStringList{QString()});
}

TEST(CArrayTest, RowsPastThe16BitRangeAreFoundAndCopied)
{
    // 40000 is past 32767, the largest 16-bit signed value, yet row 39999 must still be found and
    // copied.
    constexpr std::int32_t rows = 40000;
    CArray table;
    table.ArRedim(1, rows);
    for (std::int32_t r = 0; r < rows; ++r)
        table.ArAddItem(0, r, QString::number(r));
    std::int32_t row = 0;
    table.ArFind(QStringLiteral("0"), QStringLiteral("39999"), QStringLiteral("0"), row);
    EXPECT_EQ(row, 39999);
    const QStringList column = table.GetFieldArray(QStringLiteral("0"));
    // The copy has row bound plus one elements, 40001.
    ASSERT_EQ(column.size(), rows + 1);
    EXPECT_EQ(column.at(rows - 1), QStringLiteral("39999"));
}
