/*
 * Implements the test editor: each command method logs itself to the shared editorCalls list with
 * the form's object name, the word and whether the wait cursor is showing, then moves the menu
 * mode the way a real editor would. Save increments the record count and Delete decrements it, and
 * the new count is passed to SetMenuMode, so the Edit and Delete flags follow it. UnloadForm asks
 * the save question outside browse mode. RegisteredEditors registers a factory for a plain
 * TestEditor under each name and unregisters the names when destroyed.
 */
#include "tests/shell/TestEditor.h"

#include "shell/FormRegistry.h"

#include "framework/editors/FormHost.h"
#include "framework/values/Globals.h"
#include "framework/editors/basMenu.h"
#include "platform/ui/UiService.h"

namespace shelltest {

std::vector<EditorCall>& editorCalls()
{
    // Shared by every editor and test, and emptied by the menu test fixture.
    static std::vector<EditorCall> calls;
    return calls;
}

TestEditor::TestEditor(int records) : m_records(records)
{
    resize(320, 200);
    // Setting browse mode on construction means opening the editor already sets the flags. For
    // example, a record count of 1 turns on New, Edit and Delete.
    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, static_cast<std::int16_t>(m_records));
}

void TestEditor::record(const char* command)
{
    // Samples the wait cursor during the call, which lets tests see whether the dispatcher had set
    // it.
    editorCalls().push_back({objectName(), QLatin1String(command), ui::UiService::current().isWaitCursor()});
}

bool TestEditor::AddNewRecord()
{
    record("AddNewRecord");
    basMenu::SetMenuMode(basMenu::MenuMode::EditingMode, static_cast<std::int16_t>(m_records));
    return false;
}

bool TestEditor::EditRecord()
{
    record("EditRecord");
    basMenu::SetMenuMode(basMenu::MenuMode::EditingMode, static_cast<std::int16_t>(m_records));
    return false;
}

bool TestEditor::SaveRecord()
{
    record("SaveRecord");
    // Pre-increment: with one record the menu is set for two.
    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, static_cast<std::int16_t>(++m_records));
    return false;
}

bool TestEditor::CancelChanges()
{
    record("CancelChanges");
    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, static_cast<std::int16_t>(m_records));
    return false;
}

bool TestEditor::DeleteRecord()
{
    record("DeleteRecord");
    // Pre-decrement: with one record the menu is set for zero, which turns Edit and Delete off.
    basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, static_cast<std::int16_t>(--m_records));
    return false;
}

bool TestEditor::UnloadForm()
{
    record("UnloadForm");
    // Yes saves and so returns to browse, No returns to browse without saving, and Cancel leaves
    // the mode as it was.
    if (!gblnBrowseMode) {
        const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
            QStringLiteral("You did not save all data on the form.\nDo you want to save data?"),
            ui::MsgBox::YesNoCancel | ui::MsgBox::Question, QStringLiteral("Save Data"));
        if (answer == ui::MsgBoxResult::Yes)
            SaveRecord();
        else if (answer == ui::MsgBoxResult::No)
            basMenu::SetMenuMode(basMenu::MenuMode::BrowseMode, static_cast<std::int16_t>(m_records));
    }
    // Checked again after the question, so the form unloads only if the answer brought it back to
    // browse or it was already browsing.
    if (gblnBrowseMode)
        framework::FormHost::UnloadForm(this);
    return false;
}

RegisteredEditors::RegisteredEditors(const QStringList& names) : m_names(names)
{
    for (const QString& name : names)
        FormRegistry::instance().registerForm(name, [] { return new TestEditor; });
}

RegisteredEditors::~RegisteredEditors()
{
    for (const QString& name : m_names)
        FormRegistry::instance().unregisterForm(name);
}

}  // namespace shelltest
