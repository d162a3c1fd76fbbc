/*
 * Drives the shell's main window with a scripted UI service answering every message box, a running
 * program folder and test editors registered under the form names. Each test takes the window from
 * MDIMain and reads the state it leaves: the active form, the calls each editor got, the boxes
 * asked and the global command flags. The tests check the designed menus, toolbar, list bar and
 * status bar, which form each list-bar key and menu entry opens, that opening or quitting first
 * asks the active editor to unload, and how the program ends by the toolbar, the close box, or
 * while a form is busy.
 */
#include "tests/shell/ShellFixture.h"
#include "tests/shell/TestEditor.h"

#include "framework/values/Globals.h"
#include "shell/CMDIMain.h"
#include "shell/FormRegistry.h"
#include "shell/ListBar.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QImage>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

using ui::MsgBoxResult;

// The object name of the active form, or an empty string when no form is open, so a test can check
// which form is up by its name.
QString activeName()
{
    const QWidget* form = mdlFormControl::ActiveForm();
    return form ? form->objectName() : QString();
}

// Members build in declaration order, so the scripted service is already current when the running
// program and the registered editors are made, and it is destroyed after them.
class ShellMainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The editor call log outlives each test; clearing it here leaves only this test's calls
        // to read back.
        shelltest::editorCalls().clear();
        // Not owned here; once the program ends MDIMain returns null, and the tests only compare
        // this pointer with it.
        window = mdlMainFunc::MDIMain();
    }

    // A separator becomes "-" so a menu's layout compares as one list of strings.
    QStringList captionsOf(const QList<QAction*>& actions) const
    {
        QStringList captions;
        for (const QAction* action : actions)
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }

    ui::ScriptedUi scripted;
    shelltest::RunningProgram program;
    shelltest::RegisteredEditors editors{mdlFormControl::FormNames()};
    frmMDIMain* window = nullptr;
};

TEST_F(ShellMainWindowTest, MenusToolbarListBarAndStatusBarAsDesigned)
{
    QStringList menus;
    QList<QStringList> items;
    // Every top-level action is expected to carry a submenu; its entries go into items in the same
    // order as menus.
    for (QAction* menu : window->menuBar()->actions()) {
        menus << menu->text();
        items << captionsOf(menu->menu()->actions());
    }
    EXPECT_EQ(menus, QStringList({"&File", "&Import", "&Export", "&System", "&Help"}));
    EXPECT_EQ(items[0], QStringList({"&New", "-", "&Edit", "&Save", "&Print", "-", "&Cancel", "&Delete", "-", "&Exit"}));
    EXPECT_EQ(items[1], QStringList({"&File", "&Element", "&Order", "-", "&Rules", "Translation", "-", "&Create",
                                     "&Report"}));
    EXPECT_EQ(items[2], QStringList({"&File", "&Element", "&Order", "-", "&Create"}));
    EXPECT_EQ(items[3], QStringList({"&File", "&Element", "&Order", "-", "Code &Type", "&Code", "-", "&Database"}));
    EXPECT_EQ(items[4], QStringList({"&About"}));

    const auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("tlbMain"));
    // The toolbar captions differ from the menu ones: they carry no ampersands, and Edit, Save,
    // Cancel and Delete end in a space.
    EXPECT_EQ(captionsOf(toolbar->actions()),
              QStringList({"New", "Edit ", "Save ", "Print", "-", "Cancel ", "Delete ", "-", "Exit"}));
    EXPECT_EQ(window->ToolbarButton(QStringLiteral("btnExit"))->toolTip(), QStringLiteral("Close Form/Program"));

    const QStringList panelTips{"User Name", "Today's Date", "Current Data Location"};
    // Each status-bar panel is found by its key as the label's object name.
    const QStringList panelKeys{"user", "datetime", "datalocation"};
    for (int i = 0; i < panelKeys.size(); ++i)
        EXPECT_EQ(window->findChild<QLabel*>(panelKeys[i])->toolTip(), panelTips[i]);

    const ListBar* bar = window->ListBarControl();
    EXPECT_EQ(bar->BackColor(), QColor(57, 64, 69));
    // Tabs count from 1: tab 1 is Import, and tab 3 holds the Solvan definitions.
    ASSERT_EQ(bar->TabCount(), 3);
    EXPECT_EQ(bar->TabCaption(1), QStringLiteral("Import"));
    EXPECT_EQ(bar->TabToolTip(3), QStringLiteral("Solvan Files Definition and Creation"));
    EXPECT_EQ(bar->ItemNames(1), QStringList({"File", "Element", "Order", "Rules", "Translation", "Create", "Report"}));
    EXPECT_EQ(bar->ItemNames(2), QStringList({"File", "Element", "Order", "Create"}));
    EXPECT_EQ(bar->ItemNames(3), QStringList({"File", "Element", "Order", "Code Type", "Code", "Database"}));
    EXPECT_EQ(bar->Item(2, QStringLiteral("Order"))->toolTip(), QStringLiteral("Export file's element re-order"));
}

