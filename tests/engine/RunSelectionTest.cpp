// The run selection, the progress maximum and the record-selection filter of a run.
#include "engine/RunSelection.h"
#include "engine/RecordSelectFilter.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/RaisedError.h"

#include "platform/adodb/Field.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::RecordSelectFilter;
using framework::testing::FabricatedSet;
namespace RunSelection = engine::RunSelection;

// Both ids are sixteen characters long, the same length as the comma-bearing text that Store keeps
// whole as a single id in the table below.
const QString kFirst = QStringLiteral("1234567890123456");
const QString kSecond = QStringLiteral("6543210987654321");

TEST(RunSelectionTest, StoresTheSelectionText)
{
    // Each case gives a selection text, whether Store should take it to mean every file, and the
    // id list it should leave behind.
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
    // Each case starts from a list holding "left over", so the "ALL" cases show that Store leaves
    // the previous list alone while any other text replaces it. Splitting happens at commas, keeps
    // the blank after ", " on the second id, and turns an empty text into one empty id rather than
    // none.
    for (const auto& c : cases) {
        gastrSelectedFileIds = QStringList{QStringLiteral("left over")};
        RunSelection::Store(c.selection);
        EXPECT_EQ(gblnAllFiles, c.all) << c.name;
        EXPECT_EQ(gastrSelectedFileIds, c.all ? QStringList{QStringLiteral("left over")} : c.ids) << c.name;
    }
}

TEST(RunSelectionTest, SelectsFilesWhateverTheBlanksAndCase)
{
    // The stored ids keep their small letters and the leading blank, yet IsSelected still matches
    // capitals and trailing blanks, so its comparison ignores both.
    RunSelection::Store(QStringLiteral("abcdefghij123456, ") + kSecond);
    EXPECT_TRUE(RunSelection::IsSelected(QStringLiteral("ABCDEFGHIJ123456")));
    EXPECT_TRUE(RunSelection::IsSelected(kSecond + QStringLiteral("  ")));
    EXPECT_FALSE(RunSelection::IsSelected(kFirst));
    EXPECT_FALSE(RunSelection::IsSelected(QString()));

    // Any casing of "all" selects every file, even ids that were never stored.
    RunSelection::Store(QStringLiteral("aLL"));
    EXPECT_TRUE(RunSelection::IsSelected(kFirst));
    // "ALL" keeps the list of the run before, and it no longer counts.
    EXPECT_EQ(gastrSelectedFileIds.size(), 2);
}

// The expected maxima fit rows / 10 + 1 rounded half to even: 15 rows gives 2.5, which rounds down
// to 2, while 25 gives 3.5, which rounds up to 4.
TEST(RunSelectionTest, ProgressMaximumRoundsHalvesToEven)
{
    const std::pair<int, int> cases[] = {{0, 1},  {4, 1},  {5, 2},  {14, 2}, {15, 2},  {16, 3},
                                         {24, 3}, {25, 4}, {35, 4}, {45, 6}, {100, 11}};
    for (const auto& [rows, maximum] : cases)
        EXPECT_EQ(RunSelection::ProgressBarMax(rows), maximum) << rows << " rows";
}

// Every value is quoted in single quotes whatever its data-type word. Each call takes the filter
// built so far as its last argument, and an empty one yields the criterion alone.
TEST(RecordSelectFilterTest, JoinsCriteriaByAnd)
{
    QString filter = RecordSelectFilter::AddCriterion("CHAR", "=", "grade", "10", {});
    EXPECT_EQ(filter, QStringLiteral("grade = '10'"));
    filter = RecordSelectFilter::AddCriterion("SMALLDATETIME", ">", "start", "09/01/10", filter);
    filter = RecordSelectFilter::AddCriterion("MONEY", "<", "fee", "5", filter);
    EXPECT_EQ(filter, QStringLiteral("grade = '10' And start > '09/01/10' And fee < '5'"));
}

TEST(RecordSelectFilterTest, AnIncompleteCriterionDropsWhatWentBefore)
{
    const struct {
        const char* name;
        const char* dataType;
        const char* op;
        const char* field;
    } incomplete[] = {
        {"no operator word", "CHAR", "", "x"}, {"no field", "CHAR", "=", ""}, {"no data-type word", "", "=", "x"}};
    // An empty operator, field or data-type word makes AddCriterion return an empty string, which
    // discards the filter passed in. The next complete criterion then starts a fresh filter
    // instead of appending to it.
    for (const auto& c : incomplete) {
        QString filter = RecordSelectFilter::AddCriterion("CHAR", "=", "code", "A1", {});
        filter = RecordSelectFilter::AddCriterion(c.dataType, c.op, c.field, "1", filter);
        EXPECT_EQ(filter, QString()) << c.name;
        EXPECT_EQ(RecordSelectFilter::AddCriterion("BIT", "=", "active", "1", filter), QStringLiteral("active = '1'"))
            << c.name;
    }
}

// Each filter is applied to a fabricated three-row recordset. A value carrying a quote, a # or an
// "Or" must match only as literal text, so a value that would widen the filter matches no row.
TEST(RecordSelectFilterTest, AValueCannotChangeTheFilter)
{
    TrapRecorder trap;
    const adodb::RecordsetPtr lines = FabricatedSet({QStringLiteral("name"), QStringLiteral("fee")}, 20,
                                                    {{QStringLiteral("O'Brien"), QStringLiteral("5")},
                                                     {QStringLiteral("Smith"), QStringLiteral("7")},
                                                     {QStringLiteral("#1"), QStringLiteral("9")}});
    const struct {
        const char* name;
        const char* dataType;
        const char* value;
        int rows;
    } cases[] = {
        {"a quote in a text", "CHAR", "O'Brien", 1},
        {"a connective after a quote", "CHAR", "x' Or name <> 'x", 0},
        {"a # in a date", "SMALLDATETIME", "#1", 1},
        {"a connective after a number", "DECIMAL", "5 Or fee > 0", 0},
    };
    for (const auto& c : cases) {
        // Only the DECIMAL case compares against fee, and every other case compares against name.
        const QString field = QLatin1String(c.dataType) == QLatin1String("DECIMAL") ? "fee" : "name";
        lines->SetFilter(RecordSelectFilter::AddCriterion(c.dataType, "=", field, c.value, {}));
        EXPECT_EQ(lines->RecordCount(), c.rows) << c.name;
    }
    // The filter is cleared before the trap is read, so a failure raised while clearing also
    // counts against the test.
    lines->SetFilter(QString());
    EXPECT_TRUE(trap.failures().empty());
}

// An operator outside the ones AddCriterion knows raises error 3001 rather than returning a
// filter.
TEST(RecordSelectFilterTest, AnOperatorTheFilterDoesNotKnowRaises)
{
    EXPECT_EQ(
        testsupport::errorNumberRaisedBy([] { RecordSelectFilter::AddCriterion("CHAR", "=>", "code", "A1", {}); }),
        3001);
}

}  // namespace
}  // namespace enginetest
