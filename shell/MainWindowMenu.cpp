/*
 * Connects the record-command flags to the main window and sends command words to the active
 * editor. A table maps each upper-cased word to the editor member to call, the global flag that
 * must allow it, and whether an hourglass shows during the call. RunFormCommand reads the flags at
 * call time, so it always sees their current values.
 */
#include "shell/MainWindowMenu.h"

#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"

#include "framework/values/Globals.h"
#include "platform/ui/UiService.h"

#include <QAction>
#include <optional>

namespace basMenu {

namespace {

// flag points at a global, not a copy, so a row always tests the flag as it stands when the
// command runs.
struct CommandWord {
    const char* word;     // upper case
    const char* command;  // the editor's member
    bool* flag;           // nullptr: always allowed
    bool hourglass;
};

// UNLOADFORM has no flag and so is always allowed. Only add, edit and save show the hourglass.
const CommandWord kWords[] = {
    {"ADDNEWRECORD", "AddNewRecord", &gblnMenuNew, true},
    {"EDITRECORD", "EditRecord", &gblnMenuEdit, true},
    {"SAVERECORD", "SaveRecord", &gblnMenuSave, true},
    {"DELETERECORD", "DeleteRecord", &gblnMenuDelete, false},
    {"CANCELCHANGES", "CancelChanges", &gblnMenuCancel, false},
    {"UNLOADFORM", "UnloadForm", nullptr, false},
};

void setEnabled(frmMDIMain& window, const char* menuItem, const char* button, bool enabled)
{
    window.MenuItem(QLatin1String(menuItem))->setEnabled(enabled);
    window.ToolbarButton(QLatin1String(button))->setEnabled(enabled);
}

}  // namespace

void ConnectMainWindowMirror()
{
    // The hook does nothing while no main window is loaded, for example before Main creates it or
    // after EndProgram clears it.
    MenuStateHook::install([] {
        if (frmMDIMain* window = mdlMainFunc::MDIMain())
            ApplyMenuState(*window);
    });
}

void ApplyMenuState(frmMDIMain& window)
{
    setEnabled(window, "mnuFileNew", "btnNew", gblnMenuNew);
    setEnabled(window, "mnuFileEdit", "btnEdit", gblnMenuEdit);
    setEnabled(window, "mnuFileSave", "btnSave", gblnMenuSave);
    setEnabled(window, "mnuFileCancel", "btnCancel", gblnMenuCancel);
    setEnabled(window, "mnuFileDelete", "btnDelete", gblnMenuDelete);
}

bool RunFormCommand(const QString& strCommand)
{
    bool result = false;
    ui::UiService& service = ui::UiService::current();
    // If the lambda throws, runTrapped reports the error and result stays false.
    framework::runTrapped(QStringLiteral("RunFormCommand"), QStringLiteral("basMenu"), [&] {
        service.processEvents();
        QWidget* form = mdlFormControl::ActiveForm();
        // With no active form, nothing is sent and the result is false.
        if (!form)
            return;
        const QString word = strCommand.toUpper();
        std::optional<ui::WaitCursor> hourglass;
        for (const CommandWord& known : kWords) {
            if (word != QLatin1String(known.word))
                continue;
            // A command whose flag is off returns before the call. For example, "saverecord" while
            // gblnMenuSave is false returns false.
            if (known.flag && !*known.flag)
                return;
            // The optional cursor lives until the lambda ends, so it covers both the command and
            // the processEvents that follows.
            if (known.hourglass)
                hourglass.emplace();
            mdlFormControl::CallFormCommand(form, QLatin1String(known.command));
            break;
        }
        // A word not in the table still reports true, although no command was sent.
        result = true;
        service.processEvents();
    });
    return result;
}

}  // namespace basMenu
