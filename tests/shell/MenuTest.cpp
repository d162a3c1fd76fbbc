/*
 * Tests how basMenu turns a menu mode and record count into the shared menu flags and the enabled
 * state of the File menu and toolbar, and how RunFormCommand passes command words to the active
 * editor. The scripted UI, the running program and the frmFileType editor registration are fixture
 * members, built in that order for each test and torn down in reverse. A test opens the editor
 * with RunForm, issues commands, then reads the shared editorCalls log. Because that log is a
 * static vector shared by all tests, SetUp empties it before each test.
 */
#include "tests/shell/ShellFixture.h"
#include "tests/shell/TestEditor.h"

#include "framework/values/Globals.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"

#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using shelltest::editorCalls;

class ShellMenuTest : public testing::Test {
protected:
    // editorCalls is a static shared by every test, so without this clear one test's calls would
    // show up in the next test.
    void SetUp() override { editorCalls().clear(); }

    // Returns the menu item's enabled state and also expects the matching toolbar button to agree,
    // so each check covers both controls, with the menu item named in any mismatch.
    bool enabled(const char* menuItem, const char* button) const
    {
        frmMDIMain* window = mdlMainFunc::MDIMain();
        const bool item = window->MenuItem(QLatin1String(menuItem))->isEnabled();
        EXPECT_EQ(item, window->ToolbarButton(QLatin1String(button))->isEnabled()) << menuItem;
        return item;
    }

    // Members are built top to bottom, so the scripted UI is in place before the program starts.
    // They are destroyed in reverse: the editor registration goes first, then the program ends,
    // then the scripted UI.
    ui::ScriptedUi scripted;
    shelltest::RunningProgram program;
    // Registers TestEditor under frmFileType so that RunForm with that name opens it.
    shelltest::RegisteredEditors editors{{QStringLiteral("frmFileType")}};
};

TEST_F(ShellMenuTest, FlagsAndMenuStateAfterEachMode)
{
    // Each row is a mode and record count with the flags expected afterwards. Mode 1 sets browse,
    // turning on Edit and Delete only when the count is above zero. Mode 2 sets editing with Save
    // and Cancel on. Mode 3 clears every record flag and both mode flags.
    const struct {
        int mode;
        int count;
        bool newOn, editOn, saveOn, cancelOn, deleteOn, browse, editing;
    } cases[] = {
        {1, 0, true, false, false, false, false, true, false},
        {1, 3, true, true, false, false, true, true, false},
        {2, 3, false, false, true, true, false, false, true},
        {3, 3, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " count " << c.count);
        // The row's plain numbers are cast to the MenuMode and int16_t types SetMenuMode takes.
        basMenu::SetMenuMode(static_cast<basMenu::MenuMode>(c.mode), static_cast<std::int16_t>(c.count));
        EXPECT_EQ(gblnMenuNew, c.newOn);
        EXPECT_EQ(gblnMenuEdit, c.editOn);
        EXPECT_EQ(gblnMenuSave, c.saveOn);
        EXPECT_EQ(gblnMenuCancel, c.cancelOn);
        EXPECT_EQ(gblnMenuDelete, c.deleteOn);
        EXPECT_EQ(gblnBrowseMode, c.browse);
        EXPECT_EQ(gblnEditMode, c.editing);
        EXPECT_EQ(enabled("mnuFileNew", "btnNew"), c.newOn);
        EXPECT_EQ(enabled("mnuFileEdit", "btnEdit"), c.editOn);
        EXPECT_EQ(enabled("mnuFileSave", "btnSave"), c.saveOn);
        EXPECT_EQ(enabled("mnuFileCancel", "btnCancel"), c.cancelOn);
        EXPECT_EQ(enabled("mnuFileDelete", "btnDelete"), c.deleteOn);
        // Print and Exit stay enabled in every row, even in mode 3 where all record commands are
        // off.
        EXPECT_TRUE(enabled("mnuFilePrint", "btnPrint"));
        EXPECT_TRUE(enabled("mnuFileExit", "btnExit"));
    }
    // Runs after mode 3, and expects every flag and the New controls to be off afterwards.
    basMenu::DisableMenuItems();
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuSave || gblnMenuCancel || gblnMenuDelete || gblnBrowseMode
                 || gblnEditMode);
    EXPECT_FALSE(enabled("mnuFileNew", "btnNew"));
}

