/*
 * Drives the main window. It sets the caption and the status bar, turns toolbar keys into form
 * commands, turns list-bar keys into forms to open, and asks before the program quits. Navigation
 * looks up the tab and the item word in a fixed table. Quitting goes in this order: the quit
 * question, then ending busy forms, then the active editor's own unload, and only then unloading
 * all forms and destroying the globals.
 */
#include "shell/CMDIMain.h"

#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"

#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "framework/values/StagingCatalog.h"
#include "platform/system/LocalTime.h"
#include "platform/ui/UiService.h"

#include <QFileInfo>

namespace {

// One row of the navigation table; rows are searched in order and the first match wins.
struct Route {
    const char* word;
    int tab;  // 0: any tab
    const char* form;
};

// The navigation table: item word and tab number to the form it opens.
const Route kRoutes[] = {
    {"file", 1, "frmFileType"},
    {"file", 2, "frmExportFileType"},
    {"file", 3, "frmSLinkTable"},
    {"element", 1, "frmFileElement"},
    {"element", 2, "frmExportFileElement"},
    {"element", 3, "frmSLinkField"},
    {"order", 1, "frmElementOrder"},
    {"order", 2, "frmExportElementOrder"},
    {"order", 3, "frmSLinkFieldOrder"},
    {"rules", 1, "frmImportFileDefinition"},
    {"report", 1, "frmImportReport"},
    {"create", 1, "frmCreateImportFile"},
    {"create", 2, "frmCreateExportFile"},
    {"translation", 0, "frmCodeTranslation"},
    {"code type", 0, "frmTarnTypes"},
    {"code", 0, "frmTarnCodes"},
    {"database", 0, "frmDatabase"},
};

}  // namespace

// A linear search in table order: tab 2 with "file" matches {"file", 2}, while "code" matches its
// tab-0 row under any tab number.
QString CMDIMain::FormOfKey(int tabNumber, const QString& itemWord)
{
    for (const Route& route : kRoutes)
        if (itemWord == QLatin1String(route.word) && (route.tab == 0 || route.tab == tabNumber))
            return QLatin1String(route.form);
    return {};
}

void CMDIMain::MDIForm_Load()
{
    m_form->setWindowTitle(gstrAppTitle);
    SetStatusBar();
}

void CMDIMain::SetStatusBar()
{
    m_form->SetPanelText(QStringLiteral("user"), QString());
    // The date shows a two-digit month, then a two-digit day, then a four-digit year.
    m_form->SetPanelText(QStringLiteral("datetime"), sys::LocalTime::now().date().toString(QStringLiteral("MM/dd/yyyy")));
    // With no environment object, the location panel is left empty instead of reading through a
    // null pointer.
    m_form->SetPanelText(QStringLiteral("datalocation"), gobjEnvironment ? gobjEnvironment->AppPath() : QString());
}

void CMDIMain::Toolbar1_ButtonClick(const QString& buttonKey)
{
    // Only new, edit and save get the hourglass; cancel and delete run without it.
    const auto withHourglass = [](const QString& command) {
        const ui::WaitCursor hourglass;
        basMenu::RunFormCommand(command);
    };
    if (buttonKey == QLatin1String("btnNew")) {
        withHourglass(QStringLiteral("AddNewRecord"));
    } else if (buttonKey == QLatin1String("btnEdit")) {
        withHourglass(QStringLiteral("EditRecord"));
    } else if (buttonKey == QLatin1String("btnSave")) {
        withHourglass(QStringLiteral("SaveRecord"));
    } else if (buttonKey == QLatin1String("btnCancel")) {
        basMenu::RunFormCommand(QStringLiteral("CancelChanges"));
    } else if (buttonKey == QLatin1String("btnDelete")) {
        basMenu::RunFormCommand(QStringLiteral("DeleteRecord"));
    } else if (buttonKey == QLatin1String("btnExit")) {
        // Exit closes the active editor first; the quit question comes only when no editor is
        // open.
        if (QWidget* form = mdlFormControl::ActiveForm()) {
            LeaveForm(*form);
        } else if (AskToQuit(gstrAppTitle + QStringLiteral(" End Program"))) {
            mdlMainFunc::EndProgram();
        }
    }
}

