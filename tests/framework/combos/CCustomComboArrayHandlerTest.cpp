/*
 * Exercises the configurable combo handler, which takes its id, name, description and optional
 * filter column names from setters. PutMyCodesIn copies the matching rows of a source recordset
 * into the handler's own code set, CodeListRs, and then lists their descriptions in the combo box.
 * The fixture sets the box and the three columns once, and FillFor adds a filter column and value
 * before filling. Tests cover source order, refills with another value, a caller's filter, empty
 * sources, reads of the selected line, and failures reported to the trap under PutMyCodesIn.
 */
#include "framework/combos/CCustomComboArrayHandler.h"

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

// Ids holding letters, so matching an id regardless of its case can be seen.
const QString Guid1 = "0192A4C2-7F00-7000-8000-00000000000A";
const QString Guid2 = "0192A4C2-7F00-7000-8000-00000000000B";

// Staging fields of two tables (one named with a quote), in no particular order: field id,
// table, element name, field description.
adodb::RecordsetPtr Fields()
{
    // STUDENTS must not match a filter for STUDENT, and O'BRIEN puts a quote in a filter value.
    return FabricatedSet({"fid", "tname", "ename", "fname"}, 60,
                         {
                             {Guid2, "STUDENT", "LAST", "Last name"},
                             {"4049114733198533", "O'BRIEN", "OB1", "Quoted table's field"},
                             {Guid1, "STUDENT", "FIRST", "First name"},
                             {"4049114733198534", "STUDENTS", "X", "Other table"},
                         });
}

adodb::RecordsetPtr Record(const sys::Variant& id)
{
    return FabricatedSet({"de_field"}, 40, {{id}});
}

class CCustomComboArrayHandlerTest : public ::testing::Test {
protected:
    CCustomComboArrayHandlerTest()
    {
        handler.SetMyComboBox(&cbo);
        handler.SetMyComboIdField("fid");
        handler.SetMyComboNameField("ename");
        handler.SetMyComboDescriptionField("fname");
    }

    void FillFor(const QString& table)
    {
        handler.SetMyComboFilterField("tname");
        handler.SetMyComboFilterValue(table);
        handler.PutMyCodesIn(*source, false, "<Select Field>");
    }

    // Reads the trimmed code_id of every row of a code set, leaving the set at its end.
    QStringList CodeSetIds(const adodb::RecordsetPtr& set)
    {
        QStringList ids;
        for (set->MoveFirst(); !set->IsEOF(); set->MoveNext())
            ids << set->Fields()["code_id"].Value().toString().trimmed();
        return ids;
    }

    TrapRecorder trap;
    adodb::RecordsetPtr source = Fields();
    QComboBox cbo;
    CCustomComboArrayHandler handler;
};

TEST_F(CCustomComboArrayHandlerTest, WithoutAFilterEveryRowIsListedInSourceOrderWithTrimmedIds)
{
    // With no filter column every row is listed in source order, unsorted, and each id is kept
    // trimmed.
    handler.PutMyCodesIn(*source, true);
    EXPECT_EQ(Lines(cbo), (QStringList{"Last name", "Quoted table's field", "First name", "Other table"}));
    EXPECT_EQ(SelectedIds(cbo, handler), (QStringList{Guid2, "4049114733198533", Guid1, "4049114733198534"}));
    // The code set's rows line up one-for-one with the combo's lines.
    EXPECT_EQ(CodeSetIds(handler.CodeListRs()), SelectedIds(cbo, handler));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CCustomComboArrayHandlerTest, AnotherFilterValueRefillsWithOnlyItsRows)
{
    // The value's case and trailing blank are ignored, while STUDENTS stays out, so the comparison
    // is of whole values.
    FillFor("student ");
    EXPECT_EQ(Lines(cbo), (QStringList{"<Select Field>", "Last name", "First name"}));
    // Kept to show that a later fill gives the handler a new set instead of changing this one.
    const adodb::RecordsetPtr first = handler.CodeListRs();

    FillFor("O'Brien");  // a quote in the value selects exactly its own rows
    EXPECT_EQ(Lines(cbo), (QStringList{"<Select Field>", "Quoted table's field"}));
    EXPECT_EQ(SelectedIds(cbo, handler), (QStringList{"", "4049114733198533"}));
    EXPECT_EQ(CodeSetIds(handler.CodeListRs()), QStringList{"4049114733198533"});
    EXPECT_EQ(CodeSetIds(first), (QStringList{Guid2, Guid1}));  // a caller keeps the set it took

    // A value written as criteria matches no table, so the box shows No Records and the source's
    // filter is still removed.
    FillFor("x' Or tname <> '");
    EXPECT_EQ(Lines(cbo), QStringList{"No Records"});
    EXPECT_EQ(SelectedIds(cbo, handler), QStringList{""});
    EXPECT_EQ(source->Filter(), sys::Variant(0));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CCustomComboArrayHandlerTest, ACallersFilterServesTheCopyAndIsRemoved)
{
    // The caller's filter limits the copy to STUDENTS and is then cleared, leaving all four rows
    // visible.
    source->SetFilter("tname = 'STUDENTS'");
    handler.PutMyCodesIn(*source);
    EXPECT_EQ(Lines(cbo), (QStringList{"", "Other table"}));
    EXPECT_EQ(source->Filter(), sys::Variant(0));
    EXPECT_EQ(source->RecordCount(), 4);
}

