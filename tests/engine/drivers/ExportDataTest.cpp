// The export run: which files it exports, in which order, what it logs and what it tells the
// dialog, up to the first file that fails.
#include "engine/drivers/CExportData.h"
#include "engine/export/CExportHelper.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/RunLogWrite.h"
#include "tests/engine/ExportFixture.h"
#include "tests/engine/LockHolder.h"
#include "tests/engine/PlainDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::CExportData;

class ExportDataTest : public ExportFixture {
protected:
    bool Export(const QString& selection)
    {
        CExportData run;
        QObject::connect(&run, &CExportData::CurrentAction, [&](const QString& text) { actions << text; });
        QObject::connect(&run, &CExportData::SetProgressBarMax, [&](int max) { progressMax = max; });
        QObject::connect(&run, &CExportData::SetProgressBarCurrent, [&](int step) { steps += step; });
        const bool done = run.ExportData(selection);
        errorMessage = run.ErrorMessage();
        return done;
    }
    bool Written(const QString& fileId) const { return QFile::exists(OutPath(fileId + QStringLiteral(".txt"))); }
    // Export file X1 with the file of an earlier export in its place; its path ("" when it could
    // not be written).
    QString OneFileExportedBefore()
    {
        AddExportFile({.id = "X1", .description = "Students"});
        const QString target = OutPath(QStringLiteral("X1.txt"));
        QFile earlier(target);
        if (!earlier.open(QIODevice::WriteOnly) || earlier.write(kEarlierExport) != kEarlierExport.size())
            return {};
        return target;
    }
    static inline const QByteArray kEarlierExport = QByteArrayLiteral("the earlier export\r\n");

    QStringList actions;
    int progressMax = -1;
    int steps = 0;
    QString errorMessage;
};

TEST_F(ExportDataTest, AllFilesInAnyCaseAreExportedInTableOrder)
{
    ExecuteStaging(QStringLiteral("CREATE TABLE alpha (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_LNAME C(20), "
                                  "E_BDATE D, E_GRADE C(2))"));
    ExecuteStaging(QStringLiteral("INSERT INTO alpha VALUES ('A1', '7', 'Alpha', NULL, '')"));
    AddExportFile({.id = "X1", .description = "Students", .order = 1});
    AddExportFile({.id = "X2", .description = "Alphas", .table = "alpha", .header = false, .order = 2});

    ASSERT_TRUE(Export(QStringLiteral("all")));
    EXPECT_EQ(actions, QStringList({"Getting MORVIK Solvan Export Files Information ...",
                                    "Getting MORVIK Solvan Export File Settings...", "Exporting Alphas ...",
                                    "Exporting Students ..."}));
    EXPECT_EQ(progressMax, 1);
    EXPECT_EQ(steps, 1 + 2 + 2 * 4);  // the start, one per listed file, four per exported file
    EXPECT_EQ(Bytes(OutPath("X2.txt")), QByteArray("7,ALPHA,,\r\n"));
    EXPECT_TRUE(Written("X1"));
    EXPECT_EQ(FileRows(), QStringList({"0|0|ISA|Data imported successfully.", "0|0|ISA|Data imported successfully."}));
    EXPECT_EQ(Statuses(), QStringList({"X1|ISU", "X2|ISU"}));
    EXPECT_EQ(Batches(), QStringList({"ISA|MORVIK Solvan Export ompleted successfully."}));
    EXPECT_TRUE(errorMessage.isEmpty());
}

// A run whose status rows the database refuses leaves the earlier file, whose record cannot be
// committed, and tells its dialog why it did not complete.
TEST_F(ExportDataTest, ARunWhoseLogCannotBeWrittenSaysWhy)
{
    AddExportFile({.id = "X1", .description = "Students"});
    ASSERT_EQ(PlainDatabase(StagingDatabase())
                  .Value(QStringLiteral("CREATE TRIGGER refuse_status BEFORE INSERT ON itable "
                                        "BEGIN SELECT RAISE(ABORT, 'status rows refused'); END")),
              QString());
    EXPECT_FALSE(Export(QStringLiteral("X1")));
    EXPECT_TRUE(errorMessage.contains(engine::CIBatchCreator::RunLogNotWritten + ": status rows refused"))
        << errorMessage.toStdString();
    EXPECT_FALSE(Written("X1"));
    EXPECT_EQ(FileRows(), QStringList{"1|1|IFA|status rows refused\r\n" + engine::CExportHelper::DataCannotBeExported});
    EXPECT_EQ(Statuses(), QStringList());
}

