/*
 * Tests CCodeFilePickerRS, which caches recordsets as CArray tables under a type name through
 * AddRS. GetCodeFile then shows one such table in a modal dialog holding a list "lvCode", a box
 * "chkReturnEmpty" and buttons "cmdOK_0" and "cmdOK_1". ScriptedUi plays the user: each queued
 * handler receives the next dialog, and message boxes and dialog titles are recorded for checking.
 * The helpers build in-memory sets with the fields code_id, code and cdesc, and record what a
 * dialog showed. They also call GetCodeFile with its outputs preset to "unchanged", so a test can
 * tell which outputs were written.
 */
#include "libraries/Quarrow/CCodeFilePickerRS.h"
#include "libraries/Quarrow/RegisterQuarrow.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "platform/ui/Twips.h"
#include "tests/support/QtPrinters.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>


using quarrow::CArray;
using quarrow::CCodeFilePickerRS;

namespace {
// The description is a Variant so that a test can store a null in cdesc.
struct CodeRow {
    QString id;
    QString code;
    sys::Variant description;
};

// A fabricated set of codes: code_id, code (fixed width, blank-padded) and cdesc.
adodb::RecordsetPtr codeSet(const std::vector<CodeRow>& rows)
{
    auto rs = std::make_shared<adodb::Recordset>();
    rs->Fields().Append(QStringLiteral("code_id"), adodb::DataTypeEnum::VarChar, 20);
    // code is a fixed-width character field of six, so a value such as "C" is held padded with
    // blanks.
    rs->Fields().Append(QStringLiteral("code"), adodb::DataTypeEnum::Char, 6);
    rs->Fields().Append(QStringLiteral("cdesc"), adodb::DataTypeEnum::VarChar, 40,
                        adodb::FieldAttributeEnum::IsNullable | adodb::FieldAttributeEnum::MayBeNull);
    rs->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rs->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
    rs->Open();
    for (const CodeRow& row : rows) {
        rs->AddNew();
        rs->Fields()[QStringLiteral("code_id")].SetValue(row.id);
        rs->Fields()[QStringLiteral("code")].SetValue(row.code);
        rs->Fields()[QStringLiteral("cdesc")].SetValue(row.description);
        rs->Update();
    }
    // AddRS copies from the current record onward, so the cursor is put on the first record; an
    // empty set is left as it is.
    if (!rows.empty())
        rs->MoveFirst();
    return rs;
}

adodb::RecordsetPtr grades()
{
    return codeSet({{QStringLiteral("0123"), QStringLiteral("A"), QStringLiteral("Excellent")},
                    {QStringLiteral("0456"), QStringLiteral("B"), QStringLiteral("Good")},
                    {QStringLiteral("0789"), QStringLiteral("C"), QStringLiteral("Fair")}});
}

// The key column must be among the copied fields for the list to key its items.
const QString DisplayFields = QStringLiteral("cdesc, code, code_id");

QTreeWidget* listOf(QDialog& dialog)
{
    return dialog.findChild<QTreeWidget*>(QStringLiteral("lvCode"));
}

QPushButton* button(QDialog& dialog, int index)
{
    return dialog.findChild<QPushButton*>(QStringLiteral("cmdOK_%1").arg(index));
}

// What the dialog showed when the scripted user saw it.
struct Seen {
    QString caption;
    QStringList headers;
    QStringList rows;  // "description|code"
    bool returnNothing = false;
    int firstColumnTwips = 0;
    int secondColumnTwips = 0;
};

// Rows are read in the list's current order as the first column's text, a bar, then the second
// column's text. Column widths are converted from pixels to twips.
Seen look(QDialog& dialog)
{
    Seen seen;
    QTreeWidget* list = listOf(dialog);
    seen.caption = dialog.windowTitle();
    seen.headers = {list->headerItem()->text(0), list->headerItem()->text(1)};
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        seen.rows.append(list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1));
    seen.returnNothing = dialog.findChild<QCheckBox*>(QStringLiteral("chkReturnEmpty"))->isChecked();
    seen.firstColumnTwips = ui::pixelsToTwips(list->columnWidth(0));
    seen.secondColumnTwips = ui::pixelsToTwips(list->columnWidth(1));
    return seen;
}

