/*
 * Tests how CErrTrapper appends each trapped error to logs/errors.log under its folder and shows
 * the report through frmErrorMsg, and the runTrapped and runReported helpers. The fixture fixes
 * the clock, sets the title the caption is built from, installs mdlMainFunc::HandleError as the
 * error hook and answers queued dialogs in order, keeping each report and caption. A test queues
 * one keepReport per report it expects. An unspecified failure flagged for retry is neither logged
 * nor shown, and runTrapped retries it only up to a fixed bound before logging and reporting it.
 */
#include "tests/support/program/ProgramFolder.h"

#include "framework/errors/CErrTrapper.h"
#include "framework/values/Globals.h"
#include "framework/errors/frmErrorMsg.h"
#include "framework/values/mdlMainFunc.h"

#include "platform/system/LocalTime.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// A fixed moment, so the DateTime lines of log and report compare byte for byte.
const QDateTime kNow(QDate(2026, 12, 14), QTime(14, 5, 9, 123));

class FrameworkErrTrapperTest : public testing::Test {
protected:
    // The report caption is this title followed by Error Report; TearDown clears it so later tests
    // do not see it.
    void SetUp() override { gstrAppTitle = QStringLiteral("Tarn App"); }
    void TearDown() override { gstrAppTitle.clear(); }

    // Queues a handler that keeps the report the dialog shows.
    void keepReport()
    {
        // Each shown dialog takes the next queued handler; this one keeps the report and caption
        // and closes the dialog as accepted.
        scripted.queueDialog([this](QDialog& dialog) {
            reports << static_cast<frmErrorMsg&>(dialog).report();
            captions << dialog.windowTitle();
            return int(QDialog::Accepted);
        });
    }

    sys::ScopedClock clock{[] { return kNow; }};
    ui::ScriptedUi scripted;
    const framework::ScopedErrorTrapHook trap{&mdlMainFunc::HandleError};
    testsupport::ProgramFolder folder;
    QStringList reports;
    QStringList captions;
};

TEST_F(FrameworkErrTrapperTest, AppendsSevenLineRecordsByteForByte)
{
    // The log lies in a logs folder under the given path, which the test folder provides.
    CErrTrapper trap(folder.path());
    EXPECT_EQ(trap.LogFilePath(), folder.path() + QStringLiteral("/logs/errors.log"));
    keepReport();
    keepReport();
    // resume starts true so the test sees the trap set it false for an ordinary error.
    bool resume = true;
    trap.TrapThisError(com::ComError(3021, QStringLiteral("src"), QStringLiteral("Either BOF or EOF is True")),
                       QStringLiteral("GetViewData"), QStringLiteral("CSLinkTable"), &resume);
    EXPECT_FALSE(resume);
    // This call passes no resume flag; it is still logged and shown.
    trap.TrapThisError(com::ComError(-2147217900, QStringLiteral("clsVfpAdo.IcDataAccess_SelectRecord"),
                                     QStringLiteral("Syntax error.")),
                       QStringLiteral("SaveRecord"), QStringLiteral("Form Class: CMDIMain"));

    // Each record is seven CRLF lines: time, version, number, description, Screen with the class
    // argument, Procedure with the procedure argument, then ten asterisks; two traps append two
    // records in call order.
    const QByteArray expected =
        "DateTime: 12/14/2026 2:05:09 PM\r\nVersion: 2011-03-03-1\r\nError Number: 3021\r\n"
        "Error Desc: Either BOF or EOF is True\r\nScreen: CSLinkTable\r\nProcedure: GetViewData\r\n**********\r\n"
        "DateTime: 12/14/2026 2:05:09 PM\r\nVersion: 2011-03-03-1\r\nError Number: -2147217900\r\n"
        "Error Desc: Syntax error.\r\nScreen: Form Class: CMDIMain\r\nProcedure: SaveRecord\r\n**********\r\n";
    EXPECT_EQ(folder.read(QStringLiteral("logs/errors.log")), expected);

    ASSERT_EQ(reports.size(), 2);
    // The report orders the same facts differently: number and description, a blank line, Class
    // and Procedure, a blank line, then time and version.
    EXPECT_EQ(reports[0], QStringLiteral("Error Number: 3021\r\nError Desc: Either BOF or EOF is True\r\n\r\n"
                                         "Class: CSLinkTable\r\nProcedure: GetViewData\r\n\r\n"
                                         "Date and Time: 12/14/2026 2:05:09 PM\r\nVersion: 2011-03-03-1\r\n"));
    EXPECT_EQ(captions[0], QStringLiteral("Tarn App Error Report"));
}