// Browse mode with one record turns on New, Edit and Delete, yet with no editor open every word
// returns false and nothing is logged.
TEST_F(ShellMenuTest, NoEditorOpenMeansNoCommandRuns)
{
    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, 1);
    for (const char* word : {"AddNewRecord", "EditRecord", "SaveRecord", "CancelChanges", "DeleteRecord"})
        EXPECT_FALSE(basMenu::RunFormCommand(QLatin1String(word))) << word;
    EXPECT_TRUE(editorCalls().empty());
}

TEST_F(ShellMenuTest, CommandsReachTheActiveEditorOnlyWhileTheirFlagIsSet)
{
    // The TestEditor constructor sets browse mode with one record.
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    // Browse mode with one record: Save and Cancel are refused without a call.
    EXPECT_FALSE(basMenu::RunFormCommand(QStringLiteral("SaveRecord")));
    EXPECT_FALSE(basMenu::RunFormCommand(QStringLiteral("CANCELCHANGES")));
    EXPECT_TRUE(editorCalls().empty());

    // Trace: Edit is allowed and switches to editing, so New is refused. Cancel returns to browse,
    // New then opens editing, and Save increments the count to 2 in browse. Delete is then allowed
    // and brings the count back to 1. An unknown word returns true without calling the editor.
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("editrecord")));    // any letter case
    EXPECT_FALSE(basMenu::RunFormCommand(QStringLiteral("AddNewRecord")));  // editing: New is off
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("CancelChanges")));
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("AddNewRecord")));
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("SaveRecord")));
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("deleterecord")));
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("PrintRecord"))) << "an unknown word calls nothing";

    // Lists only the accepted calls in order. The second field is the wait-cursor state the editor
    // saw, which was showing for Edit, New and Save but not for Cancel and Delete.
    const std::vector<std::pair<QString, bool>> expected{
        {QStringLiteral("EditRecord"), true},   {QStringLiteral("CancelChanges"), false},
        {QStringLiteral("AddNewRecord"), true}, {QStringLiteral("SaveRecord"), true},
        {QStringLiteral("DeleteRecord"), false}};
    ASSERT_EQ(editorCalls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(editorCalls()[i].command, expected[i].first);
        EXPECT_EQ(editorCalls()[i].hourglass, expected[i].second) << expected[i].first.toStdString();
    }
    EXPECT_FALSE(scripted.isWaitCursor()) << "the default pointer is back";
}

// Mixes menu items and toolbar buttons to show both send the same words. The two Print triggers
// add nothing to the log.
TEST_F(ShellMenuTest, FileMenuAndToolbarSendTheCommandWords)
{
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    frmMDIMain* window = mdlMainFunc::MDIMain();
    window->MenuItem(QStringLiteral("mnuFileEdit"))->trigger();
    window->ToolbarButton(QStringLiteral("btnCancel"))->trigger();
    window->ToolbarButton(QStringLiteral("btnNew"))->trigger();
    window->MenuItem(QStringLiteral("mnuFileSave"))->trigger();
    window->ToolbarButton(QStringLiteral("btnDelete"))->trigger();
    window->ToolbarButton(QStringLiteral("btnPrint"))->trigger();
    window->MenuItem(QStringLiteral("mnuFilePrint"))->trigger();
    QStringList commands;
    for (const shelltest::EditorCall& call : editorCalls())
        commands << call.command;
    EXPECT_EQ(commands, QStringList({QStringLiteral("EditRecord"), QStringLiteral("CancelChanges"),
                                     QStringLiteral("AddNewRecord"), QStringLiteral("SaveRecord"),
                                     QStringLiteral("DeleteRecord")}));
}

// MuteForm has none of the command methods, so the call fails. It is written to the error log
// under basMenu and RunFormCommand, shown in one dialog, and the wait cursor is reset.
TEST_F(ShellMenuTest, AFormWithoutTheCommandIsReported)
{
    mdlMainFunc::MDIMain()->ShowChild(new shelltest::MuteForm);
    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, 1);
    EXPECT_FALSE(basMenu::RunFormCommand(QStringLiteral("EditRecord")));
    const QByteArray log = program.folder().read(QStringLiteral("logs/errors.log"));
    // Log lines end in CR LF, so the match includes them.
    EXPECT_TRUE(log.contains("Error Number: 438\r\n")) << log.constData();
    EXPECT_TRUE(log.contains("Screen: basMenu\r\nProcedure: RunFormCommand\r\n"));
    EXPECT_EQ(scripted.dialogTitles().size(), 1u);
    EXPECT_FALSE(scripted.isWaitCursor());
}

}  // namespace
