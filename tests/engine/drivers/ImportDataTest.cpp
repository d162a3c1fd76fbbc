// Whole import runs: the files a selection takes, the settings each file gets, the statuses,
// the batch and the events a run leaves, and every way a run ends.
#include "engine/drivers/CImportData.h"
#include "engine/import/CImportHelper.h"
#include "engine/import/ImportMessages.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/RunSelection.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/RunLogWrite.h"
#include "tests/engine/ImportRunFixture.h"
#include "tests/engine/LockHolder.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/engine/RunLogSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <chrono>

namespace enginetest {
namespace {

using engine::CImportData;
using framework::ImportStatus;

class ImportDataTest : public ImportRunFixture {
protected:
    // Runs an import of the selection, noting its events as "name:argument".
    bool Import(const QString& selection)
    {
        CImportData run;
        QObject::connect(&run, &CImportData::CurrentAction, [&](const QString& text) { events << "action:" + text; });
        QObject::connect(&run, &CImportData::CurrentProcessAction, [&](const QString& text) {
            ++processSteps;
            fileEvents << text;
        });
        QObject::connect(&run, &CImportData::ItemsProcessed,
                         [&](int lines) { fileEvents << "lines:" + QString::number(lines); });
        QObject::connect(&run, &CImportData::SetProgressBarMax,
                         [&](int maximum) { events << "max:" + QString::number(maximum); });
        QObject::connect(&run, &CImportData::SetProgressBarCurrent, [&](int step) { progress += step; });
        const bool completed = run.ImportData(selection);
        status = run.ImportStatusResult();
        errorMessage = run.ErrorMessage();
        return completed;
    }

    void ThreeFiles()
    {
        AddImportFile({"F1", "First", "t_a", "1,Ann\r\n2,Bob\r\n", 3});
        AddImportFile({"F2", "Second", "t_b", "", 2});  // its flat file is missing
        AddImportFile({"F3", "Third", "t_c", "5,Eve\r\n", 1});
    }

    QStringList events;
    QStringList fileEvents;  // the steps of the files' imports and their line counts
    int processSteps = 0;
    int progress = 0;
    ImportStatus status = ImportStatus::Success;
    QString errorMessage;
};

TEST_F(ImportDataTest, ARunStopsAtTheFirstFileThatFails)
{
    ThreeFiles();
    SetStatus(QStringLiteral("F3"), QStringLiteral("ISP"));
    EXPECT_FALSE(Import(QStringLiteral("ALL")));
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(errorMessage, CImportData::FilesCannotBeProcessed);
    // Files go by their staging table: the first is imported, the second fails, the third is
    // neither imported nor recorded.
    EXPECT_EQ(Names(QStringLiteral("t_a")), (QStringList{"1|Ann", "2|Bob"}));
    EXPECT_EQ(Names(QStringLiteral("t_c")), QStringList());
    EXPECT_EQ(Statuses(), (QStringList{"F1|ISA", "F2|IFA", "F3|ISP"}));
    // One file of two failed.
    EXPECT_EQ(Batches(), (QStringList{"ISP|" + CImportData::FilesCannotBeProcessed}));
    EXPECT_EQ(events, (QStringList{"action:Getting MORVIK Solvan Import Files Information ...", "max:1",
                                   "action:Getting MORVIK Solvan Import File Settings...", "action:Importing First ...",
                                   "action:Importing Second ..."}));
    // One step at the start, one per row looked at, and the steps of the files' imports.
    EXPECT_EQ(progress, 1 + 2 + processSteps);
    EXPECT_GT(processSteps, 0);
}

// Another connection holds the staging database's write lock with a plain BEGIN IMMEDIATE, for
// longer than the run waits: the run ends in about its own wait, while that writer still holds
// the lock, saying that another import is writing. Nothing of the run is stored, and all the
// other writer wrote lands when it commits.
TEST_F(ImportDataTest, ARunWaitsItsOwnTimeForAnotherWriterOfTheStagingDatabase)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n2,Bob\r\n", 1});
    ExecuteStaging(QStringLiteral("INSERT INTO t_a VALUES ('R1', '1', 'Old')"));
    PlainDatabase other(StagingDatabase());
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    ASSERT_EQ(other.Rows(QStringLiteral("INSERT INTO t_a VALUES ('R9', '9', 'Zed')")), QStringList());
    CImportData run;
    run.SetStagingWait(std::chrono::seconds(1));
    const auto [completed, returnedWhileHeld] =
        WhileLockHeldUntilDone(other, [&run] { return run.RunFiles(QStringLiteral("ALL")); });