TEST_F(ShellMainWindowTest, ItemsOfOnePictureShareTheStylesPicture)
{
    // The style decodes every size of a picture each time it is asked: it is asked once a kind.
    const ListBar* bar = window->ListBarControl();
    // An equal cache key means the two icons share one picture, so File on all three tabs and the
    // New button are decoded once, while Element has its own.
    const qint64 file = bar->Item(1, QStringLiteral("File"))->icon().cacheKey();
    EXPECT_EQ(bar->Item(2, QStringLiteral("File"))->icon().cacheKey(), file);
    EXPECT_EQ(bar->Item(3, QStringLiteral("File"))->icon().cacheKey(), file);
    EXPECT_EQ(window->ToolbarButton(QStringLiteral("btnNew"))->icon().cacheKey(), file);
    EXPECT_NE(bar->Item(1, QStringLiteral("Element"))->icon().cacheKey(), file);
}

TEST_F(ShellMainWindowTest, APictureDrawsAsTheStylesOwnAtEverySizeItIsShown)
{
    // The pictures are decoded only once drawn; drawn, they are the style's own, pixel for pixel.
    const ListBar* bar = window->ListBarControl();
    const struct {
        const char* name;
        QIcon picture;
        QStyle::StandardPixmap kind;
    } pictures[] = {{"File", bar->Item(1, QStringLiteral("File"))->icon(), QStyle::SP_FileIcon},
                    {"Translation", bar->Item(1, QStringLiteral("Translation"))->icon(), QStyle::SP_BrowserReload},
                    {"Create", bar->Item(2, QStringLiteral("Create"))->icon(), QStyle::SP_ArrowUp},
                    {"Code Type", bar->Item(3, QStringLiteral("Code Type"))->icon(), QStyle::SP_DirIcon},
                    {"btnSave", window->ToolbarButton(QStringLiteral("btnSave"))->icon(), QStyle::SP_DialogSaveButton},
                    {"btnExit", window->ToolbarButton(QStringLiteral("btnExit"))->icon(), QStyle::SP_DialogCloseButton}};
    // Each picture must match the style's standard icon for its kind, in the sizes it offers and
    // in every drawn pixel.
    for (const auto& [name, picture, kind] : pictures) {
        SCOPED_TRACE(name);
        const QIcon own = window->style()->standardIcon(kind);
        EXPECT_FALSE(picture.isNull());
        EXPECT_EQ(picture.availableSizes(), own.availableSizes());
        // Four sides in the Normal and Disabled modes, eight drawings a picture.
        for (const int side : {16, 24, 32, 48}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
                EXPECT_EQ(picture.pixmap(side, mode).toImage(), own.pixmap(side, mode).toImage())
                    << side << " pixels, mode " << mode;
            }
        }
    }
}

TEST(ShellListBarTest, ItsPagesTakeEachNewBackColor)
{
    ListBar bar;
    bar.resize(140, 400);
    // Below the page's one item, at the bar's foot.
    const auto pageColor = [&bar] {
        // Lets pending layout and paint work run before the grab, so the sampled pixel shows the
        // latest color.
        QCoreApplication::processEvents();
        return QColor(bar.grab().toImage().pixel(2, bar.height() - 3));
    };
    bar.AddItem(bar.AddTab(QStringLiteral("Import"), QString()), QStringLiteral("File"), QString(), QIcon());
    const QColor first(10, 20, 30);
    bar.SetBackColor(first);
    bar.show();
    EXPECT_EQ(pageColor(), first);
    // Set again once shown, and set to what it is.
    const QColor second(90, 40, 40);
    // Set twice, the second time to the color it already has; the page must still be painted with
    // it.
    bar.SetBackColor(second);
    bar.SetBackColor(second);
    EXPECT_EQ(bar.BackColor(), second);
    EXPECT_EQ(pageColor(), second);
}

