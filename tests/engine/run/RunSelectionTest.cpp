// The run selection, the progress maximum and the record-selection filter of a run.
#include "engine/run/RunSelection.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/reader/CheckedLines.h"
#include "engine/run/ElementSetting.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/RaisedError.h"

#include "framework/values/basApplication.h"

#include "platform/adodb/recordset/Field.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::RecordSelectFilter;
using framework::testing::FabricatedSet;
namespace RunSelection = engine::RunSelection;

// Two sixteen-character ids; a text of exactly that length is stored whole even when it holds a
// comma.
const QString kFirst = QStringLiteral("1234567890123456");
const QString kSecond = QStringLiteral("6543210987654321");

// Store sets gblnAllFiles for ALL in any case and then leaves gastrSelectedFileIds untouched; any
// other text replaces the list with its comma-split pieces, untrimmed, so ", " leaves a blank
// before the second id, and no text gives one empty id.
TEST(RunSelectionTest, StoresTheSelectionText)
{
    const struct {
        const char* name;
        QString selection;
        bool all;
        QStringList ids;
    } cases[] = {
        {"all in capitals", QStringLiteral("ALL"), true, {}},
        {"all in small letters", QStringLiteral("all"), true, {}},
        {"all in mixed case", QStringLiteral("All"), true, {}},
        {"one id", kFirst, false, {kFirst}},
        {"sixteen characters with a comma stay one id",
         QStringLiteral("12345678,0123456"),
         false,
         {QStringLiteral("12345678,0123456")}},
        {"list as the dialog sends it",
         kFirst + QStringLiteral(", ") + kSecond,
         false,
         {kFirst, QStringLiteral(" ") + kSecond}},
        {"list without blanks", kFirst + QStringLiteral(",") + kSecond, false, {kFirst, kSecond}},
        {"no text", QString(), false, {QString()}},
    };
    for (const auto& c : cases) {
        // A left-over list shows whether Store replaced the ids or kept them.
        gastrSelectedFileIds = QStringList{QStringLiteral("left over")};
        RunSelection::Store(c.selection);
        EXPECT_EQ(gblnAllFiles, c.all) << c.name;
        EXPECT_EQ(gastrSelectedFileIds, c.all ? QStringList{QStringLiteral("left over")} : c.ids) << c.name;
    }
}

// IsSelected compares without regard to case or surrounding blanks, on both the stored ids and the
// id asked about, and does not select an empty id while a list is in force.
TEST(RunSelectionTest, SelectsFilesWhateverTheBlanksAndCase)
{
    RunSelection::Store(QStringLiteral("abcdefghij123456, ") + kSecond);
    EXPECT_TRUE(RunSelection::IsSelected(QStringLiteral("ABCDEFGHIJ123456")));
    EXPECT_TRUE(RunSelection::IsSelected(kSecond + QStringLiteral("  ")));
    EXPECT_FALSE(RunSelection::IsSelected(kFirst));
    EXPECT_FALSE(RunSelection::IsSelected(QString()));

    RunSelection::Store(QStringLiteral("aLL"));
    EXPECT_TRUE(RunSelection::IsSelected(kFirst));
    // "ALL" keeps the list of the run before, and it no longer counts.
    EXPECT_EQ(gastrSelectedFileIds.size(), 2);
}

TEST(RunSelectionTest, ProgressMaximumRoundsHalvesToEven)
{
    const std::pair<int, int> cases[] = {{0, 1},  {4, 1},  {5, 2},  {14, 2}, {15, 2},  {16, 3},
                                         {24, 3}, {25, 4}, {35, 4}, {45, 6}, {100, 11}};
    for (const auto& [rows, maximum] : cases)
        EXPECT_EQ(RunSelection::ProgressBarMax(rows), maximum) << rows << " rows";
}

// AddCriterion writes a CHAR value in quotes, a SMALLDATETIME value between # signs as
// month/day/four-digit year with leading zeros dropped and the two-digit year 10 read as 2010, and
// a MONEY value bare, joining each criterion to the filter so far with And.
TEST(RecordSelectFilterTest, JoinsCriteriaByAndWithEachValueWrittenAsItsType)
{
    QString filter = RecordSelectFilter::AddCriterion("CHAR", "=", "grade", "10", {});
    EXPECT_EQ(filter, QStringLiteral("grade = '10'"));
    filter = RecordSelectFilter::AddCriterion("SMALLDATETIME", ">", "start", "09/01/10", filter);
    filter = RecordSelectFilter::AddCriterion("MONEY", "<", "fee", "5", filter);
    EXPECT_EQ(filter, QStringLiteral("grade = '10' And start > #9/1/2010# And fee < 5"));
}