void CMDIMain::LeaveForm(QWidget& form)
{
    ui::UiService& service = ui::UiService::current();
    // Events are processed on both sides of the unload, so pending work reaches the form before it
    // is asked to close, and the closed form's events are handled before this returns.
    service.processEvents();
    framework::runTrapped(QStringLiteral("UnloadForm"), form.objectName(),
                          [&form] { mdlFormControl::CallFormCommand(&form, QStringLiteral("UnloadForm")); });
    // Menu items are turned off only when no form is left active; a form that refused to close
    // keeps them.
    if (!mdlFormControl::ActiveForm())
        basMenu::DisableMenuItems();
    service.processEvents();
}

void CMDIMain::lsbMDIItemClick(const QString& strItemTabAndName)
{
    if (strItemTabAndName.trimmed().isEmpty())
        return;
    // The first character is the tab digit, so "3code type" gives tab 3 and the word "code type";
    // a non-digit gives -1, which only tab-0 rows match.
    const int tabNumber = strItemTabAndName.at(0).digitValue();
    const QString itemWord = strItemTabAndName.mid(1);
    const QString formName = FormOfKey(tabNumber, itemWord);
    if (formName.isEmpty())
        return;
    // The codes form needs the lookups table, so the check comes before the form opens; the
    // default cursor keeps the pointer visible over the message.
    if (itemWord == QLatin1String("code") && !LookupsFileExists()) {
        const ui::DefaultCursor pointer;
        ui::UiService::current().msgBox(QStringLiteral("Lookups table was not created."), ui::MsgBox::Critical | ui::MsgBox::OKOnly,
                       QStringLiteral("Missing Lookups Table"));
        return;
    }
    mdlFormControl::RunForm(formName);
}

bool CMDIMain::MDIForm_QueryUnload()
{
    // The quit question comes before anything closes, so No leaves every window as it was.
    if (!AskToQuit(QStringLiteral("End Program")))
        return false;
    // A run under way holds the program below this question: it is ended as Stop waiting ends it,
    // its record whole, and the program ends once it has returned, never under it.
    if (mdlFormControl::EndBusyForms()) {
        // The window stays open for now and ends the program once the busy form has returned.
        m_form->QuitWhenIdle();
        return false;
    }
    // On Yes an editor in the middle of an edit still asks to save, so its entries are never
    // lost without a word; when it stays open the program stays too.
    if (mdlFormControl::ActiveForm() && !gblnBrowseMode) {
        // The unload may ask to save; if the user keeps the editor open, quitting stops here.
        basMenu::RunFormCommand(QStringLiteral("UnloadForm"));
        if (mdlFormControl::ActiveForm())
            return false;
    }
    mdlFormControl::UnloadAllForms();
    mdlMainFunc::DestroyGlobalObjects();
    return true;
}

bool CMDIMain::AskToQuit(const QString& title) const
{
    // DefaultButton2 makes No the default, so pressing Enter keeps the program running.
    const ui::MsgBoxResult answer = ui::UiService::current().msgBox(
        QStringLiteral("Are you sure you want to quit ") + gstrAppTitle + QLatin1Char('?'),
        ui::MsgBox::Question | ui::MsgBox::YesNo | ui::MsgBox::DefaultButton2, title);
    return answer == ui::MsgBoxResult::Yes;
}

bool CMDIMain::LookupsFileExists() const
{
    bool exists = false;
    // The flag is reset first, so a failure trapped before the file check or the table check
    // succeeds leaves it false.
    framework::runTrapped(QStringLiteral("LookupsFileExists"), QStringLiteral("Form Class: CMDIMain"), [&] {
        exists = false;
        if (!gobjEnvironment)
            return;
        // A lookups.dbf file in the tarn folder is enough; otherwise the staging catalogue is
        // asked for a lookups table.
        if (QFileInfo(gobjEnvironment->TarnFolder() + QStringLiteral("/lookups.dbf")).isFile()) {
            exists = true;
            return;
        }
        exists = framework::StagingTableExists(QStringLiteral("lookups"));
    });
    return exists;
}
