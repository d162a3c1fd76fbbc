/*
 * Exercises the code-type combo handler over a fabricated code list. Each fill sets the combo box
 * and type name, then calls PutMyCodesIn. PutMyCodesIn narrows the shared recordset to that type,
 * builds the handler's code set and lists the descriptions with a parallel id per line. The
 * selection and lookup methods then work from that code set. The tests check the lines, the ids
 * per line, and that the caller's recordset comes back with no filter and all its rows. They also
 * check that failures are reported to the error trap, which TrapRecorder captures, rather than
 * thrown.
 */
#include "framework/combos/CComboArrayHandler.h"

#include "platform/adodb/recordset/Field.h"
#include "tests/framework/FabricatedSet.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace framework {
namespace {

using testing::FabricatedSet;
using testing::Lines;
using testing::SelectedIds;
using testing::TrapRecorder;

// Wide has seventeen digits and the others sixteen, so only Wide fills the id column without a
// trailing blank.
const QString Char = "4049114733198533";
const QString Wide = "40491147331985341";  // a key of the 17 digits keys reach in 2027
const QString Quoted = "4049114733198535";
const QString Optional = "4049114958627289";

// The form's code list as the join of Types and Codes gives it, ordered by description, with a
// column the handler does not read.
adodb::RecordsetPtr CodeList()
{
    // Rows are out of description order, mix types, and include a lower-case description and one
    // with trailing blanks. This lets the sort, the type match and the trimming of lines each be
    // seen.
    return FabricatedSet({"code_id", "ctype", "code", "cdesc", "extra"}, 100,
                         {
                             {Char, "FLDTYPE", "CHAR", "Character", "x"},
                             {"4049114958627290", "USAGE", "SKIPIT", "Not Used", "x"},
                             {Optional, "USAGE", "REQNO", "Optional", "x"},
                             {Quoted, "FLDTYPE", "O'NEIL", "O'Neil's type  ", "x"},
                             {"4049114958627291", "USAGE", "REQYES", "required", "x"},
                             {Wide, "FLDTYPE", "INT", "Integer", "x"},
                         });
}

// One row of a definition record whose field holds a code id.
adodb::RecordsetPtr Record(const sys::Variant& codeId)
{
    // A one-column set whose field is passed wherever the handler reads a stored code id.
    return FabricatedSet({"de_usage"}, 17, {{codeId}});
}

class CComboArrayHandlerTest : public ::testing::Test {
protected:
    // A handler of one code type, filled with a first line.
    void Fill(const QString& codeType, bool fullCombo = false, const QString& firstLine = "<Select>")
    {
        // Every fill here sets the box and the type name before PutMyCodesIn.
        handler.SetMyComboBox(&cbo);
        handler.SetMyCodeTypeName(codeType);
        handler.PutMyCodesIn(*codes, fullCombo, firstLine);
    }