TEST_F(ShellMainWindowTest, ListBarAndMenuItemsOpenTheirForms)
{
    // Makes the lookups table file the codes editor needs, so {3, "Code"} opens frmTarnCodes
    // instead of the Missing Lookups Table box.
    program.folder().touch(QStringLiteral("data/tarn/lookups.dbf"));
    const struct {
        int tab;
        const char* item;
        const char* form;
    } cases[] = {
        {1, "File", "frmFileType"},          {2, "File", "frmExportFileType"},
        {3, "File", "frmSLinkTable"},        {1, "Element", "frmFileElement"},
        {2, "Element", "frmExportFileElement"}, {3, "Element", "frmSLinkField"},
        {1, "Order", "frmElementOrder"},     {2, "Order", "frmExportElementOrder"},
        {3, "Order", "frmSLinkFieldOrder"},  {1, "Rules", "frmImportFileDefinition"},
        {1, "Translation", "frmCodeTranslation"}, {1, "Create", "frmCreateImportFile"},
        {2, "Create", "frmCreateExportFile"}, {1, "Report", "frmImportReport"},
        {3, "Code Type", "frmTarnTypes"},    {3, "Code", "frmTarnCodes"},
        {3, "Database", "frmDatabase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // Each form opened replaces the one before, so the MDI area never holds more than one
        // subwindow.
        window->ListBarControl()->Item(c.tab, QLatin1String(c.item))->click();
        EXPECT_EQ(activeName(), QLatin1String(c.form));
        EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1) << "one editor at a time";
    }
    // No wait cursor is left on after the seventeen openings.
    EXPECT_FALSE(scripted.isWaitCursor());

    // Menu entries reach the same forms as the list-bar items, by their own action names.
    window->MenuItem(QStringLiteral("mnuSystemCodeType"))->trigger();
    EXPECT_EQ(activeName(), QStringLiteral("frmTarnTypes"));
    window->MenuItem(QStringLiteral("mnuImportTable"))->trigger();
    EXPECT_EQ(activeName(), QStringLiteral("frmImportFileDefinition"));
    window->MenuItem(QStringLiteral("mnuExportCreate"))->trigger();
    EXPECT_EQ(activeName(), QStringLiteral("frmCreateExportFile"));
}

TEST_F(ShellMainWindowTest, AnEditorRegisteredInOneLineOpensByItsClassName)
{
    // The form name comes from the class's meta-object, so a registration needs only the type.
    EXPECT_EQ(FormRegistry::FormName(shelltest::frmSLinkTable::staticMetaObject), QStringLiteral("frmSLinkTable"));
    FormRegistry::instance().registerForm<shelltest::frmSLinkTable>();
    window->ListBarControl()->Item(3, QStringLiteral("File"))->click();
    EXPECT_NE(qobject_cast<shelltest::frmSLinkTable*>(mdlFormControl::ActiveForm()), nullptr);
    EXPECT_EQ(activeName(), QStringLiteral("frmSLinkTable"));
}

TEST_F(ShellMainWindowTest, KeysOutsideTheTableOpenNothing)
{
    // A key is a tab number followed by an item word, as "2translation" below shows. Empty and
    // blank keys, items not on that tab (rules, report, create), a tab 4, an unknown word and the
    // capitalised "1File" all open nothing.
    for (const char* key : {"", "   ", "2rules", "3report", "3create", "4file", "1unknown", "1File"}) {
        SCOPED_TRACE(key);
        window->Controller().lsbMDIItemClick(QLatin1String(key));
        EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    }
    // Words that open their form from any tab.
    window->Controller().lsbMDIItemClick(QStringLiteral("2translation"));
    EXPECT_EQ(activeName(), QStringLiteral("frmCodeTranslation"));
}