TEST_F(CCustomComboArrayHandlerTest, ASourceWithoutRowsEmptiesTheCodeSetButKeepsTheLines)
{
    FillFor("STUDENT");
    cbo.setCurrentIndex(1);
    // An empty source empties the code set but leaves the old lines. Lookups through the selected
    // line therefore now return empty text.
    handler.PutMyCodesIn(*FabricatedSet({"fid", "tname", "ename", "fname"}, 10, {}));
    EXPECT_EQ(Lines(cbo), (QStringList{"<Select Field>", "Last name", "First name"}));
    EXPECT_EQ(handler.CodeListRs()->RecordCount(), 0);
    EXPECT_EQ(handler.GetSelectedCodeDescription(Record(Guid2)->Fields()["de_field"]), "");
    EXPECT_EQ(handler.GetSelectedCodeCode(), "");
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CCustomComboArrayHandlerTest, SelectionsAndReadsOfTheSelectedLine)
{
    FillFor("STUDENT");
    // A lower-case id with a leading blank still finds the FIRST line.
    handler.SetSelectedCodeId(Record(" " + Guid1.toLower())->Fields()["de_field"]);
    EXPECT_EQ(cbo.currentIndex(), 2);
    EXPECT_EQ(handler.GetSelectedCodeId(), Guid1);
    EXPECT_EQ(handler.GetSelectedCodeCode(), "FIRST");
    // The description comes from the field's id looked up in the code set, not from the selected
    // line.
    EXPECT_EQ(handler.GetSelectedCodeDescription(Record(Guid2)->Fields()["de_field"]), "Last name");

    handler.SetSelectedCodeId(Record(sys::Variant::null())->Fields()["de_field"]);
    EXPECT_EQ(cbo.currentIndex(), 0);
    EXPECT_EQ(handler.GetSelectedCodeCode(), "");
    EXPECT_EQ(handler.GetSelectedCodeId(), "");

    // Only the lines go; the code set keeps its two STUDENT rows.
    handler.ClearComboBox();
    EXPECT_EQ(cbo.count(), 0);
    EXPECT_EQ(handler.GetSelectedCodeId(), "");
    EXPECT_EQ(handler.CodeListRs()->RecordCount(), 2);  // the code set stays
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(CCustomComboArrayHandlerTest, FailuresGoToTheTrapUnderTheMembersName)
{
    // Each case breaks one setting on a fresh handler. Exactly one failure is expected under
    // PutMyCodesIn, and the source's filter must still be gone afterwards.
    const struct {
        const char* name;
        std::function<void(CCustomComboArrayHandler&)> setUp;
        std::int32_t number;
    } cases[] = {
        {"no combo box", [](auto& h) { h.SetMyComboBox(nullptr); }, 91},
        {"missing column", [](auto& h) { h.SetMyComboNameField("nosuch"); }, 3265},
        {"filter on a missing column", [](auto& h) { h.SetMyComboFilterField("nosuch"); }, 3001},
        {"filter column name that would change the criteria",
         [](auto& h) { h.SetMyComboFilterField("tname] = 'x' Or [tname"); }, 3001},
    };
    for (const auto& c : cases) {
        TrapRecorder caseTrap;
        CCustomComboArrayHandler fresh;
        QComboBox box;
        fresh.SetMyComboBox(&box);
        fresh.SetMyComboIdField("fid");
        fresh.SetMyComboNameField("ename");
        fresh.SetMyComboDescriptionField("fname");
        c.setUp(fresh);
        fresh.PutMyCodesIn(*source);
        ASSERT_EQ(caseTrap.failures().size(), 1U) << c.name;
        EXPECT_EQ(caseTrap.failures()[0].number, c.number) << c.name;
        EXPECT_EQ(caseTrap.failures()[0].procedure, "PutMyCodesIn") << c.name;
        EXPECT_EQ(caseTrap.failures()[0].className, "CCustomComboArrayHandler") << c.name;
        EXPECT_EQ(source->Filter(), sys::Variant(0)) << c.name;
    }
}

TEST_F(CCustomComboArrayHandlerTest, AFillWithoutAComboBoxSaysSo)
{
    CCustomComboArrayHandler bare;
    bare.SetMyComboIdField("fid");
    bare.SetMyComboNameField("ename");
    bare.SetMyComboDescriptionField("fname");
    std::vector<QString> descriptions;
    // The hook receives the ComError itself, so its description can be checked.
    const ScopedErrorTrapHook hook([&](const com::ComError& error, const QString&, const QString&, int) {
        descriptions.push_back(error.description());
        return false;
    });
    bare.PutMyCodesIn(*source);
    ASSERT_EQ(descriptions.size(), 1U);
    EXPECT_EQ(descriptions[0], "No combo box is set for the code list");
    EXPECT_EQ(bare.CodeListRs()->RecordCount(), 4);  // the rows were copied before the fill
}

}  // namespace
}  // namespace framework
