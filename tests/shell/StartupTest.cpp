/*
 * Tests start-up through Main and shutdown through EndProgram, each on a temporary program folder,
 * with the clock fixed and dialogs captured by the scripted UI. SetUp registers both fake outside
 * classes and clears the release log; a test can re-register with a class left out. TearDown does
 * the same cleanup as RunningProgram's destructor, so it is safe after a failed start as well as a
 * successful one. The tests check the window, panels, colours and globals after a good start, and
 * the message box, error log and released globals after a failed one.
 */
#include "tests/shell/ShellFixture.h"

#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "platform/ui/widgets/OleColor.h"
#include "framework/combos/clsUITools.h"
#include "shell/frmMDIMain.h"
#include "shell/ProgramStart.h"

#include "platform/system/LocalTime.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/RaisedError.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

// The product text that starts both the main window title and the data-connection message. It
// holds non-ASCII characters, so it is kept as a QString.
const QString kProduct = QStringLiteral("MORVIK\u00AE Solvan\u00AE");

class ShellStartupTest : public testing::Test {
protected:
    void SetUp() override
    {
        shelltest::registerOutsideClasses(true, true);
        shelltest::releases().clear();
    }
    void TearDown() override
    {
        mdlMainFunc::EndProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gobjKey.reset();
        gobjStrBuild.reset();
        shelltest::unregisterOutsideClasses();
    }

    // Pins the current time so the date panel text is fixed.
    sys::ScopedClock clock{[] { return QDateTime(QDate(2026, 12, 14), QTime(8, 30)); }};
    ui::ScriptedUi scripted;
};

TEST_F(ShellStartupTest, MissingDatabaseEndsWithTheDataConnectionMessage)
{
    const struct {
        bool link;
        bool staging;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "link " << c.link << " staging " << c.staging);
        // Clears the recorded boxes so each case counts only its own message.
        scripted.clear();
        // The two flags choose which databases the temporary folder gets.
        const shelltest::ProgramFolder folder(c.link, c.staging);
        EXPECT_FALSE(mdlMainFunc::Main(folder.path()));
        EXPECT_EQ(mdlMainFunc::MDIMain(), nullptr);
        ASSERT_EQ(scripted.boxes().size(), 1u);
        const ui::RecordedBox& box = scripted.boxes().front();
        EXPECT_EQ(box.prompt, kProduct + QStringLiteral(" could not locate data in:\n") + folder.path()
                                  + QStringLiteral(".\nPlease contact your Technical Support for help."));
        EXPECT_EQ(box.title, QStringLiteral("Data Connection"));
        EXPECT_EQ(box.icon, ui::MsgBox::Critical);
        EXPECT_EQ(box.buttons, ui::MsgBox::OKOnly);
        EXPECT_FALSE(scripted.isWaitCursor());
        // Even on a failed start the environment and UI tools globals are released again.
        EXPECT_EQ(gobjEnvironment, nullptr) << "released on the way out";
        EXPECT_EQ(gobjUITools, nullptr);
    }
}

TEST_F(ShellStartupTest, BothDatabasesPresentShowTheMainWindow)
{
    const shelltest::ProgramFolder folder;
    ASSERT_TRUE(mdlMainFunc::Main(folder.path()));
    frmMDIMain* window = mdlMainFunc::MDIMain();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), kProduct + QStringLiteral(" - Data Import and Validation"));
    EXPECT_EQ(gstrMsgBoxTitle, gstrAppTitle);
    EXPECT_EQ(window->PanelText(QStringLiteral("user")), QString());
    EXPECT_EQ(window->PanelText(QStringLiteral("datetime")), QStringLiteral("12/14/2026"));
    EXPECT_EQ(window->PanelText(QStringLiteral("datalocation")), folder.path());
    // The view colour is compared as a packed rgbColor value, while the list bar colour is
    // converted to QColor first.
    EXPECT_EQ(glngViewBackColor, ui::rgbColor(188, 195, 200));
    EXPECT_EQ(ui::toQColor(glngListBarBackColor), QColor(57, 64, 69));
    EXPECT_NE(std::dynamic_pointer_cast<shelltest::FakeDataAccess>(gobjDataAccess), nullptr);
    ASSERT_NE(gobjUITools, nullptr);
    // With no list loaded, ListIdx(-1) is expected to give 0.
    EXPECT_EQ(gobjUITools->ListIdx(-1), 0);
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(scripted.dialogTitles().empty());
    EXPECT_FALSE(scripted.isWaitCursor());
    // No editor yet: the record commands are off, Print and Exit are not.
    for (const char* button : {"btnNew", "btnEdit", "btnSave", "btnCancel", "btnDelete"})
        EXPECT_FALSE(window->ToolbarButton(QLatin1String(button))->isEnabled()) << button;
    EXPECT_FALSE(window->MenuItem(QStringLiteral("mnuFileNew"))->isEnabled());
    EXPECT_TRUE(window->ToolbarButton(QStringLiteral("btnExit"))->isEnabled());
}

