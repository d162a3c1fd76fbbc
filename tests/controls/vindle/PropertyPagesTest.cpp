/*
 * Drives the three property pages and the property sheet against a CodeFilePicker on a form. A
 * test loads the control into a page with SetSelectedControls, changes the page's named inputs,
 * calls ApplyChanges and reads the control back. Message boxes are captured by ui::ScriptedUi and
 * checked by prompt, title, icon and buttons, and a modal sheet is run by a script queued on it.
 * The code box and description box pages check the typed size before writing anything, write it
 * only when it was edited, and set the other share to its complement.
 */
#include "controls/Vindle/CodeFilePicker.h"
#include "controls/Vindle/CodeFilePickerPropertySheet.h"
#include "controls/Vindle/pgCodeBox.h"
#include "controls/Vindle/pgCodeFilePicker.h"
#include "controls/Vindle/pgDescBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using vindle::CodeFilePicker;
using vindle::enumShowControl;

namespace {

// Finds a widget by object name. A missing one is recorded as a non-fatal failure that names it,
// and nullptr is returned.
template <class T>
T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Every test starts from a picker parented to a plain form and sized 3315 by 315, with the
// defaults the tests rely on: shares of 0.2 and 0.8, code text Code, and ShowBoth.
class PropertyPagesTest : public ::testing::Test {
protected:
    PropertyPagesTest()
    {
        picker = new CodeFilePicker(&form);
        picker->Size(3315, 315);
    }

    // Declared first, so it is built before the form and picker and destroyed after them, and it
    // catches any box or dialog they raise.
    ui::ScriptedUi scripted;
    QWidget form;
    // Owned by form through its Qt parent, which deletes it; the fixture never deletes it itself.
    CodeFilePicker* picker = nullptr;
};

// One typed size: the text put in txtSize, the box prompt expected (or nullptr when the size is
// accepted), and the code share the control holds afterwards, which is 0.2 when the size is
// refused.
struct SizeCase {
    const char* name;
    const char* typed;
    const char* message;  // nullptr: accepted
    float codeShare;
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << c.name;
}

// Combines the picker fixture with a SizeCase parameter.
class CodeBoxSizeTest : public PropertyPagesTest, public ::testing::WithParamInterface<SizeCase> {};

// A refused size blocks the whole apply: the code text and the auto-get flag set alongside it are
// not written either, and the size edit stays pending. An accepted size lets the code text be
// written trimmed, so " NEW " becomes "NEW".
TEST_P(CodeBoxSizeTest, ChecksTheSizeBeforeWritingAnything)
{
    const SizeCase& c = GetParam();
    vindle::pgCodeBox page;
    page.SetSelectedControls({picker});
    child<QLineEdit>(page, "txtCodeText")->setText(QStringLiteral(" NEW "));
    child<QCheckBox>(page, "chkAutoGetDesc")->setChecked(true);
    child<QLineEdit>(page, "txtSize")->setText(QString::fromLatin1(c.typed));

    EXPECT_EQ(page.ApplyChanges(), c.message == nullptr);
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), c.codeShare);
    // The description share is the complement even when the size is refused: 1 - 0.2 = 0.8 from
    // the defaults.
    EXPECT_FLOAT_EQ(picker->DescriptionBoxSize(), 1.0f - c.codeShare);
    if (c.message) {
        ASSERT_EQ(scripted.boxes().size(), 1u);
        EXPECT_EQ(scripted.boxes().front().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(scripted.boxes().front().title, QStringLiteral("Code Box Property"));
        EXPECT_EQ(scripted.boxes().front().icon, ui::MsgBox::Exclamation);
        EXPECT_EQ(scripted.boxes().front().buttons, ui::MsgBox::OKOnly);
        EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("Code"));
        EXPECT_FALSE(picker->AutoGetDescription());
        EXPECT_TRUE(page.SizeEdited());
    } else {
        EXPECT_TRUE(scripted.boxes().empty());
        EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("NEW"));
        EXPECT_TRUE(picker->AutoGetDescription());
        EXPECT_FALSE(page.SizeEdited());
    }
}

