/*
 * Drives CodeFilePicker, which combines a code box "txtCode", a description box "txtDesc" and a
 * pull-down button "cmdPullDown". The tests use its properties, keys, mouse and host callbacks.
 * The fixture gives the picker a RecordingHost, which returns scripted answers and records each
 * call with its arguments, and a size of 3315 x 315 twips (221 x 21 pixels at 15 twips a pixel).
 * The tests cover defaults, registration, twip-to-pixel layout, ShowControl modes and Ctrl+G
 * cycling, focus moves, pull-down and Enter lookups through the host, trimming, box shares, part
 * states, colours and signals.
 */
#include "controls/Vindle/CodeFilePicker.h"
#include "controls/Vindle/RegisterVindle.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/controls/vindle/RecordingHost.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using vindle::CodeFilePicker;
using vindle::enumShowControl;

namespace {

class CodeFilePickerTest : public ::testing::Test {
protected:
    CodeFilePickerTest()
    {
        // The picker is a child of form, which owns it and deletes it; the raw pointer is only a
        // handle.
        picker = new CodeFilePicker(&form);
        picker->setHost(&host);
        picker->SetCodeFileType(QStringLiteral("FILETYPE"));
        picker->SetCodeFileDescription(QStringLiteral("File types"));
        picker->Size(3315, 315);
        // Parts are found by object name; the tests below use these pointers without checking
        // them.
        code = picker->findChild<QLineEdit*>(QStringLiteral("txtCode"));
        description = picker->findChild<QLineEdit*>(QStringLiteral("txtDesc"));
        button = picker->findChild<QToolButton*>(QStringLiteral("cmdPullDown"));
    }