// Text beyond ASCII, in the description and the class, reaches the log as the same UTF-8 bytes.
TEST_F(FrameworkErrTrapperTest, WritesTextBeyondAsciiInUtf8)
{
    // A description naming a file of a user's, and a class text beyond Latin-1.
    CErrTrapper trap(folder.path());
    keepReport();
    trap.TrapThisError(
        com::ComError(53, QStringLiteral("src"), QString::fromUtf8("File not found: S\xC3\xB8rensen.txt")),
        QStringLiteral("OpenFile"), QString::fromUtf8("Cl\xE2\x82\xAC\xF0\x9F\x98\x80"));

    const QByteArray expected = "DateTime: 12/14/2026 2:05:09 PM\r\nVersion: 2011-03-03-1\r\nError Number: 53\r\n"
                                "Error Desc: File not found: S\xC3\xB8rensen.txt\r\n"
                                "Screen: Cl\xE2\x82\xAC\xF0\x9F\x98\x80\r\nProcedure: OpenFile\r\n**********\r\n";
    EXPECT_EQ(folder.read(QStringLiteral("logs/errors.log")), expected);
}

// With the retry flag set, an unspecified failure sets resume true and records its number as
// PrevErrNum, while the log file is created but left empty and no dialog shows.
TEST_F(FrameworkErrTrapperTest, UnspecifiedFailureIsNeitherLoggedNorShownAndAsksForARetry)
{
    CErrTrapper trap(folder.path());
    bool resume = false;
    trap.TrapThisError(com::ComError(com::errors::Unspecified, QStringLiteral("x"), QStringLiteral("busy")),
                       QStringLiteral("P"), QStringLiteral("C"), &resume, true);
    EXPECT_TRUE(resume);
    EXPECT_EQ(trap.PrevErrNum(), com::errors::Unspecified);
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("logs/errors.log")))) << "created, empty";
    EXPECT_TRUE(folder.read(QStringLiteral("logs/errors.log")).isEmpty());
    EXPECT_TRUE(scripted.dialogTitles().empty());
}

// A class of blanks falls back to the error's source; with neither, the log's Screen line stays
// empty and the report drops its Class line; a blank procedure keeps its log line as given but
// drops the report's Procedure line.
TEST_F(FrameworkErrTrapperTest, BlankNamesFallBackToTheSourceOrLeaveTheirLinesOut)
{
    const struct {
        const char* name;
        QString source;
        QString className;
        QString procedure;
        QString screenLine;
        QString reportMiddle;
    } cases[] = {
        {"class from the source", QStringLiteral("clsVfpAdo.IcDataAccess_AllTableRecords"), QStringLiteral("  "),
         QStringLiteral("Load"), QStringLiteral("Screen: clsVfpAdo.IcDataAccess_AllTableRecords\r\n"),
         QStringLiteral("Class: clsVfpAdo.IcDataAccess_AllTableRecords\r\nProcedure: Load\r\n\r\n")},
        {"no class at all", QString(), QString(), QStringLiteral("Load"), QStringLiteral("Screen: \r\n"),
         QStringLiteral("Procedure: Load\r\n\r\n")},
        {"no procedure", QString(), QStringLiteral("CDwexKey"), QStringLiteral(" "),
         QStringLiteral("Screen: CDwexKey\r\n"), QStringLiteral("Class: CDwexKey\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the log of the case before, so each case reads one record.
        QFile::remove(folder.file(QStringLiteral("logs/errors.log")));
        reports.clear();
        keepReport();
        CErrTrapper(folder.path())
            .TrapThisError(com::ComError(5, c.source, QStringLiteral("Bad call")), c.procedure, c.className);
        // Reading as Latin-1 is enough, since these records hold only ASCII.
        const QString log = QString::fromLatin1(folder.read(QStringLiteral("logs/errors.log")));
        EXPECT_TRUE(log.contains(c.screenLine)) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("Procedure: ") + c.procedure + QStringLiteral("\r\n")));
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports[0],
                  QStringLiteral("Error Number: 5\r\nError Desc: Bad call\r\n\r\n") + c.reportMiddle
                      + QStringLiteral("Date and Time: 12/14/2026 2:05:09 PM\r\nVersion: 2011-03-03-1\r\n"));
    }
}