// Another program holds the staging database for longer than the export's wait: a writer holding
// its write lock, or a reader whose read keeps any commit from landing. The export ends within its
// own wait (not a fixed time for each write of its log), while that program still holds on,
// leaves the earlier export file as it was, with no temporary file beside it, and says why once,
// in words: the wait that ran out is no fault for the error trap.
struct Holder {
    const char* name;
    QStringList statements;
};

class ExportHeldTest : public ExportDataTest, public ::testing::WithParamInterface<Holder> {};

TEST_P(ExportHeldTest, AnExportWaitsItsOwnTimeAndLeavesTheEarlierFileAsItWas)
{
    const QString target = OneFileExportedBefore();
    ASSERT_FALSE(target.isEmpty());
    PlainDatabase other(StagingDatabase());
    for (const QString& statement : GetParam().statements)
        ASSERT_FALSE(other.Value(statement).startsWith(QLatin1String("error: "))) << statement.toStdString();
    CExportData run;
    run.SetStagingWait(std::chrono::seconds(1));
    const auto [completed, returnedWhileHeld] =
        WhileLockHeldUntilDone(other, [&run] { return run.RunFiles(QStringLiteral("X1")); });

    EXPECT_FALSE(completed);
    EXPECT_TRUE(returnedWhileHeld) << "the export waited for the other program beyond its own wait";
    EXPECT_EQ(Bytes(target), kEarlierExport);
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"X1.txt"});
    const QString message = run.ErrorMessage();
    EXPECT_TRUE(message.startsWith(engine::JoinedMessage(CExportData::FilesCannotBeProcessed,
                                                         engine::CExportHelper::StagingDatabaseHeld.arg(target))))
        << message.toStdString();
    EXPECT_TRUE(message.contains(engine::CIBatchCreator::RunLogNotWritten)) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("database is locked"))) << message.toStdString();
    EXPECT_EQ(Procedures(trap), QStringList());
    // Once the other program let go, no half of the run's log stands.
    EXPECT_EQ(Batches(), QStringList());
    EXPECT_EQ(FileRows(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Holders, ExportHeldTest,
                         ::testing::Values(Holder{"Writer", {"BEGIN IMMEDIATE"}},
                                           Holder{"Reader", {"BEGIN", "SELECT count(*) FROM students"}}),
                         [](const ::testing::TestParamInfo<Holder>& info) { return info.param.name; });

// A reader that lets go while the export waits for it: the file takes its place only then, with
// its record.
TEST_F(ExportDataTest, AFileTakesItsPlaceWithItsRecordOnceAReaderLetsGo)
{
    const QString target = OneFileExportedBefore();
    ASSERT_FALSE(target.isEmpty());
    PlainDatabase reader(StagingDatabase());
    ASSERT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
    ASSERT_FALSE(reader.Value(QStringLiteral("SELECT count(*) FROM students")).startsWith(QLatin1String("error")));
    CExportData run;
    run.SetStagingWait(std::chrono::minutes(5));
    bool toldWaiting = false;
    QObject::connect(&run, &CExportData::CurrentProcessAction, [&](const QString& text) {
        if (text != engine::CExportHelper::WaitingForStagingDatabase || toldWaiting)
            return;
        toldWaiting = true;
        // Still the earlier file while the export waits for its record.
        EXPECT_EQ(Bytes(target), kEarlierExport);
        reader.Rows(QStringLiteral("COMMIT"));
    });
    EXPECT_TRUE(run.RunFiles(QStringLiteral("X1"))) << run.ErrorMessage().toStdString();
    EXPECT_TRUE(toldWaiting);
    EXPECT_NE(Bytes(target), kEarlierExport);
    EXPECT_EQ(FileRows(), QStringList{"0|0|ISA|Data imported successfully."});
    EXPECT_EQ(Statuses(), QStringList{"X1|ISU"});
}

// A reader arrives once the first of two files has taken its place and holds on past the run's
// wait: the run names the second file, the one the reader kept from its place, and that file alone.
TEST_F(ExportDataTest, ARunHeldAtItsSecondFileNamesThatFile)
{
    // Files go in the order of their tables.
    ExecuteStaging(QStringLiteral("CREATE TABLE alpha (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_LNAME C(20), "
                                  "E_BDATE D, E_GRADE C(2))"));
    ExecuteStaging(QStringLiteral("INSERT INTO alpha VALUES ('A1', '7', 'Alpha', NULL, '')"));
    AddExportFile({.id = "X1", .description = "First", .table = "alpha", .header = false, .order = 1});
    AddExportFile({.id = "X2", .description = "Second", .order = 2});
    PlainDatabase reader(StagingDatabase());
    CExportData run;
    run.SetStagingWait(std::chrono::milliseconds(1000));
    QObject::connect(&run, &CExportData::CurrentAction, [&](const QString& text) {
        if (text != QLatin1String("Exporting Second ..."))
            return;
        EXPECT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
        EXPECT_EQ(reader.Rows(QStringLiteral("SELECT count(*) FROM students")).size(), 1);
    });
    const auto [completed, returnedWhileHeld] =
        WhileLockHeldUntilDone(reader, [&run] { return run.RunFiles(QStringLiteral("X1, X2")); });

    EXPECT_FALSE(completed);
    EXPECT_TRUE(returnedWhileHeld);
    const QString message = run.ErrorMessage();
    EXPECT_TRUE(Written("X1"));
    EXPECT_FALSE(Written("X2"));
    EXPECT_TRUE(message.startsWith(engine::JoinedMessage(
        CExportData::FilesCannotBeProcessed, engine::CExportHelper::StagingDatabaseHeld.arg(OutPath("X2.txt")))))
        << message.toStdString();
    EXPECT_FALSE(message.contains(OutPath("X1.txt"))) << message.toStdString();
}

TEST_F(ExportDataTest, TheRunStopsAtTheFirstFileThatFails)
{
    AddExportFile({.id = "X1", .description = "First"});
    AddExportFile({.id = "X2", .description = "Second", .location = "/nonexistent/X2.txt"});
    AddExportFile({.id = "X3", .description = "Third"});

    EXPECT_FALSE(Export(QStringLiteral("X1, x2 ,X3")));
    EXPECT_EQ(errorMessage, CExportData::FilesCannotBeProcessed);
    EXPECT_TRUE(Written("X1"));
    EXPECT_FALSE(Written("X3"));
    ASSERT_EQ(FileRows().size(), 2);
    EXPECT_EQ(FileRows()[0], "0|0|ISA|Data imported successfully.");
    EXPECT_TRUE(FileRows()[1].startsWith("1|1|IFA|Error creating export file /nonexistent/X2.txt."));
    EXPECT_EQ(Statuses(), QStringList({"X1|ISU", "X2|ISU"}));
    EXPECT_EQ(Batches(), QStringList({"ISP|MORVIK Solvan Export files cannot be processed."}));
}

TEST_F(ExportDataTest, ALargeTableTellsItsRowsAsTheyGo)
{
    ExecuteStaging(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                                  "INSERT INTO students (refid, e_id, e_lname) SELECT 'R' || i, i, 'Name' FROM n"));
    AddExportFile({.id = "X1", .description = "Students"});
    CExportData run;
    QList<int> rows;
    QObject::connect(&run, &CExportData::ItemsProcessed, [&](int count) { rows << count; });
    ASSERT_TRUE(run.ExportData(QStringLiteral("X1")));
    EXPECT_EQ(rows, (QList<int>{1000, 2000}));
    EXPECT_EQ(Bytes(OutPath("X1.txt")).count("\r\n"), 1 + 2500);
}

TEST_F(ExportDataTest, RunsThatExportNothing)
{
    struct Case {
        const char* name;
        QString selection;
        bool definitions;
        QString message;
    };
    const Case cases[] = {
        {"no export definition", "ALL", false, CExportData::FileListNotValid},
        {"a selection naming no listed file", "X9", true, CExportData::FilesCannotBeProcessed},
        {"an incomplete definition is skipped", "X1", true, CExportData::FilesCannotBeProcessed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteLink(QStringLiteral("DELETE FROM dlinkfile"));
        ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
        ExecuteStaging(QStringLiteral("DELETE FROM ibatch"));
        if (c.definitions)
            AddExportFile({.id = "X1", .description = "Students"});
        if (QString(c.name).contains(QLatin1String("incomplete")))
            ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dl_type = ''"));
        EXPECT_FALSE(Export(c.selection));
        EXPECT_EQ(errorMessage, c.message);
        EXPECT_EQ(FileRows(), QStringList());
        EXPECT_EQ(Batches(), QStringList({"ISU|" + c.message}));  // a batch without files
        EXPECT_FALSE(Written("X1"));
    }
}

}  // namespace
}  // namespace enginetest