    // Shows the form and makes it the active window, so that focus moves can happen.
    void showForm()
    {
        // The form must be shown and active before setFocus or hasFocus mean anything in the focus
        // tests.
        form.resize(400, 100);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    ui::ScriptedUi scripted;
    RecordingHost host;
    QWidget form;
    CodeFilePicker* picker = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit* description = nullptr;
    QToolButton* button = nullptr;
};

TEST_F(CodeFilePickerTest, NewControlHasItsCreationAndPlacementState)
{
    // An unparented control shows its creation state. This includes ShowBoth, fields "code,
    // cdesc", the toggle on, both auto-gets off, shares 0.2 and 0.8, and a size hint of 291 x 54
    // pixels.
    CodeFilePicker fresh;
    EXPECT_EQ(fresh.ShowControl(), enumShowControl::ShowBoth);
    EXPECT_EQ(fresh.GetFields(), QStringLiteral("code, cdesc"));
    EXPECT_TRUE(fresh.EnabledToggle());
    EXPECT_FALSE(fresh.AutoGetCode());
    EXPECT_FALSE(fresh.AutoGetDescription());
    EXPECT_FLOAT_EQ(fresh.CodeBoxSize(), 0.2f);
    EXPECT_FLOAT_EQ(fresh.DescriptionBoxSize(), 0.8f);
    EXPECT_EQ(fresh.CodeBoxText(), QStringLiteral("Code"));
    EXPECT_EQ(fresh.DescriptionBoxText(), QStringLiteral("Description"));
    EXPECT_EQ(fresh.CodeBackColor(), 0x80000005u);
    EXPECT_EQ(fresh.CodeForeColor(), 0x80000008u);
    EXPECT_EQ(fresh.sizeHint(), QSize(291, 54));
}

TEST_F(CodeFilePickerTest, RegistersUnderItsProgramIdentifier)
{
    // After registration the program identifier creates an object that queries as a CodeFilePicker
    // and that asCodePicker accepts. The brace-enclosed class identifier also creates an object.
    vindle::RegisterVindle();
    const auto created = com::ClassRegistry::instance().createObject(QStringLiteral("DWEXCodePickerCtrl.CodeFilePicker"));
    const auto asPicker = com::ClassRegistry::queryInterface<CodeFilePicker>(created);
    EXPECT_NE(ui::asCodePicker(asPicker.get()), nullptr);
    EXPECT_NE(com::ClassRegistry::instance().createObject(QStringLiteral("{0FFFDA08-19FA-4209-9CE7-510041A71792}")),
              nullptr);
}

TEST_F(CodeFilePickerTest, LayoutLandsOnWholePixelsAndRaisesResize)
{
    QSignalSpy resized(picker, &CodeFilePicker::Resize);
    // The size is in twips: 4365 / 15 = 291 and 345 / 15 = 23 pixels. One Resize is raised.
    picker->Size(4365, 345);  // 291 x 23 pixels
    EXPECT_EQ(resized.count(), 1);
    // F = 4050: code box 800 twips, description box 3230 from 800, button from 4045.
    EXPECT_EQ(code->geometry(), QRect(0, 0, 53, 23));
    EXPECT_EQ(description->geometry(), QRect(53, 0, 216, 23));
    EXPECT_EQ(button->geometry(), QRect(270, 0, 21, 23));
    EXPECT_FALSE(code->isHidden());
    EXPECT_FALSE(description->isHidden());
}

TEST_F(CodeFilePickerTest, ShowControlToItsOwnValueDoesNothing)
{
    QSignalSpy changed(picker, &CodeFilePicker::PropertyChanged);
    QSignalSpy resized(picker, &CodeFilePicker::Resize);
    // Setting the current mode again returns early: no PropertyChanged and no Resize.
    picker->SetShowControl(enumShowControl::ShowBoth);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(resized.count(), 0);
}

TEST_F(CodeFilePickerTest, ShowControlHidesBoxesRelaysAndReportsOnce)
{
    QSignalSpy changed(picker, &CodeFilePicker::PropertyChanged);
    QSignalSpy resized(picker, &CodeFilePicker::Resize);
    // Code only hides the description box and widens the code box to 2990 twips. It raises one
    // Resize and one PropertyChanged, whose first argument is the property name.
    picker->SetShowControl(enumShowControl::ShowCodeOnly);
    EXPECT_TRUE(description->isHidden());
    EXPECT_FALSE(code->isHidden());
    EXPECT_FLOAT_EQ(picker->partLayout().code.width, 2990);
    EXPECT_EQ(resized.count(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toString(), QStringLiteral("ShowControl"));

    picker->SetShowControl(enumShowControl::ShowDescriptionOnly);
    EXPECT_TRUE(code->isHidden());
    EXPECT_FALSE(description->isHidden());
}

TEST_F(CodeFilePickerTest, ShowControlOutsideTheThreeIsStoredAndKeepsVisibility)
{
    picker->SetShowControl(enumShowControl::ShowCodeOnly);
    QSignalSpy changed(picker, &CodeFilePicker::PropertyChanged);
    // An out-of-range mode is stored and reported, but shows and hides nothing, so the description
    // box stays hidden from code-only. The layout falls back to the ShowBoth positions.
    picker->SetShowControl(static_cast<enumShowControl>(5));
    EXPECT_EQ(static_cast<int>(picker->ShowControl()), 5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(description->isHidden());
    // Natural ShowBoth positions; only the heights follow the control.
    EXPECT_FLOAT_EQ(picker->partLayout().code.width, 855);
    EXPECT_FLOAT_EQ(picker->partLayout().button.left, 3050);

    // Ctrl+G steps an out-of-range value to the next number, 5 to 6, instead of entering the
    // three-mode cycle.
    QTest::keyClick(code, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(static_cast<int>(picker->ShowControl()), 6);
}

TEST_F(CodeFilePickerTest, CtrlGCyclesTheShowModes)
{
    struct Step {
        enumShowControl from;
        enumShowControl to;
    };
    // Ctrl+G on any part cycles Both, then description only, then code only, then back to Both.
    for (const Step step : {Step{enumShowControl::ShowBoth, enumShowControl::ShowDescriptionOnly},
                            Step{enumShowControl::ShowDescriptionOnly, enumShowControl::ShowCodeOnly},
                            Step{enumShowControl::ShowCodeOnly, enumShowControl::ShowBoth}}) {
        picker->SetShowControl(step.from);
        QTest::keyClick(button, Qt::Key_G, Qt::ControlModifier);
        EXPECT_EQ(picker->ShowControl(), step.to) << static_cast<int>(step.from);
    }
}

TEST_F(CodeFilePickerTest, CtrlGDoesNothingWithShiftOrWithoutTheToggle)
{
    // Ctrl+Shift+G, Alt+G and Ctrl+G with EnabledToggle off all leave the mode at ShowBoth.
    QTest::keyClick(code, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(picker->ShowControl(), enumShowControl::ShowBoth);
    QTest::keyClick(code, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(picker->ShowControl(), enumShowControl::ShowBoth);
    picker->SetEnabledToggle(false);
    QTest::keyClick(code, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(picker->ShowControl(), enumShowControl::ShowBoth);
}

TEST_F(CodeFilePickerTest, FocusFollowsTheShownBoxUnlessItCannotTakeIt)
{
    showForm();
    // Switching to code only moves the focus into the code box.
    picker->SetShowControl(enumShowControl::ShowCodeOnly);
    EXPECT_TRUE(code->hasFocus());
    // From code only straight to description only: the description box is still hidden when
    // the focus would move, so the focus stays where it was.
    picker->SetShowControl(enumShowControl::ShowDescriptionOnly);
    EXPECT_FALSE(description->hasFocus());
    EXPECT_FALSE(description->isHidden());

    // With the code box disabled, ShowBoth cannot move focus into it, so the focus stays on the
    // description box.
    description->setFocus();
    picker->SetEnabledCodeBox(false);
    picker->SetShowControl(enumShowControl::ShowBoth);
    EXPECT_TRUE(description->hasFocus());
}

TEST_F(CodeFilePickerTest, PullDownTakesTheHostsChoiceTrimmed)
{
    QStringList order;
    // Click is logged into the same list before the host's calls are appended, to prove it fires
    // before RetrieveCodeFile.
    QObject::connect(picker, &CodeFilePicker::Click, [&] { order << QStringLiteral("Click"); });
    // The answers are padded with spaces so that trimming on the way into the boxes can be seen.
    host.codeAnswer = QStringLiteral("  SDF ");
    host.descriptionAnswer = QStringLiteral(" Fixed width  ");
    picker->SetCodeBoxText(QStringLiteral("FD"));
    picker->SetDescriptionBoxText(QStringLiteral("Delim"));
    QSignalSpy changes(picker, &CodeFilePicker::Change);

    QTest::mouseClick(button, Qt::LeftButton);

    order << host.calls;
    EXPECT_EQ(order, QStringList({"Click", "RetrieveCodeFile"}));
    ASSERT_EQ(host.retrieves.size(), 1u);
    const RecordingHost::Retrieve& asked = host.retrieves.front();
    EXPECT_EQ(asked.codeType, QStringLiteral("FILETYPE"));
    EXPECT_EQ(asked.description, QStringLiteral("File types"));
    // The current box texts go to the host as defaults. The held code is still empty because no
    // pull-down has answered yet.
    EXPECT_EQ(asked.defCodeText, QStringLiteral("FD"));
    EXPECT_EQ(asked.defDescText, QStringLiteral("Delim"));
    EXPECT_EQ(asked.heldCode, QString());
    // Both answers are trimmed into the boxes, and only one Change is raised.
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("SDF"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("Fixed width"));
    EXPECT_EQ(changes.count(), 1);

    // The next pull-down hands the held values back in, as they came from the host.
    host.codeAnswer.reset();
    host.descriptionAnswer.reset();
    QTest::mouseClick(button, Qt::LeftButton);
    // The held values are the host's answers untrimmed, unlike the box texts.
    EXPECT_EQ(host.retrieves.back().heldCode, QStringLiteral("  SDF "));
    EXPECT_EQ(host.retrieves.back().heldDescription, QStringLiteral(" Fixed width  "));
}

TEST_F(CodeFilePickerTest, CancelledPullDownLeavesBoxesAndHeldValues)
{
    host.codeAnswer = QStringLiteral("SDF");
    host.descriptionAnswer = QStringLiteral("Fixed width");
    // This first pull-down leaves "SDF" and "Fixed width" held; the boxes are then overwritten by
    // hand.
    QTest::mouseClick(button, Qt::LeftButton);
    picker->SetCodeBoxText(QStringLiteral("FD"));
    picker->SetDescriptionBoxText(QStringLiteral("Delim"));

    host.cancel = true;
    host.codeAnswer.reset();
    host.descriptionAnswer.reset();
    // A cancelled pull-down changes neither box.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("FD"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("Delim"));

    // The held values are still those of the first pull-down.
    host.cancel = false;
    // With no new answers, an accepted pull-down puts the held values into the boxes.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("SDF"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("Fixed width"));
}

TEST_F(CodeFilePickerTest, UnhandledFirstPullDownEmptiesBothBoxes)
{
    // Without a host, Click is still raised; with nothing held yet, both boxes end up empty.
    picker->setHost(nullptr);
    QSignalSpy clicks(picker, &CodeFilePicker::Click);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(picker->CodeBoxText(), QString());
    EXPECT_EQ(picker->DescriptionBoxText(), QString());
}

TEST_F(CodeFilePickerTest, F4WithAnyModifierInAnyPartStartsAPullDown)
{
    // Three parts times four modifier sets make twelve F4 presses, and each must add exactly one
    // retrieval.
    int expected = 0;
    for (QWidget* part : {static_cast<QWidget*>(code), static_cast<QWidget*>(description), static_cast<QWidget*>(button)}) {
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers(Qt::AltModifier)}) {
            QTest::keyClick(part, Qt::Key_F4, modifiers);
            EXPECT_EQ(int(host.retrieves.size()), ++expected) << part->objectName().toStdString();
        }
    }
    // Pending events run at the start of every key handling.
    EXPECT_GE(scripted.processEventsCalls(), expected);
}

TEST_F(CodeFilePickerTest, EnterInTheCodeBoxAsksForTheDescriptionOnce)
{
    // AutoGetDescription is switched on first so that Enter turning it off can be seen.
    picker->SetAutoGetDescription(true);
    host.afterGetCodeAnswer = QStringLiteral(" Delimited file ");
    code->setText(QStringLiteral(" FDELIMETED "));
    QTest::keyClick(code, Qt::Key_Return);

    // The host gets the type, the untrimmed code and an empty third argument. The code box and the
    // answer are then both trimmed.
    EXPECT_EQ(host.afterGetCodeArgs, QStringList({"FILETYPE", " FDELIMETED ", ""}));
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("FDELIMETED"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("Delimited file"));
    // Enter leaves AutoGetDescription off, whatever it held before.
    EXPECT_FALSE(picker->AutoGetDescription());

    // Unhandled, the description box is emptied.
    host.afterGetCodeAnswer.reset();
    // Keypad Enter acts like Return. With no answer the description box is cleared, and the host
    // is asked again, once per press.
    QTest::keyClick(code, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(picker->DescriptionBoxText(), QString());
    EXPECT_EQ(host.calls, QStringList({"AfterGetCode", "AfterGetCode"}));
}

TEST_F(CodeFilePickerTest, EnterInTheDescriptionBoxAsksForTheCode)
{
    host.afterGetDescAnswer = QStringLiteral("SDF ");
    description->setText(QStringLiteral("Fixed width "));
    QTest::keyClick(description, Qt::Key_Return);
    // Enter in the description box passes the untrimmed description. The code answer is trimmed
    // into the code box, the description box is trimmed too, and AutoGetCode ends up off.
    EXPECT_EQ(host.afterGetDescArgs, QStringList({"FILETYPE", "Fixed width ", ""}));
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("SDF"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("Fixed width"));
    EXPECT_FALSE(picker->AutoGetCode());
}

TEST_F(CodeFilePickerTest, SetCodeTextWithoutAutoGetShowsTheLastHeldDescription)
{
    host.codeAnswer = QStringLiteral("SDF");
    host.descriptionAnswer = QStringLiteral("Fixed width");
    // This pull-down leaves "Fixed width" held as the description.
    QTest::mouseClick(button, Qt::LeftButton);

    // With AutoGetDescription off, SetCodeText trims the code without asking the host, and the
    // description box takes the held description.
    picker->SetCodeText(QStringLiteral("  NCASE  "));
    EXPECT_TRUE(host.afterGetCodeArgs.isEmpty());
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("NCASE"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("Fixed width"));
}

TEST_F(CodeFilePickerTest, TextPropertiesTrimOnlyTheCodeAndOnlyItRaisesChange)
{
    QSignalSpy changes(picker, &CodeFilePicker::Change);
    // Only the code is trimmed of spaces, and only the code box raises Change. The description
    // text is kept exactly as given.
    picker->SetCodeBoxText(QStringLiteral("  REQYES "));
    picker->SetDescriptionBoxText(QStringLiteral("  Required "));
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("REQYES"));
    EXPECT_EQ(picker->DescriptionBoxText(), QStringLiteral("  Required "));
    EXPECT_EQ(changes.count(), 1);

    // Typing follows the same rule: a key in the description box raises nothing, while one in the
    // code box raises Change.
    QTest::keyClicks(description, QStringLiteral("x"));
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClicks(code, QStringLiteral("x"));
    EXPECT_EQ(changes.count(), 2);
    // Tabs are no spaces: only spaces are trimmed.
    picker->SetCodeBoxText(QStringLiteral("\tA "));
    EXPECT_EQ(picker->CodeBoxText(), QStringLiteral("\tA"));
}

TEST_F(CodeFilePickerTest, BoxSizeSetsBothSharesAndReportsOnlyItsOwnName)
{
    QSignalSpy changed(picker, &CodeFilePicker::PropertyChanged);
    QSignalSpy resized(picker, &CodeFilePicker::Resize);
    // One share sets the other to 1 - value, so 0.3 gives 0.7, and the layout is redone with one
    // Resize.
    picker->SetCodeBoxSize(0.3f);
    EXPECT_FLOAT_EQ(picker->DescriptionBoxSize(), 0.7f);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_FLOAT_EQ(picker->partLayout().code.width, 890);  // 3000 x 0.3 - 10

    // Shares are not clamped: a description share of 1.5 leaves the code share at -0.5.
    picker->SetDescriptionBoxSize(1.5f);
    EXPECT_FLOAT_EQ(picker->CodeBoxSize(), -0.5f);
    // A negative box width is drawn as zero width.
    EXPECT_EQ(code->width(), 0);
    // Each setter reports only its own name, once, even though it changes both shares.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).front().toString(), QStringLiteral("CodeBoxSize"));
    EXPECT_EQ(changed.at(1).front().toString(), QStringLiteral("DescriptionBoxSize"));
}

TEST_F(CodeFilePickerTest, EnabledLockedAndBoxStatesActOnTheirOwnParts)
{
    // Locked makes only the description box read-only; the code box stays editable.
    picker->SetLocked(true);
    EXPECT_TRUE(description->isReadOnly());
    EXPECT_FALSE(code->isReadOnly());

    // Disabling the code box leaves the description box and the button enabled.
    picker->SetEnabledCodeBox(false);
    EXPECT_FALSE(picker->EnabledCodeBox());
    EXPECT_TRUE(picker->EnabledDescriptionBox());
    EXPECT_TRUE(button->isEnabled());

    // Enabled switches the button and the description box off and back on together.
    picker->SetEnabled(false);
    EXPECT_FALSE(picker->Enabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(description->isEnabled());
    picker->SetEnabled(true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(description->isEnabled());
}

TEST_F(CodeFilePickerTest, ColoursAndToolTipGoToTheirBoxes)
{
    // Back colour goes to the box's Base palette role and fore colour to its Text role. The
    // tooltip is set on the description box only.
    picker->SetCodeBackColor(ui::rgbColor(188, 195, 200));
    picker->SetDescriptionForeColor(ui::rgbColor(255, 0, 0));
    picker->SetToolTipText(QStringLiteral("Pick a file type"));
    EXPECT_EQ(code->palette().color(QPalette::Base), QColor(188, 195, 200));
    EXPECT_EQ(description->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(description->toolTip(), QStringLiteral("Pick a file type"));
    EXPECT_TRUE(code->toolTip().isEmpty());
}

TEST_F(CodeFilePickerTest, FrameworkDrivesItThroughTheCodePickerMembers)
{
    // The same members reached through the framework's CodePickerControl interface act on the
    // picker. The first PropertyChanged names "Enabled".
    ui::CodePickerControl* control = ui::asCodePicker(picker);
    ASSERT_NE(control, nullptr);
    QSignalSpy changed(picker, &CodeFilePicker::PropertyChanged);
    control->SetEnabled(false);
    control->SetCodeBackColor(ui::rgbColor(255, 255, 255));
    control->SetDescriptionBackColor(ui::rgbColor(255, 255, 255));
    control->SetCodeBoxText(QString());
    control->SetDescriptionBoxText(QString());
    EXPECT_FALSE(control->Enabled());
    EXPECT_EQ(control->CodeBoxText(), QString());
    EXPECT_EQ(changed.front().front().toString(), QStringLiteral("Enabled"));
}

TEST_F(CodeFilePickerTest, FocusAndDoubleClickInTheBoxesAreReported)
{
    showForm();
    // Each box raises CtrlGotFocus when it takes the focus, carrying the code file type. A
    // double-click raises DblClick. None of this calls the host.
    QSignalSpy focus(picker, &CodeFilePicker::CtrlGotFocus);
    QSignalSpy doubleClicks(picker, &CodeFilePicker::DblClick);
    description->setFocus();
    code->setFocus();
    ASSERT_EQ(focus.count(), 2);
    EXPECT_EQ(focus.back().front().toString(), QStringLiteral("FILETYPE"));
    QTest::mouseDClick(description, Qt::LeftButton);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_TRUE(host.calls.isEmpty());
}

}  // namespace