// The range is inclusive at 0 and at 1, and blanks around the number are accepted. Text that does
// not parse, including an empty field and a comma decimal, gets the other message.
INSTANTIATE_TEST_SUITE_P(
    TypedSizes, CodeBoxSizeTest,
    ::testing::Values(SizeCase{"Quarter", "0.25", nullptr, 0.25f}, SizeCase{"One", "1", nullptr, 1.0f},
                      SizeCase{"Zero", "0.0", nullptr, 0.0f}, SizeCase{"Spaced", " 0.5 ", nullptr, 0.5f},
                      SizeCase{"AboveOne", "1.5", "Size value is ranged from 0.0 - 1.0", 0.2f},
                      SizeCase{"Negative", "-0.5", "Size value is ranged from 0.0 - 1.0", 0.2f},
                      SizeCase{"Letters", "abc", "Invalid size value", 0.2f},
                      SizeCase{"Empty", "", "Invalid size value", 0.2f},
                      SizeCase{"CommaDecimal", "0,5", "Invalid size value", 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyPagesTest, CodeBoxPageLoadsTheControl)
{
    picker->SetEnabledCodeBox(false);
    picker->SetAutoGetDescription(true);
    picker->SetCodeBoxText(QStringLiteral("SDF"));
    vindle::pgCodeBox page;
    page.SetSelectedControls({picker});
    EXPECT_FALSE(child<QCheckBox>(page, "chkEnabled")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "chkAutoGetDesc")->isChecked());
    EXPECT_EQ(child<QLineEdit>(page, "txtCodeText")->text(), QStringLiteral("SDF"));
    EXPECT_EQ(child<QLineEdit>(page, "txtSize")->text(), QStringLiteral("0.2"));
    // Loading changes the inputs, which counts as an edit; the size itself is not edited.
    EXPECT_TRUE(page.Changed());
    EXPECT_FALSE(page.SizeEdited());
}

// Shares of 0.3 and 0.6, which do not add up, are set by a property bag round trip that overwrites
// two keys of the control's own saved properties. Applying another edit after a repaint leaves
// both shares alone, because an unedited size is not written.
TEST_F(PropertyPagesTest, UntouchedSizeIsNotWrittenSoUnequalSharesStay)
{
    ui::PropertyBag bag;
    picker->WriteProperties(bag);
    bag.WriteProperty(QStringLiteral("CodeBoxSize"), 0.3f);
    bag.WriteProperty(QStringLiteral("DescriptionBoxSize"), 0.6f);
    picker->ReadProperties(bag);

    vindle::pgCodeBox page;
    page.SetSelectedControls({picker});
    page.repaint();
    child<QCheckBox>(page, "chkEnabled")->setChecked(false);
    ASSERT_TRUE(page.ApplyChanges());
    EXPECT_FALSE(picker->EnabledCodeBox());
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), 0.3f);
    EXPECT_FLOAT_EQ(picker->DescriptionBoxSize(), 0.6f);
}

// Pressing End and then typing 5 turns the loaded 0.2 into 0.25 in a shown page. The repaint and
// event processing before the apply must not reload the field, so the shares become 0.25 and 0.75.
TEST_F(PropertyPagesTest, TypedSizeSurvivesARepaintBeforeApply)
{
    vindle::pgCodeBox page;
    page.resize(page.minimumSize());
    page.show();
    page.SetSelectedControls({picker});
    QTest::keyClick(child<QLineEdit>(page, "txtSize"), Qt::Key_End);
    QTest::keyClicks(child<QLineEdit>(page, "txtSize"), QStringLiteral("5"));
    page.repaint();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.ApplyChanges());
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), 0.25f);
    EXPECT_FLOAT_EQ(picker->DescriptionBoxSize(), 0.75f);
}

// The description page loads the description share, 0.8, and writes its text untrimmed, unlike the
// code box page. Its chkAutoGetDesc box sets AutoGetCode, and a description share of 0.6 makes the
// code share 0.4.
TEST_F(PropertyPagesTest, DescriptionBoxPageWritesTheOtherShareThroughTheControl)
{
    picker->SetEnabledDescriptionBox(false);
    vindle::pgDescBox page;
    page.SetSelectedControls({picker});
    EXPECT_EQ(child<QLineEdit>(page, "txtSize")->text(), QStringLiteral("0.8"));
    EXPECT_FALSE(child<QCheckBox>(page, "chkEnableDesc")->isChecked());

    child<QLineEdit>(page, "txtDescText")->setText(QStringLiteral(" Fixed "));
    child<QCheckBox>(page, "chkEnableDesc")->setChecked(true);
    child<QCheckBox>(page, "chkAutoGetDesc")->setChecked(true);
    child<QLineEdit>(page, "txtSize")->setText(QStringLiteral("0.6"));
    ASSERT_TRUE(page.ApplyChanges());
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral(" Fixed "));
    EXPECT_TRUE(picker->EnabledDescriptionBox());
    EXPECT_TRUE(picker->AutoGetCode());
    EXPECT_FLOAT_EQ(picker->DescriptionBoxSize(), 0.6f);
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), 0.4f);

    // A size of 2 is refused, with the description page's own title on the box.
    child<QLineEdit>(page, "txtSize")->setText(QStringLiteral("2"));
    EXPECT_FALSE(page.ApplyChanges());
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes().front().title, QStringLiteral("Description Box Property"));
}