    EXPECT_FALSE(completed);
    EXPECT_TRUE(returnedWhileHeld) << "the run waited for the other writer beyond its own wait";
    EXPECT_EQ(run.ImportStatusResult(), ImportStatus::Failed);
    EXPECT_EQ(run.ErrorMessage(),
              engine::JoinedMessage(CImportData::FilesCannotBeProcessed, engine::ImportMessages::StagingDatabaseInUse));
    EXPECT_EQ(Names(QStringLiteral("t_a")), (QStringList{"1|Old", "9|Zed"}));
    EXPECT_EQ(Batches(), QStringList());
    EXPECT_EQ(PlainDatabase(StagingDatabase()).Value(QStringLiteral("SELECT count(*) FROM ifile")),
              QStringLiteral("0"));
}

// Another program holds a read of the staging database (as the sqlite3 shell does within BEGIN and
// a SELECT), which keeps every commit from landing, for longer than the run's wait: the run waits
// no longer than its wait in all, not its wait or a statement's fixed time for each of its writes
// (the file's commit, then each write of its log, would take well over the hold). Nothing of the
// file is stored, the run tells which file was not stored and why, and that its log could not be
// written; once the reader let go, no half of the log stands.
TEST_F(ImportDataTest, AReaderOfTheStagingDatabaseHoldsARunNoLongerThanItsWaitInAll)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n2,Bob\r\n", 1});
    ExecuteStaging(QStringLiteral("INSERT INTO t_a VALUES ('R1', '1', 'Old')"));
    const QString location =
        PlainDatabase(LinkDatabase()).Value(QStringLiteral("SELECT rtrim(dllocation) FROM dlinkfile"));
    PlainDatabase reader(StagingDatabase());
    ASSERT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
    ASSERT_EQ(reader.Rows(QStringLiteral("SELECT count(*) FROM t_a")), QStringList{"1"});
    CImportData run;
    run.SetStagingWait(std::chrono::milliseconds(1500));
    const auto [completed, returnedWhileHeld] =
        WhileLockHeldUntilDone(reader, [&run] { return run.RunFiles(QStringLiteral("ALL")); });

    EXPECT_FALSE(completed);
    EXPECT_TRUE(returnedWhileHeld) << "the run waited for the reader beyond its own wait";
    EXPECT_EQ(run.ImportStatusResult(), ImportStatus::Failed);
    const QString message = run.ErrorMessage();
    EXPECT_TRUE(message.startsWith(engine::JoinedMessage(CImportData::FilesCannotBeProcessed,
                                                         engine::ImportMessages::StagingDatabaseHeld.arg(location))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(engine::CIBatchCreator::RunLogNotWritten)) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("database is locked"))) << message.toStdString();
    // The wait that ran out is said once, in words: it is no fault for the error trap.
    EXPECT_EQ(Procedures(trap), QStringList());
    EXPECT_EQ(Names(QStringLiteral("t_a")), QStringList{"1|Old"});
    EXPECT_EQ(Batches(), QStringList());
    EXPECT_EQ(Statuses(), QStringList());
    EXPECT_EQ(PlainDatabase(StagingDatabase()).Value(QStringLiteral("SELECT count(*) FROM ifile")),
              QStringLiteral("0"));
}