// A scripted user who looks, picks a row (or none), ticks "Return Nothing" if asked and
// presses a button: 0 OK, 1 Cancel, -1 the close box.
ui::ScriptedUi::DialogHandler pick(Seen* seen, int row, int pressed, bool tickReturnNothing = false)
{
    // Row -1 selects nothing, and pressed -1 closes the dialog through its close box. The handler
    // returns Rejected even after OK. GetCodeFile's outcome follows the button that was pressed,
    // as OkReturnsThePickedRow shows.
    return [=](QDialog& dialog) {
        if (seen)
            *seen = look(dialog);
        QTreeWidget* list = listOf(dialog);
        if (row >= 0)
            list->setCurrentItem(list->topLevelItem(row));
        if (tickReturnNothing)
            dialog.findChild<QCheckBox*>(QStringLiteral("chkReturnEmpty"))->setChecked(true);
        if (pressed >= 0)
            button(dialog, pressed)->click();
        else
            dialog.close();
        return int(QDialog::Rejected);
    };
}

// The outputs start as "unchanged" so a test can tell whether GetCodeFile wrote them.
struct Outcome {
    bool result = false;
    QString code = QStringLiteral("unchanged");
    QString description = QStringLiteral("unchanged");
    bool cancel = false;
};

Outcome lookup(CCodeFilePickerRS& picker, const QString& type, const QString& title = QStringLiteral("Grades"),
               const std::optional<QString>& join = std::nullopt, const QString& display = DisplayFields)
{
    Outcome out;
    // The key field is code_id in every lookup. The title defaults to "Grades" and the join
    // defaults to none.
    out.result = picker.GetCodeFile(type, QStringLiteral("code_id"), display, out.code, out.description, out.cancel, title, join);
    return out;
}
}  // namespace

// A lookup object with the grades cached as "GRADE", and a scripted user.
class GradeLookupTest : public ::testing::Test {
protected:
    // Each fixture test starts with the grades cached under GRADE: three rows with codes A, B and
    // C.
    void SetUp() override
    {
        adodb::RecordsetPtr rs = grades();
        picker.AddRS(rs, QStringLiteral("GRADE"), DisplayFields);
    }

    ui::ScriptedUi scripted;
    CCodeFilePickerRS picker;
};

TEST(CCodeFilePickerRSTest, AnEmptyCacheOrAnUnknownTypeTakesTheNotFoundPath)
{
    ui::ScriptedUi scripted;
    CCodeFilePickerRS picker;
    // Nothing is cached yet, so GetCodeFile returns false, leaves every output untouched and shows
    // one exclamation box naming the type as it was passed.
    Outcome out = lookup(picker, QStringLiteral("Grade"));
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.code, QStringLiteral("unchanged"));
    EXPECT_EQ(out.description, QStringLiteral("unchanged"));
    EXPECT_FALSE(out.cancel);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes().front().prompt, QStringLiteral("Cannot find Grade in Collection"));
    EXPECT_EQ(scripted.boxes().front().title, QStringLiteral("CCodeFilePickerRS"));
    EXPECT_EQ(scripted.boxes().front().icon, ui::MsgBox::Exclamation);

    // Cached trimmed and upper case: found in any case, but not with the blanks around it.
    adodb::RecordsetPtr rs = grades();
    // The type is stored trimmed and in upper case, as GRADE.
    picker.AddRS(rs, QStringLiteral("  grade "), DisplayFields);
    // The looked-up type is not trimmed, so " grade " misses, and the message quotes it with its
    // blanks.
    out = lookup(picker, QStringLiteral(" grade "));
    EXPECT_EQ(scripted.boxes().back().prompt, QStringLiteral("Cannot find  grade  in Collection"));
    EXPECT_EQ(out.code, QStringLiteral("unchanged"));
    // Upper-casing alone is enough: "gRaDe" finds the table, and the queued user picks row 0 with
    // OK.
    scripted.queueDialog(pick(nullptr, 0, 0));
    out = lookup(picker, QStringLiteral("gRaDe"));
    EXPECT_EQ(out.code, QStringLiteral("A"));
    // Only this last lookup opened the dialog.
    EXPECT_EQ(scripted.dialogTitles().size(), 1u);
}