// The mode list's index matches the mode, and 2 is ShowBoth, the loaded default. Applying index 0
// hides the picker's txtCode child at once.
TEST_F(PropertyPagesTest, MainPageOffersTheThreeModesAndWritesEveryInput)
{
    vindle::pgCodeFilePicker page;
    auto* modes = child<QComboBox>(page, "cbCtrl");
    ASSERT_EQ(modes->count(), 3);
    EXPECT_EQ(modes->itemText(0), QStringLiteral("0 - ShowDiscriptionOnly"));
    EXPECT_EQ(modes->itemText(1), QStringLiteral("1 - ShowCodeOnly"));
    EXPECT_EQ(modes->itemText(2), QStringLiteral("2 - ShowBoth"));
    EXPECT_FALSE(modes->isEditable());

    picker->SetGetFields(QStringLiteral("code"));
    page.SetSelectedControls({picker});
    EXPECT_EQ(modes->currentIndex(), 2);
    EXPECT_TRUE(child<QCheckBox>(page, "chkEnabled")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "chkEnableFldToggle")->isChecked());
    EXPECT_EQ(child<QLineEdit>(page, "txtGetFlds")->text(), QStringLiteral("code"));

    modes->setCurrentIndex(0);
    child<QCheckBox>(page, "chkEnabled")->setChecked(false);
    child<QCheckBox>(page, "chkEnableFldToggle")->setChecked(false);
    child<QLineEdit>(page, "txtCodeType")->setText(QStringLiteral("FILETYPE"));
    child<QLineEdit>(page, "txtCodeDesc")->setText(QStringLiteral("File types"));
    child<QLineEdit>(page, "txtToolTip")->setText(QStringLiteral("tip"));
    ASSERT_TRUE(page.ApplyChanges());
    EXPECT_EQ(picker->ShowControl(), enumShowControl::ShowDescriptionOnly);
    EXPECT_TRUE(picker->findChild<QLineEdit*>(QStringLiteral("txtCode"))->isHidden());
    EXPECT_FALSE(picker->Enabled());
    EXPECT_FALSE(picker->EnabledToggle());
    EXPECT_EQ(picker->CodeFileType(), QStringLiteral("FILETYPE"));
    EXPECT_EQ(picker->CodeFileDescription(), QStringLiteral("File types"));
    EXPECT_EQ(picker->ToolTipText(), QStringLiteral("tip"));
}

// Only the first selected control is changed; the second keeps its default of 0.2.
TEST_F(PropertyPagesTest, PagesWorkOnTheFirstSelectedControlOnly)
{
    CodeFilePicker second(&form);
    vindle::pgCodeBox page;
    page.SetSelectedControls({picker, &second});
    child<QLineEdit>(page, "txtSize")->setText(QStringLiteral("0.5"));
    ASSERT_TRUE(page.ApplyChanges());
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), 0.5f);
    EXPECT_FLOAT_EQ(second.CodeBoxSize(), 0.2f);
}

TEST_F(PropertyPagesTest, SheetShowsThePagesAsTabsAndKeepsARefusedPageOpen)
{
    // The script runs while ShowPropertyPages holds the sheet modal. The first Ok is refused on
    // the code box tab, so one box is shown and the sheet stays open on that tab; the second Ok,
    // with 0.4, closes it.
    scripted.queueDialog([](QDialog& sheet) {
        auto* tabs = sheet.findChild<QTabWidget*>();
        EXPECT_EQ(tabs->count(), 3);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("CodeFilePicker"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("CodeBox"));
        EXPECT_EQ(tabs->tabText(2), QStringLiteral("Description Box"));
        auto* buttons = sheet.findChild<QDialogButtonBox*>();
        tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("txtSize"))->setText(QStringLiteral("7"));
        buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_TRUE(sheet.isVisible());  // refused: still open on the code box page
        EXPECT_EQ(tabs->currentIndex(), 1);
        tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("txtSize"))->setText(QStringLiteral("0.4"));
        buttons->button(QDialogButtonBox::Ok)->click();
        EXPECT_FALSE(sheet.isVisible());
        return sheet.result();
    });
    picker->ShowPropertyPages();
    // No pending dialogs shows that the queued script was used.
    EXPECT_EQ(scripted.pendingDialogs(), 0);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes().front().prompt, QStringLiteral("Size value is ranged from 0.0 - 1.0"));
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), 0.4f);
}

TEST_F(PropertyPagesTest, SheetReportsAShowModeTheListCannotShow)
{
    // 5 has no entry in the three-item list, so building the sheet loads a mode it cannot show and
    // reports it.
    picker->SetShowControl(static_cast<enumShowControl>(5));
    vindle::CodeFilePickerPropertySheet sheet({picker});
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes().front().prompt, QStringLiteral("Invalid property value"));
}

TEST_F(PropertyPagesTest, LabelsCarryTheirAccessKeysAndBuddies)
{
    vindle::pgCodeFilePicker main;
    vindle::pgDescBox descriptionPage;
    EXPECT_EQ(child<QLabel>(main, "lblMainProp_0")->text(), QStringLiteral("CodeFile&Type"));
    // The buddy makes the label's access key move the focus to txtToolTip.
    EXPECT_EQ(child<QLabel>(main, "lblMainProp_4")->buddy(), child<QLineEdit>(main, "txtToolTip"));
    EXPECT_EQ(child<QCheckBox>(main, "chkEnableFldToggle")->text(), QStringLiteral("Enabled&FieldToggle"));
    EXPECT_EQ(child<QLabel>(descriptionPage, "lblCode_0")->text(), QStringLiteral("&DescriptionBoxText"));
    EXPECT_EQ(child<QCheckBox>(descriptionPage, "chkAutoGetDesc")->text(), QStringLiteral("AutoGet&Code"));
}

}  // namespace