// A criterion missing its data type, operator or field returns an empty filter, dropping the
// criterion already there; the next complete criterion then starts a filter of its own.
TEST(RecordSelectFilterTest, AnIncompleteCriterionDropsWhatWentBefore)
{
    const struct {
        const char* name;
        const char* dataType;
        const char* op;
        const char* field;
    } incomplete[] = {
        {"no operator word", "CHAR", "", "x"}, {"no field", "CHAR", "=", ""}, {"no data-type word", "", "=", "x"}};
    for (const auto& c : incomplete) {
        QString filter = RecordSelectFilter::AddCriterion("CHAR", "=", "code", "A1", {});
        filter = RecordSelectFilter::AddCriterion(c.dataType, c.op, c.field, "1", filter);
        EXPECT_EQ(filter, QString()) << c.name;
        EXPECT_EQ(RecordSelectFilter::AddCriterion("BIT", "=", "active", "1", filter), QStringLiteral("active = 1"))
            << c.name;
    }
}

// The lines of a small file as the reader hands them over: a name, a date, an amount and a flag.
class SelectionSetTest : public ::testing::Test {
protected:
    // Six lines of four columns, numbered from 2 because the number is raised before each Append;
    // every element is twelve long and typed as the criteria below expect.
    SelectionSetTest()
    {
        const char* const rows[][4] = {
            {"Ann", "12/01/2014", "10", "1"}, {"Bob", "06/30/15", "5", "0"},     {"Cy", "07/01/15", "4.99", "1"},
            {"Dee", "01/15/2016", "-2", "0"}, {"Eve", "02/30/2015", "ten", "Y"}, {"Flo", "", "", ""},
        };
        lines.Reset(4);
        std::int32_t number = 1;
        for (const auto& row : rows) {
            std::vector<QString> texts(std::begin(row), std::end(row));
            // Each value views a string in texts, which lives until the end of the loop pass.
            std::vector<std::optional<QStringView>> values;
            for (const QString& text : texts)
                values.emplace_back(text);
            lines.Append(++number, values);
        }
        const char* const fields[][2] = {
            {"NAME", "CHAR"}, {"START", "SMALLDATETIME"}, {"FEE", "MONEY"}, {"ACTIVE", "BIT"}};
        for (const auto& [name, type] : fields) {
            engine::ElementSetting element;
            element.FieldName = QLatin1String(name);
            element.DataType = QLatin1String(type);
            element.FieldLength = 12;
            elements.push_back(element);
        }
    }
    // The names of the lines a criterion selects.
    QStringList Selected(const char* dataType, const char* op, const char* field, const char* value) const
    {
        // Builds a set from lines and elements at each call, so one case's filter is not applied
        // to the next.
        const adodb::RecordsetPtr set = RecordSelectFilter::SelectionSet(lines, elements);
        set->SetFilter(RecordSelectFilter::AddCriterion(dataType, op, field, value, {}));
        QStringList names;
        // Reads each selected line's NAME, trimmed, in the set's order.
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext())
            names << set->Fields()[QStringLiteral("NAME")].Value().toString().trimmed();
        return names;
    }

    engine::CheckedLines lines;
    std::vector<engine::ElementSetting> elements;
};

TEST_F(SelectionSetTest, ACriterionComparesByItsElementsDataType)
{
    // A line whose value is no date or number (Eve's 02/30/2015 and "ten", Flo's blanks) is
    // never selected, whatever the operator.
    const struct {
        const char* dataType;
        const char* op;
        const char* field;
        const char* value;
        QStringList selected;
    } cases[] = {
        {"SMALLDATETIME", ">", "START", "06/30/15", {"Cy", "Dee"}},
        {"SMALLDATETIME", "<=", "START", "06/30/2015", {"Ann", "Bob"}},
        {"SMALLDATETIME", "=", "START", "7/1/2015", {"Cy"}},
        {"SMALLDATETIME", "<>", "START", "07/01/15", {"Ann", "Bob", "Dee"}},
        {"MONEY", "<", "FEE", "5", {"Cy", "Dee"}},
        {"DECIMAL", ">=", "FEE", "5", {"Ann", "Bob"}},
        {"MONEY", "=", "FEE", "5.00", {"Bob"}},
        {"MONEY", ">", "FEE", "-3", {"Ann", "Bob", "Cy", "Dee"}},
        {"BIT", "=", "ACTIVE", "1", {"Ann", "Cy"}},
        {"BIT", "<>", "ACTIVE", "1", {"Bob", "Dee"}},
        {"CHAR", ">", "NAME", "cy", {"Dee", "Eve", "Flo"}},
        {"CHAR", "=", "NAME", "eve", {"Eve"}},
    };
    // Values compare by type: a date criterion of 06/30/15 matches a line of 06/30/15 as
    // 06/30/2015 would, 5.00 equals the fee 5, and a text criterion ignores case, so > cy leaves
    // out the line named Cy and = eve finds its line.
    for (const auto& c : cases)
        EXPECT_EQ(Selected(c.dataType, c.op, c.field, c.value), c.selected)
            << c.dataType << " " << c.field << " " << c.op << " " << c.value;
}