TEST_F(GradeLookupTest, OkReturnsThePickedRow)
{
    Seen seen;
    // The user selects the second row, Good, and presses OK.
    scripted.queueDialog(pick(&seen, 1, 0));
    const Outcome out = lookup(picker, QStringLiteral("Grade"));
    EXPECT_TRUE(out.result);
    EXPECT_FALSE(out.cancel);
    // The cached code is padded to six characters, yet the code output and SelectedCodeFieldValue
    // come back without the blanks.
    EXPECT_EQ(out.code, QStringLiteral("B"));
    EXPECT_EQ(out.description, QStringLiteral("Good"));
    EXPECT_EQ(picker.SelectedKeyFieldValue(), QStringLiteral("0456"));
    EXPECT_EQ(picker.SelectedCodeFieldValue(), QStringLiteral("B"));
    EXPECT_EQ(picker.SelectedDescFieldValue(), QStringLiteral("Good"));

    // The caption puts the title in brackets after Code Files.
    EXPECT_EQ(seen.caption, QStringLiteral("Code Files - [Grades]"));
    // The headers are the first two display field names, and the list shows cdesc, then code.
    EXPECT_EQ(seen.headers, (QStringList{QStringLiteral("cdesc"), QStringLiteral("code")}));
    EXPECT_EQ(seen.rows, (QStringList{QStringLiteral("Excellent|A"), QStringLiteral("Good|B"), QStringLiteral("Fair|C")}));
    EXPECT_FALSE(seen.returnNothing);
    // The first column takes the list's 7095-twip width less 1800; the second is 1440 twips wide.
    EXPECT_EQ(seen.firstColumnTwips, 7095 - 1800);
    EXPECT_EQ(seen.secondColumnTwips, 1440);
    // The table's Tag holds the title of the last lookup.
    EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("grade"))->Tag(), QStringLiteral("Grades"));
}

TEST_F(GradeLookupTest, CancelAndTheCloseBoxReturnNothing)
{
    // A first pick of row 2 with OK sets a selection, so the loop can show Cancel and the close
    // box clearing it.
    scripted.queueDialog(pick(nullptr, 2, 0));
    lookup(picker, QStringLiteral("GRADE"));
    ASSERT_EQ(picker.SelectedKeyFieldValue(), QStringLiteral("0789"));

    for (const int pressed : {1, -1}) {
        SCOPED_TRACE(pressed);
        scripted.queueDialog(pick(nullptr, 2, pressed));
        // A blank title leaves the caption as just Code Files, which is checked after the loop.
        const Outcome out = lookup(picker, QStringLiteral("GRADE"), QStringLiteral("   "));
        EXPECT_FALSE(out.result);
        // Cancel and the close box both return false with cancel set, and they empty every output
        // and every Selected value.
        EXPECT_TRUE(out.cancel);
        EXPECT_EQ(out.code, QString());
        EXPECT_EQ(out.description, QString());
        EXPECT_EQ(picker.SelectedKeyFieldValue(), QString());
        EXPECT_EQ(picker.SelectedCodeFieldValue(), QString());
        EXPECT_EQ(picker.SelectedDescFieldValue(), QString());
    }
    EXPECT_EQ(scripted.dialogTitles().back(), QStringLiteral("Code Files"));
}

TEST_F(GradeLookupTest, ReturnNothingEmptiesTheTextsButKeepsTheSelection)
{
    // The user picks Excellent, ticks Return Nothing and presses OK.
    scripted.queueDialog(pick(nullptr, 0, 0, true));
    Outcome out = lookup(picker, QStringLiteral("GRADE"));
    // This is not a cancel: the code and description are emptied, while the Selected values keep
    // the picked row.
    EXPECT_FALSE(out.cancel);
    EXPECT_EQ(out.code, QString());
    EXPECT_EQ(out.description, QString());
    EXPECT_EQ(picker.SelectedKeyFieldValue(), QStringLiteral("0123"));
    EXPECT_EQ(picker.SelectedDescFieldValue(), QStringLiteral("Excellent"));

    // An empty table opens with an empty list and the box ticked.
    adodb::RecordsetPtr none = codeSet({});
    picker.AddRS(none, QStringLiteral("EMPTY"), DisplayFields);
    // An empty set still caches a table, with row bound 0.
    EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("EMPTY"))->ArRows(), 0);
    Seen seen;
    // The user selects nothing and presses OK.
    scripted.queueDialog(pick(&seen, -1, 0));
    out = lookup(picker, QStringLiteral("EMPTY"));
    EXPECT_TRUE(seen.returnNothing);
    EXPECT_TRUE(seen.rows.isEmpty());
    EXPECT_FALSE(out.cancel);
    EXPECT_EQ(out.code, QString());
    EXPECT_EQ(out.description, QString());
}