TEST_F(ShellMainWindowTest, AnUnregisteredFormOpensNothing)
{
    // RunForm still returns true for an unregistered or an unknown name; only ActiveForm shows
    // that nothing opened.
    FormRegistry::instance().unregisterForm(QStringLiteral("frmDatabase"));
    EXPECT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmDatabase")));
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    EXPECT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmNotAForm")));
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
}

TEST_F(ShellMainWindowTest, RunFormKeepsTheActiveFormAndAsksTheEditorToUnload)
{
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    QWidget* first = mdlFormControl::ActiveForm();
    // The name compares without regard to case; the editor already active is kept and is not asked
    // to unload.
    EXPECT_FALSE(mdlFormControl::RunForm(QStringLiteral("FRMFILETYPE"))) << "already active";
    EXPECT_EQ(mdlFormControl::ActiveForm(), first);
    EXPECT_TRUE(shelltest::editorCalls().empty()) << "not asked to unload";

    // Puts the editor into an edit, so leaving it asks its Save Data question, answered from the
    // queue.
    ASSERT_TRUE(basMenu::RunFormCommand(QStringLiteral("EditRecord")));
    scripted.queueAnswer(MsgBoxResult::Cancel);
    // Cancel keeps the editor, and RunForm returns false without opening anything.
    EXPECT_FALSE(mdlFormControl::RunForm(QStringLiteral("frmSLinkTable")));
    EXPECT_EQ(mdlFormControl::ActiveForm(), first) << "the editor stayed, so nothing else opens";
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Save Data"));

    scripted.queueAnswer(MsgBoxResult::No);
    // No lets the editor unload unsaved, and the new form takes its place as the only subwindow.
    EXPECT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmSLinkTable")));
    EXPECT_EQ(activeName(), QStringLiteral("frmSLinkTable"));
    EXPECT_EQ(window->MdiArea()->subWindowList().size(), 1);
}

TEST_F(ShellMainWindowTest, CodeEditorNeedsTheLookupsTable)
{
    // The real data-access library over the staging database of the program folder.
    RegisterIDwexADO();
    mdlMainFunc::SetBackEnd();

    window->ListBarControl()->Item(3, QStringLiteral("Code"))->click();
    // With no lookups table the codes editor does not open; a critical OK box says why, and
    // neither an error dialog nor a wait cursor is left behind.
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    const ui::RecordedBox& box = scripted.boxes()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("Lookups table was not created."));
    EXPECT_EQ(box.title, QStringLiteral("Missing Lookups Table"));
    EXPECT_EQ(box.icon, ui::MsgBox::Critical);
    EXPECT_EQ(box.buttons, ui::MsgBox::OKOnly);
    EXPECT_TRUE(scripted.dialogTitles().empty()) << "no error on the way";
    EXPECT_FALSE(scripted.isWaitCursor());

    // Database maintenance makes the table; the same click now opens the codes editor.
    const dwexado::ConnectionPtr connection =
        gobjDataAccess->OpenConnection(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase), QString());
    // Made through the same connection the program uses on the staging database.
    connection->Execute(QStringLiteral("CREATE TABLE lookups (refid C(38), code C(20))"));
    gobjDataAccess->CloseConnection(connection);
    window->ListBarControl()->Item(3, QStringLiteral("Code"))->click();
    EXPECT_EQ(activeName(), QStringLiteral("frmTarnCodes"));
    // Still one box: the second click asked nothing.
    EXPECT_EQ(scripted.boxes().size(), 1u);
}