// A reader arrives once the first of two files is stored and holds on past the run's wait: the
// second file and the run's end cannot be written. The log still reads true: the run's row counts
// the file stored and tells no end, and the stored file's status row tells its status.
TEST_F(ImportDataTest, ARunWhoseEndCannotBeWrittenCountsWhatItStoredAndReadsAsNotEnded)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    AddImportFile({"F2", "Second", "t_b", "2,Bob\r\n", 2});
    PlainDatabase reader(StagingDatabase());
    CImportData run;
    run.SetStagingWait(std::chrono::milliseconds(1500));
    QObject::connect(&run, &CImportData::CurrentAction, [&](const QString& text) {
        if (text != QLatin1String("Importing Second ..."))
            return;
        EXPECT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
        EXPECT_EQ(reader.Rows(QStringLiteral("SELECT count(*) FROM t_a")), QStringList{"1"});
    });
    const auto [completed, returnedWhileHeld] =
        WhileLockHeldUntilDone(reader, [&run] { return run.RunFiles(QStringLiteral("ALL")); });

    EXPECT_FALSE(completed);
    EXPECT_TRUE(returnedWhileHeld);
    EXPECT_EQ(Names(QStringLiteral("t_a")), QStringList{"1|Ann"});
    EXPECT_EQ(Names(QStringLiteral("t_b")), QStringList());
    EXPECT_EQ(PlainDatabase(StagingDatabase())
                  .Rows(QStringLiteral("SELECT success, fail, total, result, runend IS NULL FROM ibatch")),
              QStringList{"1|0|1||1"});
    EXPECT_EQ(Statuses(), QStringList{"F1|ISA"});
    EXPECT_EQ(Procedures(trap), QStringList());
    // The run names the file the reader held, not the one stored before it.
    PlainDatabase link(LinkDatabase());
    const QString first = link.Value(QStringLiteral("SELECT rtrim(dllocation) FROM dlinkfile WHERE dl_fileid = 'F1'"));
    const QString second = link.Value(QStringLiteral("SELECT rtrim(dllocation) FROM dlinkfile WHERE dl_fileid = 'F2'"));
    ASSERT_NE(first, second);
    EXPECT_TRUE(run.ErrorMessage().startsWith(engine::JoinedMessage(
        CImportData::FilesCannotBeProcessed, engine::ImportMessages::StagingDatabaseHeld.arg(second))))
        << run.ErrorMessage().toStdString();
    EXPECT_FALSE(run.ErrorMessage().contains(first)) << run.ErrorMessage().toStdString();
}

// A reader that lets go while the run waits for it: the run said it waits, and then stores the
// file whole with its log.
TEST_F(ImportDataTest, AFileIsStoredOnceAReaderOfTheStagingDatabaseLetsGoWithinTheWait)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n2,Bob\r\n", 1});
    PlainDatabase reader(StagingDatabase());
    ASSERT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
    ASSERT_EQ(reader.Rows(QStringLiteral("SELECT count(*) FROM t_a")), QStringList{"0"});
    CImportData run;
    run.SetStagingWait(std::chrono::minutes(5));
    bool toldWaiting = false;
    QObject::connect(&run, &CImportData::CurrentProcessAction, [&](const QString& text) {
        if (text != engine::ImportMessages::WaitingForReader || toldWaiting)
            return;
        toldWaiting = true;
        reader.Rows(QStringLiteral("COMMIT"));
    });
    EXPECT_TRUE(run.RunFiles(QStringLiteral("ALL"))) << run.ErrorMessage().toStdString();
    EXPECT_TRUE(toldWaiting);
    EXPECT_EQ(Names(QStringLiteral("t_a")), (QStringList{"1|Ann", "2|Bob"}));
    EXPECT_EQ(Statuses(), QStringList{"F1|ISA"});
    EXPECT_EQ(Batches(), (QStringList{"ISA|" + CImportData::FilesCompleted}));
}

// A staging database that is no database at all (its file written over with text) is no other
// writer's: the run does not wait for it, and ends at once saying why its log could not be
// written in SQLite's own words (the reason its run's row could not be opened, not a later
// step's), never that another import is writing.
TEST_F(ImportDataTest, AStagingDatabaseThatCannotBeOpenedIsReportedAtOnceNotWaitedFor)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    QFile staging(StagingDatabase());
    ASSERT_TRUE(staging.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_GT(staging.write(QByteArray("This is no database, only a line of text.\r\n").repeated(200)), 0);
    staging.close();
    CImportData run;
    QStringList told;
    QObject::connect(&run, &CImportData::CurrentProcessAction, [&](const QString& text) { told << text; });
    run.SetStagingWait(std::chrono::seconds(2));
    EXPECT_FALSE(run.RunFiles(QStringLiteral("ALL")));
    EXPECT_FALSE(told.contains(engine::ImportMessages::WaitingForStagingDatabase))
        << "the run waited for a database that is none";
    EXPECT_EQ(run.ImportStatusResult(), ImportStatus::Failed);
    const QString message = run.ErrorMessage();
    EXPECT_TRUE(message.startsWith(
        engine::JoinedMessage(CImportData::FilesCannotBeProcessed, engine::CIBatchCreator::RunLogNotWritten)))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("file is not a database"))) << message.toStdString();
}