TEST_F(GradeLookupTest, DoubleClickPicksAndHeaderClicksSort)
{
    QStringList orders;
    // The handler sorts by clicking headers and records the code column from top to bottom after
    // each click. It then picks a row by double-click without pressing any button.
    scripted.queueDialog([&](QDialog& dialog) {
        QTreeWidget* list = listOf(dialog);
        const auto codes = [list] {
            return list->topLevelItem(0)->text(1) + list->topLevelItem(1)->text(1) + list->topLevelItem(2)->text(1);
        };
        // Each click lands 5 pixels inside the section's left edge, at half the header's height.
        const auto clickHeader = [list](int column) {
            QHeaderView* header = list->header();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        clickHeader(1);  // the order flips from ascending: descending
        orders.append(codes());
        clickHeader(1);
        orders.append(codes());
        clickHeader(0);  // another column still flips the order
        orders.append(codes());
        // One click selects the top row, which is Good after the last sort. The double-click then
        // picks it with the same outcome as OK.
        const QPoint top = list->visualItemRect(list->topLevelItem(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, top);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, top);
        return int(QDialog::Rejected);
    });
    const Outcome out = lookup(picker, QStringLiteral("GRADE"));
    EXPECT_EQ(orders, (QStringList{QStringLiteral("CBA"), QStringLiteral("ABC"), QStringLiteral("BCA")}));
    EXPECT_FALSE(out.cancel);
    EXPECT_EQ(out.code, QStringLiteral("B"));  // "Good" heads the descending description order
}

TEST(CCodeFilePickerRSTest, JoinedFieldsMakeTheDescription)
{
    ui::ScriptedUi scripted;
    CCodeFilePickerRS picker;
    // Row 2 has no code and row 3 has no description, to show how empty fields join.
    adodb::RecordsetPtr rs = codeSet({{QStringLiteral("1"), QStringLiteral("AB"), QStringLiteral("Alpha")},
                                      {QStringLiteral("2"), QString(), QStringLiteral("Alpha")},
                                      {QStringLiteral("3"), QStringLiteral("AB"), QString()}});
    picker.AddRS(rs, QStringLiteral("T"), QStringLiteral("code,cdesc,code_id"));
    Seen seen;
    scripted.queueDialog(pick(&seen, 0, 0));
    // The join names code, then cdesc, and each description is those values joined with the
    // default separator ", ".
    Outcome out = lookup(picker, QStringLiteral("T"), QStringLiteral("t"), QStringLiteral("code, cdesc"));
    // An empty first field leaves just Alpha with no separator. An empty last field leaves "AB,"
    // with the trailing blank gone.
    EXPECT_EQ(seen.rows, (QStringList{QStringLiteral("AB, Alpha|AB"), QStringLiteral("Alpha|"), QStringLiteral("AB,|AB")}));
    EXPECT_EQ(out.description, QStringLiteral("AB, Alpha"));
    EXPECT_EQ(out.code, QStringLiteral("AB"));

    // Later joins use this separator, so cdesc, then code gives "Alpha / AB".
    picker.SetFieldSeparator(QStringLiteral(" / "));
    scripted.queueDialog(pick(&seen, 0, 0));
    lookup(picker, QStringLiteral("T"), QStringLiteral("t"), QStringLiteral("cdesc,code"));
    EXPECT_EQ(seen.rows.front(), QStringLiteral("Alpha / AB|AB"));
    scripted.queueDialog(pick(&seen, 0, 0));
    // A single join field given with blanks is trimmed and shows alone, with no separator.
    lookup(picker, QStringLiteral("T"), QStringLiteral("t"), QStringLiteral(" cdesc "));
    EXPECT_EQ(seen.rows.front(), QStringLiteral("Alpha|AB"));
}

TEST_F(GradeLookupTest, CaptionsChangeOnlyWithTwoDisplayNames)
{
    Seen seen;
    // A single name or an empty string leaves the default captions Col1 and Col2. Two
    // comma-separated names become the captions, trimmed.
    for (const QString& display : {QStringLiteral("cdesc"), QString(), QStringLiteral(" Name , Code ")}) {
        // Each pass picks row 0 and presses Cancel, since only the captions matter here.
        scripted.queueDialog(pick(&seen, 0, 1));
        lookup(picker, QStringLiteral("GRADE"), QStringLiteral("x"), std::nullopt, display);
        if (display.contains(QLatin1Char(','))) {
            EXPECT_EQ(seen.headers, (QStringList{QStringLiteral("Name"), QStringLiteral("Code")}));
        } else {
            EXPECT_EQ(seen.headers, (QStringList{QStringLiteral("Col1"), QStringLiteral("Col2")}));
        }
    }
}

TEST(CCodeFilePickerRSTest, ADuplicateKeyEndsTheLookupOnTheErrorPath)
{
    ui::ScriptedUi scripted;
    CCodeFilePickerRS picker;
    // Both rows share the key 7 in code_id.
    adodb::RecordsetPtr rs = codeSet({{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("One")},
                                      {QStringLiteral("7"), QStringLiteral("B"), QStringLiteral("Two")}});
    picker.AddRS(rs, QStringLiteral("DUP"), DisplayFields);
    // No handler is queued: the duplicate key stops the lookup before any dialog and shows a box
    // giving error 35602 and its source. Unlike on the not-found path, the code and description
    // are emptied.
    Outcome out = lookup(picker, QStringLiteral("DUP"));
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.code, QString());
    EXPECT_EQ(out.description, QString());
    EXPECT_TRUE(scripted.dialogTitles().empty());
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes().front().prompt,
              QStringLiteral("Error: 35602 - Key is not unique in collection\r\nSource: CCodeFilePickerRS"));
    EXPECT_EQ(scripted.boxes().front().title, QStringLiteral("CCodeFilePickerRS"));
}