TEST_F(ShellMainWindowTest, ToolbarExitClosesTheEditorThenAsksToQuit)
{
    QAction* exitButton = window->ToolbarButton(QStringLiteral("btnExit"));
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    // With no edit under way, Exit closes the editor without a question and clears every command
    // flag, turning the toolbar's New off.
    exitButton->trigger();
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuDelete || gblnBrowseMode);
    EXPECT_FALSE(window->ToolbarButton(QStringLiteral("btnNew"))->isEnabled());
    EXPECT_TRUE(scripted.boxes().empty());

    // An editor that refuses to close keeps its commands: its entries are still there to save.
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    ASSERT_TRUE(basMenu::RunFormCommand(QStringLiteral("AddNewRecord")));
    // Cancel to the save question keeps the editor in its new record, so Save and Cancel stay on.
    scripted.queueAnswer(MsgBoxResult::Cancel);
    exitButton->trigger();
    EXPECT_EQ(activeName(), QStringLiteral("frmFileType"));
    EXPECT_TRUE(gblnMenuSave && gblnMenuCancel && gblnEditMode);
    EXPECT_TRUE(window->ToolbarButton(QStringLiteral("btnSave"))->isEnabled());
    scripted.queueAnswer(MsgBoxResult::Yes);
    // Yes saves, so SaveRecord is the last call before the editor closes.
    window->MenuItem(QStringLiteral("mnuFileExit"))->trigger();
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    EXPECT_EQ(shelltest::editorCalls().back().command, QStringLiteral("SaveRecord")) << "saved on the way out";

    // Empties the recorded boxes so the quit question is boxes()[0].
    scripted.clear();
    exitButton->trigger();  // No, the default
    ASSERT_EQ(scripted.boxes().size(), 1u);
    const ui::RecordedBox& question = scripted.boxes()[0];
    EXPECT_EQ(question.prompt, QStringLiteral("Are you sure you want to quit ") + gstrAppTitle + QLatin1Char('?'));
    // From the toolbar the quit title starts with the application title; the close box's
    // query-unload below uses the bare "End Program".
    EXPECT_EQ(question.title, gstrAppTitle + QStringLiteral(" End Program"));
    EXPECT_EQ(question.icon, ui::MsgBox::Question);
    EXPECT_EQ(question.buttons, ui::MsgBox::YesNo);
    EXPECT_EQ(question.defaultButton, ui::MsgBox::DefaultButton2);
    EXPECT_EQ(question.answer, MsgBoxResult::No);
    EXPECT_EQ(mdlMainFunc::MDIMain(), window);

    scripted.queueAnswer(MsgBoxResult::Yes);
    exitButton->trigger();
    // Ending the program leaves no main window and tears down the global environment.
    EXPECT_EQ(mdlMainFunc::MDIMain(), nullptr);
    EXPECT_EQ(gobjEnvironment, nullptr);
}

