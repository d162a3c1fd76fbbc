// The program on its shipped databases: the Report item of the Import list opens the import
// report, which shows that no run was logged yet, and Exit closes it without a question.
#include "app/RegisterEditors.h"

#include "data/DataLayout.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "engine/dialogs/frmImportReport.h"
#include "framework/values/Globals.h"
#include "libraries/Quarrow/RegisterQuarrow.h"
#include "platform/repair/RegisterDwexRepair.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "shell/ListBar.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Fixture that lays out the shipped databases in its own temporary folder and registers data
// access, libraries and editors; each test then starts the program with Main itself.
class ImportReportItemTest : public ::testing::Test {
protected:
    ImportReportItemTest()
    {
        // Members are built before this body runs, so dir's folder already exists for the layout.
        datalayout::DataLayout(dir.path(), QStringLiteral(DATA_SCRIPT_DIR)).Run();
        RegisterIDwexADO();
        RegisterQuarrow();
        RegisterDwexRepair();
        RegisterEditors();
    }
    ~ImportReportItemTest() override
    {
        // Ends the program, then delivers pending deferred deletes so closed forms are destroyed
        // before the menu flags are reset for the next test.
        mdlMainFunc::EndProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basMenu::DisableMenuItems();
    }

    QTemporaryDir dir;
    ui::ScriptedUi scripted;
};

TEST_F(ImportReportItemTest, TheImportListsReportItemOpensTheReport)
{
    ASSERT_TRUE(mdlMainFunc::Main(dir.path()));
    frmMDIMain* const window = mdlMainFunc::MDIMain();
    ASSERT_NE(window, nullptr);
    // Forgets the boxes recorded during start-up, so the final check sees only those caused by the
    // clicks.
    scripted.clear();

    window->ListBarControl()->Item(1, QStringLiteral("Report"))->click();
    auto* const report = qobject_cast<engine::frmImportReport*>(mdlFormControl::ActiveForm());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->ui.cboImportRun->currentText(), QStringLiteral("<No information found>"));
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuSave || gblnMenuCancel || gblnMenuDelete);

    // Exit runs as the form command UnloadForm; delivering the deferred delete makes sure
    // ActiveForm no longer finds the closed report.
    basMenu::RunFormCommand(QStringLiteral("UnloadForm"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    EXPECT_TRUE(scripted.boxes().empty());
}

}  // namespace
