/*
 * Starts and ends the program. Main sets up the framework hooks and the colours, builds the global
 * objects, and checks the data location. It then chooses the data-access back end and shows the
 * main window, which it tracks through a QPointer. Start-up failures are trapped, and the globals
 * are released unless the window was already stored. EndProgram takes things down in order: forms,
 * then globals, then the window, then the message loop.
 */
#include "shell/ProgramStart.h"

#include "shell/CNoBackEnd.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"

#include "framework/state/ActiveFormHook.h"
#include "framework/editors/DragImageHook.h"
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/errors/CErrTrapper.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/basApplication.h"
#include "framework/values/clsDateHandler.h"
#include "framework/combos/clsUITools.h"
#include "platform/component/ClassRegistry.h"
#include "platform/ui/UiService.h"

#include <QCoreApplication>
#include <QPointer>
#include <optional>

namespace mdlMainFunc {

namespace {

const QString kModule = QStringLiteral("mdlMainFunc");

struct ProgramState {
    QString helpFile;
    // QPointer clears itself when the window is deleted, which WA_DeleteOnClose causes on close,
    // so MDIMain then returns nullptr.
    QPointer<frmMDIMain> mainWindow;
};

ProgramState& program()
{
    static ProgramState state;
    return state;
}

}  // namespace

QString HelpFile()
{
    return program().helpFile;
}

frmMDIMain* MDIMain()
{
    return program().mainWindow.data();
}

bool Main(const QString& programFolder)
{
    ProgramState& state = program();
    // The folder must be set first because the help file path and every global object built below
    // are derived from ProgramFolder().
    SetProgramFolder(programFolder);
    // Every trapped step reports through the program's error trap.
    framework::ErrorTrapHook::install(&HandleError);
    // The command flags editors set show on the main window's menus and toolbar.
    basMenu::ConnectMainWindowMirror();
    // The framework's control states find the editor the main window shows.
    framework::ActiveFormHook::install(&mdlFormControl::ActiveForm);
    // Editors drag their list with the main window's pictures.
    framework::DragImageHook::install([](const QString& key) {
        const frmMDIMain* window = MDIMain();
        // Before the main window exists, or after it is gone, a drag gets a null pixmap.
        return window ? window->DragDropImage(key) : QPixmap();
    });
    // The hourglass from the global objects until the main window shows (or start-up ends).
    std::optional<ui::WaitCursor> hourglass;
    try {
        // The colours must be set before frmMDIMain is built, because its constructor reads
        // glngListBarBackColor.
        SetColors();
        gstrProductName = QStringLiteral("MORVIK") + QChar(0xAE) + QStringLiteral(" Solvan") + QChar(0xAE);
        gstrAppTitle = gstrProductName + QStringLiteral(" - Data Import and Validation");
        state.helpFile = ProgramFolder() + QStringLiteral("/tarnwell.hlp");
        gstrMsgBoxTitle = gstrAppTitle;
        hourglass.emplace();

        CreateGlobalObjects();
        if (!gobjEnvironment->IsValidAppLocation()) {
            // The hourglass is dropped before the message box so the box shows a normal cursor.
            hourglass.reset();
            ui::UiService::current().msgBox(
                gstrProductName + QStringLiteral(" could not locate data in:\n") + gobjEnvironment->AppPath()
                    + QStringLiteral(".\nPlease contact your Technical Support for help."),
                ui::MsgBox::Critical | ui::MsgBox::OKOnly, QStringLiteral("Data Connection"));
            // The globals just created are released because false ends the program without a
            // message loop.
            DestroyGlobalObjects();
            return false;
        }

        SetBackEnd();
        framework::basApplication::GetNameDelimeters();
        auto* window = new frmMDIMain;
        // With this attribute, closing the window deletes it, which in turn clears
        // state.mainWindow.
        window->setAttribute(Qt::WA_DeleteOnClose);
        state.mainWindow = window;
        window->show();
        return true;
    } catch (const com::ComError& error) {
        TrapError(error, QStringLiteral("Main"), kModule);
    } catch (const std::exception& failure) {
        // A standard exception is converted so it goes through the same TrapError as a ComError.
        TrapError(framework::asComError(failure, kModule), QStringLiteral("Main"), kModule);
    }
    hourglass.reset();
    // A failure after the window was stored still counts as a successful start, and the globals
    // are kept for it.
    if (state.mainWindow)
        return true;
    DestroyGlobalObjects();
    return false;
}

void CreateGlobalObjects()
{
    // The environment is created first because the key object reads its KeyTimeFile.
    gobjEnvironment = std::make_shared<CEnvironment>(ProgramFolder());
    // Other instances of the program may share the folder and its databases: they share the
    // unique keys' milliseconds as well.
    gobjKey = std::make_shared<CDwexKey>(gobjEnvironment->KeyTimeFile());
    gobjUITools = std::make_shared<framework::clsUITools>();
    gobjErrTrapper = std::make_shared<CErrTrapper>(ProgramFolder());
    gobjDateHandler = std::make_shared<framework::clsDateHandler>();
    gobjCodeFilePicker = com::ClassRegistry::instance().createObject(QString::fromLatin1(kCodeFilePickerClassId));
}

void DestroyGlobalObjects()
{
    gobjDataAccess.reset();
    gobjUITools.reset();
    gobjErrTrapper.reset();
    gobjDateHandler.reset();
    gobjCodeFilePicker.reset();
    gobjEnvironment.reset();
}

void SetBackEnd()
{
    framework::runReported(
        QStringLiteral("SetBackEnd"), kModule,
        [] {
            gobjDataAccess.reset();
            const com::ClassRegistry& registry = com::ClassRegistry::instance();
            gobjDataAccess = registry.createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
            gobjStrBuild = registry.createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
        });
    // A library that could not be created leaves stand-ins that raise, never a missing object.
    if (!gobjDataAccess || !gobjStrBuild) {
        // When both libraries are missing, one CNoBackEnd object serves as both.
        const auto standIn = std::make_shared<CNoBackEnd>();
        if (!gobjDataAccess)
            gobjDataAccess = standIn;
        if (!gobjStrBuild)
            gobjStrBuild = standIn;
    }
}

void SetColors()
{
    glngEditBackColor = ui::rgbColor(255, 255, 255);
    glngViewBackColor = ui::rgbColor(188, 195, 200);
    // This matches ListBar's default colour, and frmMDIMain passes it to the bar through
    // SetBackColor.
    glngListBarBackColor = ui::rgbColor(57, 64, 69);
    glngSelectedNodeBackColor = ui::rgbColor(127, 168, 46);
    glngSelectedTextBackColor = ui::rgbColor(221, 237, 189);
}

void EndProgram()
{
    // Forms are unloaded while the globals still exist, so their unloading can still use them.
    mdlFormControl::UnloadAllForms();
    DestroyGlobalObjects();
    if (frmMDIMain* window = MDIMain()) {
        // This is called before close() so that the close goes through without a question.
        window->EndWithoutQuestion();
        window->close();
        // The pointer is cleared at once, so MDIMain returns nullptr even before the deferred
        // delete runs.
        program().mainWindow.clear();
    }
    QCoreApplication::quit();
}

}  // namespace mdlMainFunc