// The close box reaches the controller's query-unload, which decides whether the window closes.
TEST_F(ShellMainWindowTest, CloseBoxAsksToQuitBeforeAnythingCloses)
{
    // MDIForm_QueryUnload returns true only when the window may close; with No, or with Cancel to
    // the editor, it returns false.
    CMDIMain& controller = window->Controller();
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    ASSERT_TRUE(basMenu::RunFormCommand(QStringLiteral("EditRecord")));

    // No, the default: every window stays as it was, the editor still in its edit.
    EXPECT_FALSE(controller.MDIForm_QueryUnload());
    ASSERT_EQ(scripted.boxes().size(), 1u) << "the quit question only";
    const ui::RecordedBox question = scripted.boxes()[0];
    EXPECT_EQ(question.prompt, QStringLiteral("Are you sure you want to quit ") + gstrAppTitle + QLatin1Char('?'));
    EXPECT_EQ(question.title, QStringLiteral("End Program"));
    EXPECT_EQ(question.icon, ui::MsgBox::Question);
    EXPECT_EQ(question.buttons, ui::MsgBox::YesNo);
    EXPECT_EQ(question.defaultButton, ui::MsgBox::DefaultButton2);
    EXPECT_EQ(mdlMainFunc::MDIMain(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(activeName(), QStringLiteral("frmFileType"));
    EXPECT_TRUE(gblnEditMode && gblnMenuSave && gblnMenuCancel);
    EXPECT_EQ(shelltest::editorCalls().back().command, QStringLiteral("EditRecord")) << "the editor was left alone";

    // Yes, then Cancel to the editor's save question: the program stays, and so does the editor.
    scripted.clear();
    scripted.queueAnswer(MsgBoxResult::Yes);
    // Answers are taken in the order asked: the quit question first, then the editor's Save Data.
    scripted.queueAnswer(MsgBoxResult::Cancel);
    EXPECT_FALSE(controller.MDIForm_QueryUnload());
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("End Program"));
    EXPECT_EQ(scripted.boxes()[1].title, QStringLiteral("Save Data"));
    EXPECT_EQ(activeName(), QStringLiteral("frmFileType"));
    EXPECT_NE(gobjEnvironment, nullptr);

    // Yes, then No: the editor unloads without saving and the program ends.
    scripted.clear();
    scripted.queueAnswer(MsgBoxResult::Yes);
    scripted.queueAnswer(MsgBoxResult::No);
    // Yes and No: the editor gets UnloadForm, never SaveRecord, and the program ends.
    EXPECT_TRUE(controller.MDIForm_QueryUnload());
    EXPECT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(shelltest::editorCalls().back().command, QStringLiteral("UnloadForm"));
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    EXPECT_EQ(gobjEnvironment, nullptr);
    for (const shelltest::EditorCall& call : shelltest::editorCalls())
        EXPECT_NE(call.command, QStringLiteral("SaveRecord"));
}

// Yes to the quit question while a form is busy (a run under way beneath the question), or a
// close by the system then, asks the form to end what it does, and leaves the program whole, its
// globals and window, for as long as the form stays busy, whatever events run and closes come;
// once it is idle the program ends by itself, asking nothing more.
void EndWhileBusy(ui::ScriptedUi& scripted, frmMDIMain* window, bool asked)
{
    // A factory under this name replaces its registered editor with a BusyForm, whose busy flag
    // the test turns off by hand.
    FormRegistry::instance().registerForm(QStringLiteral("frmCreateImportFile"),
                                          [] { return new shelltest::BusyForm; });
    ASSERT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmCreateImportFile")));
    auto* const form = qobject_cast<shelltest::BusyForm*>(mdlFormControl::ActiveForm());
    ASSERT_NE(form, nullptr);
    // Pumps events in slices of at most 20 ms until done() holds or most has passed; with a done
    // that never holds, the 300 ms run shows nothing ends the program on its own while the form is
    // busy.
    const auto runEvents = [](std::chrono::milliseconds most, const std::function<bool()>& done) {
        QElapsedTimer running;
        running.start();
        while (!done() && running.elapsed() < most.count())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The quit question is the only box either path may ask.
    const std::size_t questions = asked ? 1 : 0;

    if (asked) {
        scripted.queueAnswer(MsgBoxResult::Yes);
        // Yes still returns false: a busy form keeps the window open.
        EXPECT_FALSE(window->Controller().MDIForm_QueryUnload());
    }
    window->close();
    // Exactly one request to end, whether or not the quit question came first.
    EXPECT_EQ(form->endBusyCalls, 1);
    EXPECT_TRUE(window->IsQuitting());
    // Events and timers run, and yet the window, the globals and the form all stay.
    runEvents(std::chrono::milliseconds(300), [] { return false; });
    EXPECT_EQ(mdlMainFunc::MDIMain(), window);
    EXPECT_NE(gobjEnvironment, nullptr) << "the globals were torn down beneath a busy form";
    EXPECT_EQ(mdlFormControl::ActiveForm(), form);
    EXPECT_EQ(scripted.boxes().size(), questions);

    // Going idle is all it takes; no further close or answer is given, and the loop waits at most
    // 5 s for the end.
    form->busy = false;
    runEvents(std::chrono::seconds(5), [] { return mdlMainFunc::MDIMain() == nullptr; });
    EXPECT_EQ(mdlMainFunc::MDIMain(), nullptr);
    EXPECT_EQ(gobjEnvironment, nullptr);
    EXPECT_EQ(scripted.boxes().size(), questions);
}

TEST_F(ShellMainWindowTest, QuittingWhileAFormIsBusyEndsTheProgramOnceTheFormIsIdle)
{
    EndWhileBusy(scripted, window, true);
}

TEST_F(ShellMainWindowTest, AClosedWindowWithABusyFormEndsTheProgramOnceTheFormIsIdle)
{
    EndWhileBusy(scripted, window, false);
}

// Leaving an editor in the middle of an edit, by a way out and with an answer to its save
// question: where it ends, told as lines that compare whole (the form left open, the editor's
// calls, the questions asked, every command's flag, File menu item and toolbar button).
QStringList leaveEditing(ui::ScriptedUi& scripted, MsgBoxResult answer, const std::function<void()>& wayOut)
{
    // Starts from nothing open and every command off, so each call of this function begins in the
    // same state.
    mdlFormControl::UnloadAllForms();
    basMenu::DisableMenuItems();
    EXPECT_TRUE(mdlFormControl::RunForm(QStringLiteral("frmFileType")));
    EXPECT_TRUE(basMenu::RunFormCommand(QStringLiteral("EditRecord")));
    // Clearing after the edit begins leaves only what the way out caused in the log and the boxes.
    shelltest::editorCalls().clear();
    scripted.clear();
    scripted.queueAnswer(answer);
    wayOut();
    // Lets any close or update posted by the way out finish before the state is read.
    QCoreApplication::processEvents();

    QStringList ending{QStringLiteral("open: ") + activeName()};
    for (const shelltest::EditorCall& call : shelltest::editorCalls())
        ending << QStringLiteral("call: ") + call.command;
    for (const ui::RecordedBox& box : scripted.boxes())
        ending << QStringLiteral("asked: ") + box.title;
    // Neither way out asks to quit, so the main window is still there.
    const frmMDIMain& window = *mdlMainFunc::MDIMain();
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };
    const struct {
        const char* command;
        bool flag;
    } commands[] = {{"New", gblnMenuNew}, {"Edit", gblnMenuEdit}, {"Save", gblnMenuSave},
                    {"Cancel", gblnMenuCancel}, {"Delete", gblnMenuDelete}};
    for (const auto& [command, flag] : commands) {
        const QString name = QLatin1String(command);
        // One line a command, such as "Save: flag off, menu off, button off", from the global
        // flag, the mnuFile item and the btn toolbar button of that name.
        ending << QStringLiteral("%1: flag %2, menu %3, button %4")
                      .arg(name, onOff(flag), onOff(window.MenuItem(QStringLiteral("mnuFile") + name)->isEnabled()),
                           onOff(window.ToolbarButton(QStringLiteral("btn") + name)->isEnabled()));
    }
    ending << QStringLiteral("browse %1, edit %2").arg(onOff(gblnBrowseMode), onOff(gblnEditMode));
    return ending;
}

// An editor's own close box goes through its UnloadForm and ends exactly as the toolbar's Exit
// does, whatever the answer to its save question.
TEST_F(ShellMainWindowTest, AnEditorsOwnCloseBoxEndsAsExitDoes)
{
    const auto exitButton = [this] { window->ToolbarButton(QStringLiteral("btnExit"))->trigger(); };
    // The editor's own subwindow, the only one, closed by its close box.
    const auto closeBox = [this] { window->MdiArea()->subWindowList().first()->close(); };
    for (const MsgBoxResult answer : {MsgBoxResult::No, MsgBoxResult::Yes, MsgBoxResult::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        const QStringList byExit = leaveEditing(scripted, answer, exitButton);
        const QStringList byCloseBox = leaveEditing(scripted, answer, closeBox);
        // Compared as std::string, so a mismatch prints both endings line by line.
        EXPECT_EQ(byCloseBox.join(QLatin1Char('\n')).toStdString(), byExit.join(QLatin1Char('\n')).toStdString());
        EXPECT_TRUE(byCloseBox.contains(QStringLiteral("asked: Save Data")));
        // Cancel keeps the editor open; No and Yes leave no form, so the line ends after "open: ".
        EXPECT_EQ(byCloseBox.first(),
                  answer == MsgBoxResult::Cancel ? QStringLiteral("open: frmFileType") : QStringLiteral("open: "));
    }
    // Closed without saving: Save and Cancel are off in the File menu and on the toolbar.
    const QStringList closed = leaveEditing(scripted, MsgBoxResult::No, closeBox);
    // The whole ending is printed when this line is missing.
    EXPECT_TRUE(closed.contains(QStringLiteral("Save: flag off, menu off, button off"))) << closed.join('\n').toStdString();
    EXPECT_TRUE(closed.contains(QStringLiteral("Cancel: flag off, menu off, button off")));
}

}  // namespace