TEST(CCodeFilePickerRSTest, AddRsCopiesFromTheCurrentRecordAndReplacesTheType)
{
    CCodeFilePickerRS picker;
    adodb::RecordsetPtr rs = grades();
    // The cursor is moved to the second record, so only Good and Fair are copied and the set is
    // left at its end.
    rs->MoveNext();
    EXPECT_TRUE(picker.AddRS(rs, QStringLiteral("GRADE"), DisplayFields));
    EXPECT_TRUE(rs->IsEOF());
    std::shared_ptr<CArray> table = picker.CodeTypeExist(QStringLiteral("grade"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->ArRows(), 2);
    // Three columns named after the display fields are followed by one more with an empty name.
    EXPECT_EQ(table->AliasFldsStr(), QStringLiteral("cdesc,code,code_id,"));
    EXPECT_EQ(table->AtIndex(QStringLiteral("cdesc"), 0), QStringLiteral("Good"));
    EXPECT_EQ(table->AtIndex(QStringLiteral("code"), 1), QStringLiteral("C     "));  // as the column holds it

    // Without display fields every field is copied, named as in the set.
    adodb::RecordsetPtr all = grades();
    // Copying under GRADE again replaces the cached table.
    picker.AddRS(all, QStringLiteral("GRADE"), QString());
    table = picker.CodeTypeExist(QStringLiteral("GRADE"));
    EXPECT_EQ(table->ArRows(), 3);
    // Without display fields, the names follow the set's field order, with two empty-named columns
    // after them.
    EXPECT_EQ(table->AliasFldsStr(), QStringLiteral("code_id,code,cdesc,,"));
    // The alias lookup ignores case.
    EXPECT_EQ(table->AtIndex(QStringLiteral("CODE_ID"), 2), QStringLiteral("0789"));
}

TEST(CCodeFilePickerRSTest, AFailedCopyKeepsTheTableTheTypeHad)
{
    struct Case {
        const char* name;
        std::vector<CodeRow> rows;
        QString display;
    };
    // Each case makes AddRS fail: a null in cdesc, a display field the set lacks, or more display
    // fields than the table has columns.
    const Case cases[] = {
        {"a null value", {{QStringLiteral("1"), QStringLiteral("A"), sys::Variant::null()}}, DisplayFields},
        {"an unknown display field", {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("x")}}, QStringLiteral("cdesc,nosuch")},
        {"more display fields than columns", {{QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("x")}},
         QStringLiteral("code,code,code,code,code")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCodeFilePickerRS picker;
        adodb::RecordsetPtr bad = codeSet(c.rows);
        // A failed copy under a new type returns false but still caches an empty table under that
        // type.
        EXPECT_FALSE(picker.AddRS(bad, QStringLiteral("NEW"), c.display));
        ASSERT_TRUE(picker.CodeTypeExist(QStringLiteral("NEW")));
        EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("NEW"))->ArRows(), 0);

        adodb::RecordsetPtr good = grades();
        picker.AddRS(good, QStringLiteral("GRADE"), DisplayFields);
        const std::shared_ptr<CArray> before = picker.CodeTypeExist(QStringLiteral("GRADE"));
        // A fresh set, with its cursor on the first record, is built for the second try.
        bad = codeSet(c.rows);
        // A failed copy under an existing type, given here in lower case, leaves the same table
        // object in place with its three rows.
        EXPECT_FALSE(picker.AddRS(bad, QStringLiteral("grade"), c.display));
        EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("GRADE")), before);
        EXPECT_EQ(before->ArRows(), 3);
    }
}