// Without the lookup class, Main fails and records error 429 under mdlMainFunc and Main, shows one
// error report, and releases the error trapper.
TEST_F(ShellStartupTest, MissingLookupLibraryIsReportedAndEndsStartUp)
{
    shelltest::registerOutsideClasses(false, true);
    const shelltest::ProgramFolder folder;
    EXPECT_FALSE(mdlMainFunc::Main(folder.path()));
    EXPECT_EQ(mdlMainFunc::MDIMain(), nullptr);
    const QByteArray log = folder.read(QStringLiteral("logs/errors.log"));
    EXPECT_TRUE(log.contains("Version: 2011-03-03-1\r\nError Number: 429\r\n")) << log.constData();
    EXPECT_TRUE(log.contains("Screen: mdlMainFunc\r\nProcedure: Main\r\n")) << log.constData();
    EXPECT_EQ(scripted.dialogTitles().size(), 1u) << "the error report";
    EXPECT_EQ(gobjErrTrapper, nullptr);
}

// Without the data-access classes, start-up logs the failure under SetBackEnd but still returns
// true. The data-access and SQL-builder globals are still set, but calls on them raise:
// AllTableRecords with error 91, and BuildSqlFieldAndValue with a ComError.
TEST_F(ShellStartupTest, FailedBackEndIsReportedAndLaterCallsRaise)
{
    shelltest::registerOutsideClasses(true, false);
    const shelltest::ProgramFolder folder;
    ASSERT_TRUE(mdlMainFunc::Main(folder.path())) << "start-up goes on";
    const QByteArray log = folder.read(QStringLiteral("logs/errors.log"));
    EXPECT_TRUE(log.contains("Error Number: 429\r\n"));
    EXPECT_TRUE(log.contains("Screen: mdlMainFunc\r\nProcedure: SetBackEnd\r\n"));

    ASSERT_NE(gobjDataAccess, nullptr);
    ASSERT_NE(gobjStrBuild, nullptr);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([] {
                  gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::LinkDatabase),
                                                  mdlMainFunc::GetIC(mdlMainFunc::DataLocation::LinkDatabase),
                                                  QStringLiteral("imptable"));
              }),
              91);
    EXPECT_THROW(gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("a"), QStringLiteral("b")), com::ComError);
}

TEST_F(ShellStartupTest, ShutDownReleasesTheDataAccessObjectFirst)
{
    const shelltest::ProgramFolder folder;
    ASSERT_TRUE(mdlMainFunc::Main(folder.path()));
    mdlMainFunc::EndProgram();
    // The data-access object is released before the lookup object.
    EXPECT_EQ(shelltest::releases(), QStringList({QStringLiteral("data access"), QStringLiteral("lookup")}));
    // gobjKey and gobjStrBuild survive EndProgram, which is why TearDown resets them.
    EXPECT_NE(gobjKey, nullptr);
    EXPECT_NE(gobjStrBuild, nullptr) << "kept until the process ends";
    EXPECT_EQ(gobjUITools, nullptr);
    EXPECT_EQ(gobjErrTrapper, nullptr);
    EXPECT_EQ(gobjEnvironment, nullptr);
    EXPECT_EQ(mdlMainFunc::MDIMain(), nullptr);
}

TEST_F(ShellStartupTest, DataLocations)
{
    const shelltest::ProgramFolder folder;
    ASSERT_TRUE(mdlMainFunc::Main(folder.path()));
    EXPECT_EQ(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::LinkDatabase), folder.path() + QStringLiteral("/data/slink/slink.dbc"));
    EXPECT_EQ(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase), folder.path() + QStringLiteral("/data/tarn/tarn.dbc"));
    // GetIC gives an empty string for every number tried. GetDL gives an empty string for -1 and
    // 2, which lie outside the two locations.
    for (const int number : {-1, 0, 1, 2}) {
        const auto location = static_cast<mdlMainFunc::DataLocation>(number);
        EXPECT_EQ(mdlMainFunc::GetIC(location), QString());
        if (number < 0 || number > 1) {
            EXPECT_EQ(mdlMainFunc::GetDL(location), QString());
        }
    }
}

}  // namespace
