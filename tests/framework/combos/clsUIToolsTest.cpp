#include "framework/combos/clsUITools.h"

#include "tests/framework/FabricatedSet.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace framework {
namespace {

using testing::FabricatedSet;
using testing::Lines;
using testing::TrapRecorder;

const sys::Variant Null = sys::Variant::null();

// A value as a C(12) column gives it back.
QString C12(const char* value)
{
    // Pads to twelve without trimming, so " 7 " keeps its blanks and gains nine more.
    return QString::fromLatin1(value).leftJustified(12);
}

// Three people: id, last and first name, with blanks around some values and one Null.
adodb::RecordsetPtr People()
{
    // The second row has a Null first name and the third a Null id, so each filler's handling of
    // Null shows.
    return FabricatedSet({"id", "last", "first"}, 12,
                         {{" 7 ", "Smith ", "Ann"}, {"8", " O'Neil", Null}, {Null, "Ng", "Bo"}});
}

TEST(clsUIToolsFillTest, FillInArrayComboKeepsLinesAndIdsAligned)
{
    // Lines are trimmed while ids stay padded, and a Null id becomes empty. An empty set leaves
    // only No Records with one empty id, even in a full combo.
    const struct {
        const char* name;
        adodb::RecordsetPtr set;
        bool fullCombo;
        QString firstLine;
        QStringList lines;
        QStringList ids;
    } cases[] = {
        {"first line before the rows", People(), false, "<Select>",
         {"<Select>", "Smith", "O'Neil", "Ng"}, {"", C12(" 7 "), C12("8"), ""}},
        {"full combo has a line per row", People(), true, "<Select>",
         {"Smith", "O'Neil", "Ng"}, {C12(" 7 "), C12("8"), ""}},
        {"no rows: No Records only", FabricatedSet({"id", "last", "first"}, 12, {}), false, "<Select>",
         {"No Records"}, {""}},
        {"no rows in a full combo", FabricatedSet({"id", "last", "first"}, 12, {}), true, "",
         {"No Records"}, {""}},
    };
    const clsUITools tools;
    for (const auto& c : cases) {
        QComboBox cbo;
        // Stale line and ids show that a fill replaces what was there.
        cbo.addItem("old line");
        QStringList ids{"old", "older"};
        tools.FillInArrayCombo(*c.set, cbo, ids, "last", "id", c.fullCombo, c.firstLine);
        EXPECT_EQ(Lines(cbo), c.lines) << c.name;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(clsUIToolsFillTest, KeepPositionStartsAtTheCurrentRow)
{
    const clsUITools tools;
    const auto set = People();
    set->MoveNext();
    QComboBox cbo;
    QStringList ids;
    // The last argument keeps the set's position, so the fill starts at the second row and ends at
    // the end of the set.
    tools.FillInArrayCombo(*set, cbo, ids, "last", "id", true, {}, true);
    EXPECT_EQ(Lines(cbo), (QStringList{"O'Neil", "Ng"}));
    tools.FillInArrayCombo(*set, cbo, ids, "last", "id", true, {}, false);  // at its end: starts again
    EXPECT_EQ(Lines(cbo), (QStringList{"Smith", "O'Neil", "Ng"}));
}

TEST(clsUIToolsFillTest, EachFillerMakesItsOwnLinesAndIds)
{
    const clsUITools tools;
    const struct {
        const char* name;
        std::function<void(adodb::Recordset&, QComboBox&, QComboBox&, QStringList&)> fill;
        QStringList lines;
        QStringList ids;  // empty for a filler without an id array
    } cases[] = {
        {"NameInArrayCombo",
         [&](auto& rs, auto& cbo, auto&, auto& ids) { tools.NameInArrayCombo(rs, cbo, ids, "last", "first", "id"); },
         {"", "Smith, Ann", "O'Neil, ", "Ng, Bo"},
         {"", "7", "8", ""}},
        {"NameInComboOnly full",
         [&](auto& rs, auto& cbo, auto&, auto&) { tools.NameInComboOnly(rs, cbo, "last", "first", true); },
         {"Smith, Ann", "O'Neil, ", "Ng, Bo"},
         {}},
        {"FillInArrayOnly",
         [&](auto& rs, auto&, auto&, auto& ids) { tools.FillInArrayOnly(rs, ids, "id"); },
         {},
         {"", C12(" 7 "), C12("8"), ""}},
        {"FillInArrayOnly full",
         [&](auto& rs, auto&, auto&, auto& ids) { tools.FillInArrayOnly(rs, ids, "id", true); },
         {},
         {C12(" 7 "), C12("8"), ""}},
        {"MoreInArrayCombo",
         [&](auto& rs, auto& cbo, auto&, auto& ids) {
             // Columns come from a comma list and their padded values are joined by the separator.
             // A Null first name gives an empty part, so that line begins with the separator.
             tools.MoreInArrayCombo(rs, cbo, ids, "first, last", "id", " / ", false, "<Pick>");
         },
         {"<Pick>", C12("Ann") + " / " + C12("Smith"), " / " + C12(" O'Neil"), C12("Bo") + " / " + C12("Ng")},
         {"", "7", "8", ""}},
    };
    for (const auto& c : cases) {
        const auto set = People();
        QComboBox cbo, unused;
        QStringList ids;
        c.fill(*set, cbo, unused, ids);
        EXPECT_EQ(Lines(cbo), c.lines) << c.name;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(clsUIToolsFillTest, MultiArrayComboFillsEveryComboBoxAlike)
{
    const clsUITools tools;
    QComboBox first, second;
    second.addItem("stale");
    QStringList ids;
    // Each box gets the same lines, the stale line is removed, and one id list serves them all.
    tools.FillInMultiArrayCombo(*People(), {&first, &second}, ids, "last", "id");
    const QStringList lines{"", "Smith", "O'Neil", "Ng"};
    EXPECT_EQ(Lines(first), lines);
    EXPECT_EQ(Lines(second), lines);
    EXPECT_EQ(ids, (QStringList{"", "7", "8", ""}));

    tools.FillInMultiArrayCombo(*FabricatedSet({"id", "last"}, 4, {}), {&first, &second}, ids, "last", "id");
    EXPECT_EQ(Lines(first), QStringList{"No Records"});
    EXPECT_EQ(Lines(second), QStringList{"No Records"});
    EXPECT_EQ(ids, QStringList{""});
}

TEST(clsUIToolsFillTest, FillInComboOnlyShowsValuesUntrimmedAndRefusesNull)
{
    const clsUITools tools;
    TrapRecorder trap;
    QComboBox cbo;
    // Values keep their padding, and a blank first line comes first because fullCombo is not set.
    tools.FillInComboOnly(*FabricatedSet({"code"}, 4, {{"A"}, {" B"}}), cbo, "code");
    EXPECT_EQ(Lines(cbo), (QStringList{"", "A   ", " B  "}));
    EXPECT_TRUE(trap.failures().empty());

    // A Null stops the fill at its row: lines before it stay, later rows are not added, and one
    // failure is trapped.
    tools.FillInComboOnly(*FabricatedSet({"code"}, 4, {{"A"}, {Null}, {"C"}}), cbo, "code", true);
    EXPECT_EQ(Lines(cbo), QStringList{"A   "});  // as far as it got
    ASSERT_EQ(trap.failures().size(), 1U);
    EXPECT_EQ(trap.failures()[0].number, 94);
    EXPECT_EQ(trap.failures()[0].procedure, "FillInComboOnly");
    EXPECT_EQ(trap.failures()[0].className, "clsUITools");
}

TEST(clsUIToolsFillTest, AMissingFieldGoesToTheTrapWithTheFillersName)
{
    const clsUITools tools;
    TrapRecorder trap;
    QComboBox cbo;
    QStringList ids;
    tools.FillInArrayCombo(*People(), cbo, ids, "nosuch", "id");
    tools.MoreInArrayCombo(*People(), cbo, ids, "last,nosuch", "id", ",");
    ASSERT_EQ(trap.failures().size(), 2U);
    EXPECT_EQ(trap.failures()[0].number, 3265);
    EXPECT_EQ(trap.failures()[0].procedure, "FillInArrayCombo");
    EXPECT_EQ(trap.failures()[1].procedure, "MoreInArrayCombo");
    // Each filler adds its blank first line before failing on the missing column, and the second
    // fill replaces the first one's line.
    EXPECT_EQ(Lines(cbo), QStringList{""});  // the first line, then nothing
    EXPECT_EQ(ids, QStringList{""});
}

TEST(clsUIToolsFillTest, ArrayAndFixedFillersSelectAsTheySay)
{
    const clsUITools tools;
    QComboBox cbo;
    tools.ArrayInCombo({{"a", " x "}, {"b", "y"}}, cbo, "<All>", 1);
    EXPECT_EQ(Lines(cbo), (QStringList{"<All>", "x", "y"}));
    EXPECT_EQ(cbo.currentIndex(), 0);

    tools.PutInCombo({" p", "q "}, cbo);
    EXPECT_EQ(Lines(cbo), (QStringList{"p", "q"}));
    // PutInCombo throws ComError here instead of reporting to the trap.
    EXPECT_THROW(tools.PutInCombo({}, cbo), com::ComError);  // no line 0 to select

    // No first line is added, and the Null first name shows as an empty line.
    tools.FullFilterCombo(*People(), "first", cbo);
    EXPECT_EQ(Lines(cbo), (QStringList{"Ann", "", "Bo"}));
    tools.FullFilterCombo(*FabricatedSet({"first"}, 3, {}), "first", cbo);
    EXPECT_EQ(Lines(cbo), QStringList{"No Records"});
    EXPECT_EQ(cbo.currentIndex(), 0);

    // All Records always comes first and School Year last. IEP Date and then Weekdays come between
    // when their flags are set.
    const struct {
        bool iep, trans;
        QStringList lines;
    } byCases[] = {
        {false, false, {"All Records", "School Year"}},
        {true, false, {"All Records", "IEP Date", "School Year"}},
        {true, true, {"All Records", "IEP Date", "Weekdays", "School Year"}},
        {false, true, {"All Records", "Weekdays", "School Year"}},
    };
    for (const auto& c : byCases) {
        tools.FillByCombo(cbo, c.iep, c.trans);
        EXPECT_EQ(Lines(cbo), c.lines);
    }
}

TEST(clsUIToolsSearchTest, ArraySearchesTrimAndIgnoreCase)
{
    const clsUITools tools;
    // Searches trim both sides and ignore case and return the first match, so "  Abc" finds index
    // 2 before ABC at 3. A miss or an empty list gives -1.
    const QStringList ids{"", " 4049114733198533 ", "abc", "ABC"};
    const struct {
        QStringList entries;
        QString value;
        int index;
    } cases[] = {
        {ids, "4049114733198533", 1},
        {ids, "  Abc", 2},
        {ids, "", 0},
        {ids, "abd", -1},
        {{}, "", -1},
        {{"x  "}, "X", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools.FindInArray(c.entries, c.value), c.index) << c.value.toStdString();
        EXPECT_EQ(tools.GetArrayIndex(c.entries, c.value), c.index) << c.value.toStdString();
        EXPECT_EQ(tools.IsInArray(c.entries, c.value), c.index >= 0) << c.value.toStdString();
    }
    // PutInField returns the entry untrimmed, and empty text for an index outside the list on
    // either side.
    EXPECT_EQ(tools.PutInField(ids, 2), "abc");
    EXPECT_EQ(tools.PutInField(ids, 1), " 4049114733198533 ");
    EXPECT_EQ(tools.PutInField(ids, 4), "");
    EXPECT_EQ(tools.PutInField(ids, -1), "");
}

TEST(clsUIToolsSearchTest, TableSearchLooksInOneColumnAndTrapsABadOne)
{
    const clsUITools tools;
    TrapRecorder trap;
    const clsUITools::TextTable table{{"a", " Bee "}, {"c", "d"}};
    // Only the given column is searched. A column past the row's width returns false and reports
    // one failure.
    EXPECT_TRUE(tools.IsInMultiDArray(table, "bee", 1));
    EXPECT_FALSE(tools.IsInMultiDArray(table, "bee", 0));
    EXPECT_FALSE(tools.IsInMultiDArray({}, "bee", 0));
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_FALSE(tools.IsInMultiDArray(table, "bee", 2));
    ASSERT_EQ(trap.failures().size(), 1U);
    EXPECT_EQ(trap.failures()[0].number, 9);
    EXPECT_EQ(trap.failures()[0].className, "clsUITools - ");
}

TEST(clsUIToolsSearchTest, ComboSearchesEachByItsOwnRule)
{
    const clsUITools tools;
    QComboBox cbo;
    EXPECT_EQ(tools.FindInCombo(cbo, ""), -1);
    cbo.addItems({"All Records", " 2004 ", "2005", "01/02/03", "1/3/2003"});
    // FindInCombo trims and ignores case, with -1 on a miss. GetComboIndex needs the text as
    // listed and falls back to 0. GetDateComboIndex also matches texts that read as dates by their
    // date, so 1/2/2003 finds 01/02/03.
    const struct {
        QString text;
        int find, comboIndex, dateIndex;
    } cases[] = {
        {"2005", 2, 2, 2},  // a text that holds no date compares as it stands
        {"2004", 1, 0, 0},
        {" 2004 ", 1, 1, 1},
        {"all records", 0, 0, 0},
        {"1/2/2003", -1, 0, 3},
        {"01/03/03", -1, 0, 4},
        {"", -1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools.FindInCombo(cbo, c.text), c.find) << c.text.toStdString();
        EXPECT_EQ(tools.GetComboIndex(cbo, c.text), c.comboIndex) << c.text.toStdString();
        EXPECT_EQ(tools.GetDateComboIndex(cbo, c.text), c.dateIndex) << c.text.toStdString();
    }
    // ListIdx turns a negative index into 0 and passes others through.
    EXPECT_EQ(tools.ListIdx(-1), 0);
    EXPECT_EQ(tools.ListIdx(0), 0);
    EXPECT_EQ(tools.ListIdx(5), 5);
}

// Types the keys into a box whose change calls the typing aid with the key last seen.
QString Typed(const QString& keys, const std::function<void(QLineEdit&, int)>& onChange)
{
    // A "<" stands for backspace, passed as key 8. Every text change, including those the aid
    // itself makes, calls the aid with the last key typed.
    QLineEdit box;
    int lastKey = 0;
    QObject::connect(&box, &QLineEdit::textChanged, [&] { onChange(box, lastKey); });
    for (const QChar key : keys) {
        lastKey = key == u'<' ? 8 : key.unicode();
        if (key == u'<')
            box.backspace();
        else
            box.insert(key);
    }
    // Each aid must leave the cursor at the end of its text.
    EXPECT_EQ(box.cursorPosition(), box.text().size()) << keys.toStdString();
    return box.text();
}

TEST(clsUIToolsTypingTest, ChangeAidsGroupDigitsWithDashes)
{
    const clsUITools tools;
    const auto ssn = [&](QLineEdit& box, int key) { tools.TxtSSNChange(box, key); };
    const auto glAcc = [&](QLineEdit& box, int key) { tools.GlAccChange(box, key); };
    const auto number = [&](QLineEdit& box, int key) { tools.NumberBoxChange(box, key); };
    const struct {
        const char* name;
        std::function<void(QLineEdit&, int)> aid;
        QString keys;
        QString text;
    } cases[] = {
        {"ssn", ssn, "123456789", "123-45-6789"},
        {"ssn backspace at three", ssn, "1234<<", "123"},
        {"ssn backspace over the dash", ssn, "123<", "123"},
        {"gl account", glAcc, "1234567890123456", "1234-5678-9012-3456-"},
        {"number box", number, "1234567", "1234-567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typed(c.keys, c.aid), c.text) << c.name;

    QLineEdit box;
    box.setText("123");
    // Called directly with key 0 on three digits, the SSN aid adds no dash.
    tools.TxtSSNChange(box, 0);
    EXPECT_EQ(box.text(), "123");
}

TEST(clsUIToolsTypingTest, KeyFiltersPassOnlyTheirKeys)
{
    const clsUITools tools;
    // GetKeyPress passes backspace, digits and "?" and returns 0 for anything else.
    // NumberBoxKeyPress passes backspace, digits and "." and writes its result back into the key,
    // the same with either flag.
    const struct {
        int key, keyPress, numberBox;
    } cases[] = {
        {8, 8, 8}, {'0', '0', '0'}, {'9', '9', '9'}, {'?', '?', 0}, {'.', 0, '.'},
        {'a', 0, 0}, {'-', 0, 0}, {13, 0, 0}, {'/', 0, 0}, {':', 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tools.GetKeyPress(c.key), c.keyPress) << c.key;
        for (const bool whole : {false, true}) {
            int key = c.key;
            EXPECT_EQ(tools.NumberBoxKeyPress(key, whole), c.numberBox) << c.key;
            EXPECT_EQ(key, c.numberBox) << c.key;
        }
    }
}

TEST(clsUIToolsTextTest, PhoneNumbersFillThePatternFromTheRight)
{
    // Non-digits are dropped and the digits fill (###)###-#### from the right, leaving blanks for
    // a missing area code and putting extra leading digits before the parenthesis. Empty text
    // returns the ifEmpty text.
    const clsUITools tools;
    const struct {
        QString phone, ifEmpty, result;
    } cases[] = {
        {"5085551234", "", "(508)555-1234"},
        {"(508) 555-1234", "", "(508)555-1234"},
        {" 508 555 1234 ", "", "(508)555-1234"},
        {"555-1234", "", "(   )555-1234"},
        {"", "n/a", "n/a"},
        {"   ", "", ""},
        {"1 (508) 555-1234", "", "1(508)555-1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tools.GetPhoneNumber(c.phone, c.ifEmpty), c.result) << c.phone.toStdString();
}

TEST(clsUIToolsTextTest, ConversionsAndLists)
{
    const clsUITools tools;
    const struct {
        // Text is trimmed, and empty text or anything that is not a plain number, a thousands
        // comma included, gives 0.
        QString text, number;
    } numbers[] = {{"", "0"}, {"  ", "0"}, {" 42 ", "42"}, {"-1.5", "-1.5"}, {"12a", "0"}, {"1,000", "0"}};
    for (const auto& c : numbers)
        EXPECT_EQ(tools.ConvertStringToNumber(c.text), c.number) << c.text.toStdString();

    const struct {
        QStringList entries;
        QString list;
    } lists[] = {
        {{"a", "", "b"}, "a,,b"},
        {{"", " ", "a", " b "}, "a,b"},
        {{"", ""}, ""},
        {{}, ""},
        {{"a", ""}, "a,"},
    };
    for (const auto& c : lists)
        EXPECT_EQ(tools.GetListFromArray(c.entries), c.list) << c.entries.join('|').toStdString();
}

TEST(clsUIToolsWidgetTest, MenuItemAndButtonAndTreeFollowTheirFlag)
{
    const clsUITools tools;
    QAction menu("New"), button("New");
    // Both actions take their enabled state from the flag.
    tools.ToolbarMenuItem(menu, button, false);
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_FALSE(button.isEnabled());
    tools.ToolbarMenuItem(menu, button, true);
    EXPECT_TRUE(menu.isEnabled() && button.isEnabled());

    QTreeWidget tree;
    auto* top = new QTreeWidgetItem(&tree, {"T1"});
    auto* child = new QTreeWidgetItem(top, {"C1"});
    new QTreeWidgetItem(child, {"G1"});
    new QTreeWidgetItem(&tree, {"T2"});
    // Expansion follows the flag for nested items as well as top-level ones.
    tools.ExpandTree(tree, true);
    EXPECT_TRUE(top->isExpanded() && child->isExpanded());
    tools.ExpandTree(tree, false);
    EXPECT_FALSE(top->isExpanded() || child->isExpanded());
}

}  // namespace
}  // namespace framework