TEST(CCodeFilePickerRSTest, LookupsWithoutTheDialogAndRemove)
{
    ui::ScriptedUi scripted;
    CCodeFilePickerRS picker;
    adodb::RecordsetPtr rs = grades();
    // Empty display fields copy every field in set order, so cdesc is column 2.
    picker.AddRS(rs, QStringLiteral("GRADE"), QString());
    // GetInitVal finds the value in the search column, ignoring case, and returns that row's value
    // in the return column. The type is trimmed and matched without regard to case.
    EXPECT_EQ(picker.GetInitVal(QStringLiteral(" grade"), QStringLiteral("b"), QStringLiteral("code"), QStringLiteral("cdesc")),
              QStringLiteral("Good"));
    // A value or a type that is not found gives an empty string, without a message box.
    EXPECT_EQ(picker.GetInitVal(QStringLiteral("GRADE"), QStringLiteral("Z"), QStringLiteral("code"), QStringLiteral("cdesc")),
              QString());
    EXPECT_EQ(picker.GetInitVal(QStringLiteral("NONE"), QStringLiteral("A"), QStringLiteral("code"), QStringLiteral("cdesc")),
              QString());
    EXPECT_TRUE(scripted.boxes().empty());
    // An unknown return column throws ComError instead.
    EXPECT_THROW(picker.GetInitVal(QStringLiteral("GRADE"), QStringLiteral("A"), QStringLiteral("code"), QStringLiteral("nosuch")),
                 com::ComError);

    bool exists = false;
    // The flag is set to true only when the type is found; otherwise it keeps the value passed in,
    // false here and true below.
    EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("NONE"), &exists), nullptr);
    EXPECT_FALSE(exists);
    exists = true;
    EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("NONE"), &exists), nullptr);
    EXPECT_TRUE(exists);  // left as passed
    exists = false;
    // The table handed out is the cached one: a change to it shows in later look-ups.
    std::shared_ptr<CArray> shared = picker.CodeTypeExist(QStringLiteral("grade"), &exists);
    EXPECT_TRUE(exists);
    // Column 2 is cdesc, so row 0, code A, now has the description Superb.
    shared->ArAddItem(2, 0, QStringLiteral("Superb"));
    EXPECT_EQ(picker.GetInitVal(QStringLiteral("GRADE"), QStringLiteral("a"), QStringLiteral("code"), QStringLiteral("cdesc")),
              QStringLiteral("Superb"));

    // Remove trims the type and ignores case. Removing an unknown type raises nothing.
    picker.Remove(QStringLiteral(" Grade "));
    picker.Remove(QStringLiteral("NONE"));
    EXPECT_EQ(picker.CodeTypeExist(QStringLiteral("GRADE")), nullptr);
}

TEST(CCodeFilePickerRSTest, TheRegistryCreatesBothClasses)
{
    // RegisterQuarrow makes both classes creatable from the registry, by program ID and by class
    // ID.
    RegisterQuarrow();
    auto& registry = com::ClassRegistry::instance();
    EXPECT_TRUE(registry.createObjectAs<CCodeFilePickerRS>(QStringLiteral("CodeFilePickerDLL.CCodeFilePickerRS")));
    const auto picker = registry.createObjectAs<CCodeFilePickerRS>(QStringLiteral("{9177c6f8-2f20-4e10-8aac-0a3d8bf9371c}"));
    // A new picker joins fields with ", " by default.
    EXPECT_EQ(picker->FieldSeparator(), QStringLiteral(", "));
    EXPECT_TRUE(registry.createObjectAs<CArray>(QStringLiteral("{4A8F8B96-4278-496E-80E2-0308009CD6C2}")));
    EXPECT_TRUE(registry.createObjectAs<CArray>(QStringLiteral("CodeFilePickerDLL.CArray")));
}