// The staging database cannot be written, in a folder that cannot be written either, with the
// journal of a write that never ended beside it, so that not even its first read can begin: the
// run says so once, that the database cannot be written, not that it is no database, and reports
// no object left unset.
TEST_F(ImportDataTest, AStagingDatabaseThatCannotBeWrittenIsSaidSoOnce)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    ASSERT_EQ(LeaveHotJournal(StagingDatabase()), QString());
    const ReadOnlyFile database(StagingDatabase());
    const ReadOnlyFile folder(QFileInfo(StagingDatabase()).absolutePath());
    if (!database.Effective() || !folder.Effective())
        GTEST_SKIP() << "the file system lets this process write a read-only folder";
    CImportData run;
    run.SetStagingWait(std::chrono::seconds(2));
    EXPECT_FALSE(run.RunFiles(QStringLiteral("ALL")));
    const QString message = run.ErrorMessage();
    EXPECT_EQ(message.count(QLatin1String("cannot be written")), 1) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("is not a database"))) << message.toStdString();
    for (const Trapped& failure : trap.failures())
        EXPECT_NE(failure.number, com::errors::ObjectNotSet) << failure.procedure.toStdString();
}

TEST_F(ImportDataTest, TheSelectionPicksTheFiles)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    AddImportFile({"F3", "Third", "t_c", "5,Eve\r\n", 2});
    AddImportFile({"F4", "No actions", "t_d", "7,Max\r\n", 3, false});
    EXPECT_TRUE(Import(QStringLiteral("f3")));
    EXPECT_EQ(Statuses(), (QStringList{"F3|ISA"}));
    EXPECT_TRUE(Import(QStringLiteral("F3 , f1")));
    EXPECT_EQ(Statuses(), (QStringList{"F1|ISA", "F3|ISA"}));
    EXPECT_EQ(errorMessage, QString());
    // Every row of the list advances the bar, selected or not.
    EXPECT_EQ(progress, 2 * (1 + 3) + processSteps);

    // No selected file with import actions: the run fails and records no file.
    for (const QString& selection : {QStringLiteral("F9"), QStringLiteral("F4")}) {
        ExecuteStaging(QStringLiteral("DELETE FROM itable"));
        EXPECT_FALSE(Import(selection)) << selection.toStdString();
        EXPECT_EQ(errorMessage, CImportData::FilesCannotBeProcessed);
        EXPECT_EQ(Statuses(), QStringList());
    }
    EXPECT_EQ(Names(QStringLiteral("t_d")), QStringList());
}

TEST_F(ImportDataTest, EachFileGetsItsSettingsAndRecordFilter)
{
    AddImportFile({"F1", "First", "t_a", "A1,Ann\r\nB2,Bob\r\n", 1});
    AddImportFile({"F3", "Third", "t_c", "1,Eve\r\n2,Max\r\n3,Max\r\n", 2});
    AddCriterion(QStringLiteral("F1"), QStringLiteral("ID"), QStringLiteral("CHAR"), QStringLiteral("="),
                 QStringLiteral("A1"));
    // A criterion without its operator drops the terms before it.
    AddCriterion(QStringLiteral("F3"), QStringLiteral("ID"), QStringLiteral("CHAR"), QStringLiteral("="),
                 QStringLiteral("3"));
    AddCriterion(QStringLiteral("F3"), QStringLiteral("ID"), QStringLiteral("CHAR"), QString(), QStringLiteral("3"));
    AddCriterion(QStringLiteral("F3"), QStringLiteral("NAME"), QStringLiteral("CHAR"), QStringLiteral("="),
                 QStringLiteral("max"));
    EXPECT_TRUE(Import(QStringLiteral("ALL")));
    EXPECT_EQ(Names(QStringLiteral("t_a")), (QStringList{"A1|Ann"}));
    EXPECT_EQ(Names(QStringLiteral("t_c")), (QStringList{"2|Max", "3|Max"}));
    // The settings of the last file stay after the run.
    EXPECT_EQ(gstrDtRecId, QStringLiteral("F3T"));
    EXPECT_EQ(gstrDlImportId, QStringLiteral("F3R"));
    EXPECT_EQ(gstrAddAction, QStringLiteral("A"));
    EXPECT_EQ(gstrUpdAction, QStringLiteral("U"));
    EXPECT_EQ(gstrRecordSelectFilter, QStringLiteral("NAME = 'max'"));
}