// The reader keeps the day a date of the usual form names beside its text: the selection compares
// that day, to the day, as it compares the date the text names.
TEST_F(SelectionSetTest, ADayTheReaderKeptSelectsAsItsTextWould)
{
    // Replaces the fixture's lines with two whose dates the reader also kept as days, through a
    // ReadValue of kind Day in the date column; the other columns keep default read values.
    lines.Reset(4);
    std::int32_t number = 1;
    for (const auto& [name, date] : {std::pair{u"Hal", u"06/30/2015"}, {u"Ivy", u"07/01/2015"}}) {
        const std::optional<QStringView> values[] = {QStringView(name), QStringView(date), std::nullopt, std::nullopt};
        engine::CheckedLines::ReadValue read[2];
        // UsualImportedDay turns the date text into the day kept beside it; the assertion stops
        // the test if the text were not of the usual form.
        const std::optional<std::int64_t> day = framework::basApplication::UsualImportedDay(date);
        ASSERT_TRUE(day);
        read[1].kind = engine::CheckedLines::ReadValue::Kind::Day;
        read[1].day = *day;
        lines.Append(++number, values, read);
    }
    // Criterion dates in other forms, as 6/30/15, still match the kept day exactly.
    EXPECT_EQ(Selected("SMALLDATETIME", ">", "START", "06/30/2015"), QStringList{"Ivy"});
    EXPECT_EQ(Selected("SMALLDATETIME", "=", "START", "6/30/15"), QStringList{"Hal"});
    EXPECT_EQ(Selected("SMALLDATETIME", "<", "START", "07/01/2015"), QStringList{"Hal"});
}

// A value its data type cannot read raises error 13 inside AddCriterion, so such text, including
// one that would add an Or clause, never becomes part of a filter.
TEST_F(SelectionSetTest, ACriterionValueOfTheWrongTypeRaisesAndNeverReachesTheFilter)
{
    for (const auto& [dataType, value] : {std::pair{"SMALLDATETIME", "#1#"},
                                          {"SMALLDATETIME", "02/30/2015"},
                                          {"DECIMAL", "5 Or FEE > 0"},
                                          {"BIT", "Y"}}) {
        // Init-captures copy the bound names into the lambda, since structured bindings cannot be
        // captured by name before C++20.
        EXPECT_EQ(testsupport::errorNumberRaisedBy(
                      [dataType = dataType, value = value] {
                          RecordSelectFilter::AddCriterion(dataType, "=", "START", value, {});
                      }),
                  13)
            << dataType << " " << value;
    }
}

// A CHAR value is written so that a quote or # stays inside the text: each filter matches only
// rows whose name equals the whole value, and TrapRecorder must see no failure.
TEST(RecordSelectFilterTest, AValueCannotChangeTheFilter)
{
    TrapRecorder trap;
    const adodb::RecordsetPtr lines = FabricatedSet({QStringLiteral("name"), QStringLiteral("fee")}, 20,
                                                    {{QStringLiteral("O'Brien"), QStringLiteral("5")},
                                                     {QStringLiteral("Smith"), QStringLiteral("7")},
                                                     {QStringLiteral("#1"), QStringLiteral("9")}});
    const struct {
        const char* name;
        const char* value;
        int rows;
    } cases[] = {
        {"a quote in a text", "O'Brien", 1},
        {"a connective after a quote", "x' Or name <> 'x", 0},
        {"a # in a text", "#1", 1},
    };
    for (const auto& c : cases) {
        // The value that tries to close its quote and add an Or matches no row, since no name
        // equals that whole text.
        lines->SetFilter(RecordSelectFilter::AddCriterion("CHAR", "=", "name", c.value, {}));
        EXPECT_EQ(lines->RecordCount(), c.rows) << c.name;
    }
    // Clears the filter before the recorder is checked, so a failure while clearing would also
    // show.
    lines->SetFilter(QString());
    EXPECT_TRUE(trap.failures().empty());
}

// An operator outside those the filter knows, here =>, raises error 3001 instead of reaching the
// filter.
TEST(RecordSelectFilterTest, AnOperatorTheFilterDoesNotKnowRaises)
{
    EXPECT_EQ(
        testsupport::errorNumberRaisedBy([] { RecordSelectFilter::AddCriterion("CHAR", "=>", "code", "A1", {}); }),
        3001);
}

}  // namespace
}  // namespace enginetest