    // Collects what the handler reports to the error trap, so a test can check the number,
    // procedure and class of each failure.
    TrapRecorder trap;
    adodb::RecordsetPtr codes = CodeList();
    QComboBox cbo;
    CComboArrayHandler handler;
};

TEST_F(CComboArrayHandlerTest, FillListsTheTypesDescriptionsSortedWithTheirIds)
{
    codes->SetFilter("ctype = 'USAGE'");  // a filter of the caller's is replaced and removed
    // The type name's case and trailing blank do not matter: "fldtype " selects the FLDTYPE rows.
    Fill("fldtype ");
    EXPECT_EQ(Lines(cbo), (QStringList{"<Select>", "Character", "Integer", "O'Neil's type"}));
    EXPECT_EQ(SelectedIds(cbo, handler), (QStringList{"", Char + " ", Wide, Quoted + " "}));  // as stored in a C(17) column
    // Filter reads back as Variant 0 once the handler has removed its own filter.
    EXPECT_EQ(codes->Filter(), sys::Variant(0));  // no filter
    // All six rows are visible again, so filtering did not remove rows from the caller's set.
    EXPECT_EQ(codes->RecordCount(), 6);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CComboArrayHandlerTest, FillEdgeCases)
{
    // A type with no codes leaves the single line No Records, whose id reads as empty.
    Fill("NOSUCH");
    EXPECT_EQ(Lines(cbo), QStringList{"No Records"});
    EXPECT_EQ(handler.GetSelectedCodeId(), "");

    CComboArrayHandler full;
    QComboBox fullBox;
    full.SetMyComboBox(&fullBox);
    full.SetMyCodeTypeName("USAGE");
    // In a full combo the first-line text is ignored and only codes are listed.
    full.PutMyCodesIn(*codes, true, "<ignored>");
    EXPECT_EQ(Lines(fullBox), (QStringList{"Not Used", "Optional", "required"}));
    full.PutMyCodesIn(*codes, true);  // adds to what the code set holds
    // The repeated codes come out side by side, sorted together by description rather than as a
    // second block.
    EXPECT_EQ(Lines(fullBox), (QStringList{"Not Used", "Not Used", "Optional", "Optional", "required", "required"}));

    full.PutMyCodesIn(*FabricatedSet({"code_id", "ctype", "code", "cdesc"}, 20, {}));  // no rows: nothing changes
    EXPECT_EQ(fullBox.count(), 6);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CComboArrayHandlerTest, WithoutAComboBoxOnlyTheCodeSetIsFilled)
{
    // No combo box is set, yet the fill still builds the code set, so the lookups by id below
    // work.
    handler.SetMyCodeTypeName("FLDTYPE");
    handler.PutMyCodesIn(*codes);
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_EQ(handler.GetSelectedCodeName(Quoted), "O'NEIL");
    EXPECT_EQ(handler.GetSelectedCodeDescription(Record(Wide)->Fields()["de_usage"]), "Integer");

    // Selecting needs a combo box, so the call is reported to the trap under its own procedure and
    // class instead of throwing.
    handler.SetSelectedCodeId(Record(Char)->Fields()["de_usage"]);
    ASSERT_EQ(trap.failures().size(), 1U);
    EXPECT_EQ(trap.failures()[0].number, 91);
    EXPECT_EQ(trap.failures()[0].procedure, "SetSelectedCodeId");
    EXPECT_EQ(trap.failures()[0].className, "CComboArrayHandler");
}

TEST_F(CComboArrayHandlerTest, SelectingAStoredIdFindsItsLineOrLineZero)
{
    // Each case fills a fresh handler and starts from the last line. It then checks that
    // SetSelectedCodeId, given a field, and FindSelectedCodeId, given text, land on the same line.
    const struct {
        const char* name;
        bool fullCombo;
        sys::Variant stored;
        int line;
    } cases[] = {
        {"id as stored", false, Char, 1},
        {"17-digit id", false, Wide, 2},
        {"id with blanks around it", false, " " + Quoted + " ", 3},
        {"id not listed", false, Optional, 0},
        {"empty id", false, "", 0},
        {"Null", false, sys::Variant::null(), 0},
        {"not listed, full combo: the first code", true, Optional, 0},
        {"17-digit id, full combo", true, Wide, 1},
    };
    for (const auto& c : cases) {
        CComboArrayHandler fresh;
        QComboBox box;
        fresh.SetMyComboBox(&box);
        fresh.SetMyCodeTypeName("FLDTYPE");
        fresh.PutMyCodesIn(*codes, c.fullCombo);
        box.setCurrentIndex(box.count() - 1);
        fresh.SetSelectedCodeId(Record(c.stored)->Fields()["de_usage"]);
        EXPECT_EQ(box.currentIndex(), c.line) << c.name;
        box.setCurrentIndex(box.count() - 1);
        fresh.FindSelectedCodeId(c.stored.toString());
        EXPECT_EQ(box.currentIndex(), c.line) << c.name;
    }
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CComboArrayHandlerTest, NoSelectionReadsLineZero)
{
    Fill("FLDTYPE");
    cbo.setCurrentIndex(-1);
    EXPECT_EQ(handler.GetSelectedCodeId(), "");

    CComboArrayHandler full;
    QComboBox fullBox;
    full.SetMyComboBox(&fullBox);
    full.SetMyCodeTypeName("FLDTYPE");
    full.PutMyCodesIn(*codes, true);
    fullBox.setCurrentIndex(-1);
    EXPECT_EQ(full.GetSelectedCodeId(), Char + " ");
}

TEST_F(CComboArrayHandlerTest, WordsAndDescriptionsSelectTheirLineWhateverTheirCaseOrQuotes)
{
    Fill("FLDTYPE");
    const struct {
        const char* name;
        bool byDescription;
        QString text;
        bool caseSensitive;
        int line;
    } cases[] = {
        {"code word", false, "INT", false, 2},
        {"code word in lower case", false, "int", false, 2},
        {"case-sensitive search still ignores case", false, "int", true, 2},
        {"code word holding a quote", false, "o'neil", false, 3},
        {"trailing blanks", false, "CHAR   ", false, 1},
        {"description", true, "integer", false, 2},
        {"description holding a quote and blanks", true, "O'NEIL'S TYPE", false, 3},
        {"quote that would end the criteria", true, "x' Or cdesc <> '", false, 0},
        {"unknown word", false, "MEMO", false, 0},
        {"blank word", false, "   ", false, 0},
    };
    for (const auto& c : cases) {
        cbo.setCurrentIndex(cbo.count() - 1);
        if (c.byDescription)
            handler.FindSelectedCodeDescIndex(c.text, c.caseSensitive);
        else
            handler.FindSelectedCodeNameIndex(c.text, c.caseSensitive);
        EXPECT_EQ(cbo.currentIndex(), c.line) << c.name;
    }
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CComboArrayHandlerTest, NamesAndDescriptionsOfCodeIds)
{
    Fill("USAGE");
    cbo.setCurrentIndex(2);
    // Lookups trim blanks after the id and answer only for codes of the handler's type. They
    // return empty text for unknown, empty or Null ids and for an id written as criteria.
    const struct {
        sys::Variant id;
        QString name, description;
    } cases[] = {
        {Optional, "REQNO", "Optional"},
        {Optional + "  ", "REQNO", "Optional"},
        {Char, "", ""},  // a code of another type
        {"' Or code_id <> '", "", ""},
        {"", "", ""},
        {sys::Variant::null(), "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(handler.GetSelectedCodeName(c.id.toString()), c.name) << c.id.toString().toStdString();
        EXPECT_EQ(handler.GetSelectedCodeDescription(Record(c.id)->Fields()["de_usage"]), c.description)
            << c.id.toString().toStdString();
    }
    EXPECT_EQ(cbo.currentIndex(), 2);  // never touched
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CComboArrayHandlerTest, UseBeforeAFillGoesToTheTrap)
{
    // Only the box is set and nothing was filled. Reading yields empty text, and both calls are
    // reported to the trap in call order, each under its own procedure.
    handler.SetMyComboBox(&cbo);
    EXPECT_EQ(handler.GetSelectedCodeId(), "");
    handler.FindSelectedCodeId(Char);  // no line 0 to select
    ASSERT_EQ(trap.failures().size(), 2U);
    EXPECT_EQ(trap.failures()[0].number, 9);
    EXPECT_EQ(trap.failures()[0].procedure, "GetSelectedCodeId");
    EXPECT_EQ(trap.failures()[1].number, 380);
    EXPECT_EQ(trap.failures()[1].procedure, "FindSelectedCodeId");
}

}  // namespace
}  // namespace framework