TEST_F(ImportDataTest, ReadingTheLineLoopAndTheSaveOfAFileAreSignalledEverySoManyLines)
{
    // New rows are written NewRowsAtOnce at a time through the line loop; the save writes those
    // still held at the end, here 1010 of 3058, and signals them too.
    static_assert(engine::CImportHelper::LinesPerSignal == 1000);
    static_assert(engine::CImportHelper::NewRowsAtOnce == 1024);
    QByteArray lines;
    for (int line = 0; line < 3058; ++line)
        lines += QByteArray::number(line, 36) + ",Name\r\n";
    lines += "0,Again\r\n";  // a repeated id counts as a line taken as well
    AddImportFile({"F1", "Large", "t_large", lines, 1});
    EXPECT_TRUE(Import(QStringLiteral("F1")));
    EXPECT_EQ(Names(QStringLiteral("t_large")).size(), 3058);
    ASSERT_EQ(fileEvents.size(), 12);
    EXPECT_TRUE(fileEvents[1].startsWith(QStringLiteral("Reading import file: "))) << fileEvents[1].toStdString();
    EXPECT_EQ(fileEvents.mid(2, 3), (QStringList{"lines:1000", "lines:2000", "lines:3000"}));
    EXPECT_EQ(fileEvents.mid(6),
              (QStringList{"Importing data into MORVIK Solvan table T_LARGE ...", "lines:1000", "lines:2000",
                           "lines:3000",
                           "Please wait while saving imported MORVIK Solvan data. This may take "
                           "a while...",
                           "lines:1000"}));  // the 1010 new rows held at the end saved
    // The line counts are no steps: the bar moves as before.
    EXPECT_EQ(processSteps, 5);
    EXPECT_EQ(progress, 1 + 1 + processSteps);
}

TEST_F(ImportDataTest, ARunWithoutDefinitionsFails)
{
    EXPECT_FALSE(Import(QStringLiteral("ALL")));
    EXPECT_EQ(errorMessage, CImportData::FileListNotValid);
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1, false});
    EXPECT_FALSE(Import(QStringLiteral("ALL")));
    EXPECT_EQ(errorMessage, CImportData::FileTableListNotValid);
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(Batches().size(), 2);
    for (const QString& batch : Batches())
        EXPECT_TRUE(batch.startsWith(QLatin1String("IFA|MORVIK Solvan import file"))) << batch.toStdString();
}

TEST_F(ImportDataTest, AnErrorInTheRunStillEndsItsBatch)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    gobjCodeHelper.reset();
    EXPECT_FALSE(Import(QStringLiteral("ALL")));
    EXPECT_EQ(Procedures(trap), QStringList{"CImportData.ImportData"});
    EXPECT_EQ(status, ImportStatus::Failed);
    EXPECT_EQ(errorMessage, CImportData::FilesCannotBeProcessed);
    EXPECT_EQ(Batches(), (QStringList{"IFA|" + CImportData::FilesCannotBeProcessed}));
    EXPECT_EQ(Names(QStringLiteral("t_a")), QStringList());
}

TEST_F(ImportDataTest, AnErrorDuringAFileEndsTheRunWithThatFileFailed)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    CImportData run;
    QObject::connect(&run, &CImportData::CurrentAction, [](const QString& text) {
        if (text.startsWith(QLatin1String("Importing ")))
            throw com::ComError(5, QStringLiteral("test"), QStringLiteral("Invalid procedure call"));
    });
    EXPECT_FALSE(run.ImportData(QStringLiteral("ALL")));
    EXPECT_EQ(Procedures(trap), QStringList{"CImportData.ImportFiles"});
    EXPECT_EQ(run.ErrorMessage(), CImportData::FilesCannotBeProcessed);
    EXPECT_EQ(Statuses(), QStringList{"F1|IFA"});
    EXPECT_EQ(Batches(), (QStringList{"IFA|" + CImportData::FilesCannotBeProcessed}));
}

}  // namespace
}  // namespace enginetest