// With logs removed, the trap does not create it and still shows the report.
TEST_F(FrameworkErrTrapperTest, MissingLogFolderIsNotCreatedAndTheReportStillShows)
{
    QDir(folder.path()).rmdir(QStringLiteral("logs"));
    keepReport();
    CErrTrapper(folder.path())
        .TrapThisError(com::ComError(5, QString(), QStringLiteral("Bad call")), QStringLiteral("P"),
                       QStringLiteral("C"));
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("logs"))).exists());
    EXPECT_EQ(reports.size(), 1);
}

// A wait cursor held around the trap is set aside while the report shows, and none remains once
// the hourglass goes out of scope.
TEST_F(FrameworkErrTrapperTest, TheReportShowsWithTheDefaultPointer)
{
    bool hourglassOverReport = true;
    scripted.queueDialog([&](QDialog&) {
        hourglassOverReport = scripted.isWaitCursor();
        return int(QDialog::Accepted);
    });
    {
        const ui::WaitCursor hourglass;
        CErrTrapper(folder.path())
            .TrapThisError(com::ComError(5, QString(), QStringLiteral("Bad call")), QStringLiteral("P"),
                           QStringLiteral("C"));
    }
    EXPECT_FALSE(hourglassOverReport);
    EXPECT_FALSE(scripted.isWaitCursor());
}

// runTrapped reruns its body while it throws an unspecified failure: success on the third run logs
// nothing, and a body that always fails stops after kMaxRetries runs, then logs and reports the
// failure once.
TEST_F(FrameworkErrTrapperTest, RetriesAfterUnspecifiedFailureAreBounded)
{
    gobjErrTrapper = std::make_shared<CErrTrapper>(folder.path());
    int runs = 0;
    const bool recovered = framework::runTrapped(QStringLiteral("GetViewData"), QStringLiteral("CTest"), [&] {
        if (++runs < 3)
            throw com::ComError(com::errors::Unspecified, QString(), QStringLiteral("locked"));
    });
    EXPECT_TRUE(recovered);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(folder.read(QStringLiteral("logs/errors.log")).isEmpty());

    keepReport();
    runs = 0;
    const bool gaveUp = !framework::runTrapped(QStringLiteral("GetViewData"), QStringLiteral("CTest"), [&] {
        ++runs;
        throw com::ComError(com::errors::Unspecified, QString(), QStringLiteral("locked"));
    });
    EXPECT_TRUE(gaveUp);
    EXPECT_EQ(runs, mdlMainFunc::kMaxRetries);
    EXPECT_TRUE(folder.read(QStringLiteral("logs/errors.log")).contains("Error Number: -2147467259\r\n"));
    EXPECT_EQ(reports.size(), 1);

    // A procedure that never retries runs its statement once and reports nothing for it.
    runs = 0;
    EXPECT_FALSE(framework::runReported(
        QStringLiteral("GetDL"), QStringLiteral("mdlMainFunc"),
        [&] {
            ++runs;
            throw com::ComError(com::errors::Unspecified, QString(), QStringLiteral("locked"));
        }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(reports.size(), 1);
    // Drops the global trapper so later tests do not use one tied to this test's folder.
    gobjErrTrapper.reset();
}

// The dialog's texts come from the title given to its constructor, and each control is found by
// its object name.
TEST_F(FrameworkErrTrapperTest, ReportDialogTexts)
{
    frmErrorMsg dialog(QStringLiteral("Tarn App"));
    dialog.setReport(QStringLiteral("Error Number: 5\r\n"));
    const auto label = [&dialog](const char* name) { return dialog.findChild<QLabel*>(QLatin1String(name))->text(); };
    EXPECT_EQ(label("lblProblem_0"), QStringLiteral("Tarn App has encountered a problem."));
    EXPECT_EQ(label("lblProblem_1"), QStringLiteral("We are sorry for the inconvenience."));
    EXPECT_EQ(label("lblInfo_2"),
              QStringLiteral("We have created an Error Report that you can send to help us to improve Tarn App."));
    const auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Error Report"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("What to do?"));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->toolTip(), QStringLiteral("Return to Program"));
}

}  // namespace
