// An import killed (SIGKILL) in a child process at each stage of its run: afterwards both
// databases pass SQLite's own integrity check, read with the SQLite library alone; the file's
// staging writes (updates and new rows) and its run-log rows (its run's, its own and its lines')
// have landed together or not at all, and each later write of the run log whole or not at all;
// and the same import run again in a new child completes with every row and the run's
// whole log. Then two imports of the same file at once, in two children: the second waits for
// the first, or stops when its wait runs out, and never stores an id twice.
#include "engine/import/CImportHelper.h"
#include "engine/import/ImportMessages.h"
#include "engine/runlog/CILine.h"
#include "tests/engine/ImportRunFixture.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/support/Sanitizers.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

constexpr int kLines = 20000;  // one line for each id, P00000 to P19999
constexpr int kSeeded = 8000;  // the first ids are in the staging table before the run: updated
constexpr int kAdded = kLines - kSeeded;
constexpr int kRejectEvery = 4;  // a line the reader rejects follows every 4th line
constexpr int kRejected = kLines / kRejectEvery;
// More rejected lines than the run log holds in memory: its line rows go through its temporary
// file and are written in parts.
static_assert(kRejected > engine::CILine::DefaultRowsInMemory);

const QString kFileId = QStringLiteral("CRASH1");

QString Id(int i)
{
    return QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString Name(int i)
{
    return QStringLiteral("n%1").arg(i);
}

// What stands in the databases after a kill at one point: the writes that had ended before it.
struct KillPoint {
    const char* point;  // as the child takes it
    int updated;        // seeded rows holding their new name
    int added;
    int fileRows;   // ifile
    int lineRows;   // iline
    int batchRows;  // IBATCH
};

void PrintTo(const KillPoint& kill, std::ostream* out)
{
    *out << kill.point;
}

class ImportCrashTest : public ImportRunFixture, public ::testing::WithParamInterface<KillPoint> {
protected:
    void SetUp() override
    {
        ImportRunFixture::SetUp();
        QByteArray lines;
        for (int i = 0; i < kLines; ++i) {
            lines += (Id(i) + u',' + Name(i) + QStringLiteral("\r\n")).toLatin1();
            // A name longer than its element: the line is logged and never reaches the table.
            if (i % kRejectEvery == kRejectEvery - 1)
                lines += (QStringLiteral("R%1,far too long a name\r\n").arg(i, 5, 10, QLatin1Char('0'))).toLatin1();
        }
        AddImportFile({kFileId, QStringLiteral("People"), QStringLiteral("people"), lines, 1, true, 6});
        const PlainDatabase staging(StagingDatabase());
        ASSERT_EQ(staging.Value(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < %1) INSERT INTO people (refid, id, name) "
                                               "SELECT printf('SEED%05d', i), printf('P%05d', i), 'old' FROM n")
                                    .arg(kSeeded - 1)),
                  QString());
    }

    // Starts a child and waits until it says it reached its stop point.
    void StartTo(QProcess& child, const QStringList& arguments)
    {
        StartUntilSaid(child, arguments, "stopped " + arguments.front().section(u':', 0, 0).toStdString());
    }

    // Starts a child and waits until it says it waits for another import's writes.
    void StartToWait(QProcess& child, const QStringList& arguments)
    {
        StartUntilSaid(child, arguments, "waiting");
    }

    // Starts a child and expects the first line it says to be `expected`.
    void StartUntilSaid(QProcess& child, const QStringList& arguments, const std::string& expected)
    {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(IMPORT_CRASH_CHILD), QStringList{ProgramFolder()} + arguments);
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        const QDeadlineTimer deadline(60000);
        while (!said.contains('\n') && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            said += child.readLine();
        }
        ASSERT_EQ(said.trimmed().toStdString(), expected);
    }

    // Tells a child held at its stop point (hold=told) to run on.
    static void GoOn(QProcess& child)
    {
        child.write("go on\n");
        ASSERT_TRUE(child.waitForBytesWritten());
    }

    // Runs the child to its stop point and kills it there.
    void KillAt(const QString& point)
    {
        QProcess child;
        ASSERT_NO_FATAL_FAILURE(StartTo(child, {point}));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    // Runs a child to its end; what it said at the end.
    std::string RunChild(QProcess& child, const QStringList& arguments)
    {
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(IMPORT_CRASH_CHILD), QStringList{ProgramFolder()} + arguments);
        return Finish(child);
    }
    static std::string Finish(QProcess& child)
    {
        EXPECT_TRUE(child.waitForFinished(60000));
        return child.readAllStandardOutput().trimmed().split('\n').back().toStdString();
    }

    void RunToTheEnd()
    {
        QProcess child;
        EXPECT_EQ(RunChild(child, {QStringLiteral("none")}), "finished ok");
        EXPECT_EQ(child.exitCode(), 0);
    }

    void ExpectWholeDatabases()
    {
        EXPECT_EQ(PlainDatabase(LinkDatabase()).IntegrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(PlainDatabase(StagingDatabase()).IntegrityCheck(), QStringLiteral("ok"));
    }

    static QStringList ExpectedRows()
    {
        QStringList rows;
        for (int i = 0; i < kLines; ++i)
            rows << Id(i) + u'|' + Name(i);
        return rows;
    }
};

TEST_P(ImportCrashTest, KilledImportLeavesWholeDatabasesAndRunsAgain)
{
    const KillPoint& kill = GetParam();
    ASSERT_NO_FATAL_FAILURE(KillAt(QString::fromLatin1(kill.point)));
    ExpectWholeDatabases();
    {
        const PlainDatabase staging(StagingDatabase());
        EXPECT_EQ(
            staging.Value(QStringLiteral("SELECT count(*) FROM people WHERE refid LIKE 'SEED%' AND name <> 'old'")),
            QString::number(kill.updated));
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM people WHERE refid NOT LIKE 'SEED%'")),
                  QString::number(kill.added));
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ifile")), QString::number(kill.fileRows));
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM iline")), QString::number(kill.lineRows));
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ibatch")), QString::number(kill.batchRows));
        // A stored file's status row is written with it, and the run's row counts what the run
        // stored and tells no end: a killed run reads as one that did not end.
        EXPECT_EQ(staging.Rows(QStringLiteral("SELECT rtrim(itableid), istatus FROM itable")),
                  kill.fileRows ? QStringList{kFileId + QStringLiteral("|ISP")} : QStringList());
        EXPECT_EQ(staging.Rows(QStringLiteral("SELECT success, fail, total, result, runend IS NULL FROM ibatch")),
                  kill.batchRows ? QStringList{QStringLiteral("0|1|1||1")} : QStringList());
        // No file row stands without its run's row.
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ifile WHERE ibatchid NOT IN "
                                               "(SELECT ibatchid FROM ibatch)")),
                  QStringLiteral("0"));
        // No line row stands without its file row, and no file row without the line rows it
        // counts as failed.
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM iline WHERE ifileid NOT IN "
                                               "(SELECT ifileid FROM ifile)")),
                  QStringLiteral("0"));
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ifile WHERE fail <> (SELECT count(*) FROM "
                                               "iline WHERE iline.ifileid = ifile.ifileid)")),
                  QStringLiteral("0"));
    }

    ASSERT_NO_FATAL_FAILURE(RunToTheEnd());
    ExpectWholeDatabases();
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT rtrim(id), rtrim(name) FROM people ORDER BY id")), ExpectedRows());
    // The log of the run that completed (the batch row the killed run left aside): its batch, its
    // file and the lines the reader rejected.
    // Batch ids are sequential: their text sorts in the order the runs began.
    const QString rerun = QStringLiteral("FROM ibatch WHERE ibatchid = (SELECT max(ibatchid) FROM ibatch)");
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ibatch")), QString::number(kill.batchRows + 1));
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT direction, result, notes, success, fail, total ") + rerun),
              QStringList{QStringLiteral("I|IFA|MORVIK Solvan Import files completed successfully.|0|1|1")});
    const QString batch = staging.Value(QStringLiteral("SELECT ibatchid ") + rerun);
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT rtrim(itableid), result, notes, success, fail, total FROM ifile "
                                          "WHERE ibatchid = '%1'")
                               .arg(batch)),
              QStringList{kFileId
                          + QStringLiteral("|ISP|Data imported successfully.|%1|%2|%3")
                                .arg(kLines)
                                .arg(kRejected)
                                .arg(kLines + kRejected)});
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM iline WHERE ifileid IN "
                                           "(SELECT ifileid FROM ifile WHERE ibatchid = '%1')")
                                .arg(batch)),
              QString::number(kRejected));
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT rtrim(itableid), istatus FROM itable")),
              QStringList{kFileId + QStringLiteral("|ISP")});
}

INSTANTIATE_TEST_SUITE_P(
    EveryStage, ImportCrashTest,
    ::testing::Values(KillPoint{"reading:5000", 0, 0, 0, 0, 0}, KillPoint{"checking:5000", 0, 0, 0, 0, 0},
                      KillPoint{"updating:4000", 0, 0, 0, 0, 0}, KillPoint{"between-batches", 0, 0, 0, 0, 0},
                      KillPoint{"adding:6000", 0, 0, 0, 0, 0},
                      // The file's log is written on the transaction of its
                      // rows: until that commits, nothing of either stands.
                      KillPoint{"logging-batch", 0, 0, 0, 0, 0}, KillPoint{"logging-file", 0, 0, 0, 0, 0},
                      KillPoint{"logging-lines:1500", 0, 0, 0, 0, 0}, KillPoint{"logging-lines:4500", 0, 0, 0, 0, 0},
                      KillPoint{"logging-lines:5000", 0, 0, 0, 0, 0},
                      // So is the status row of its file definition.
                      KillPoint{"logging-status", 0, 0, 0, 0, 0}, KillPoint{"committing", 0, 0, 0, 0, 0},
                      KillPoint{"ending-batch", kSeeded, kAdded, 1, kRejected, 1}),
    [](const ::testing::TestParamInfo<KillPoint>& info) {
        QString name = QString::fromLatin1(info.param.point).replace(u':', u'_');
        return name.remove(u'-').toStdString();
    });

class TwoImportsAtOnceTest : public ImportCrashTest {};

TEST_F(TwoImportsAtOnceTest, SecondImportWaitsForTheFirstAndStoresNoIdTwice)
{
    // The first import holds on in the middle of its lines until the second says it waits for it.
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(StartTo(first, {QStringLiteral("checking:5000"), QStringLiteral("hold=told")}));
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(StartToWait(second, {QStringLiteral("none")}));
    ASSERT_NO_FATAL_FAILURE(GoOn(first));
    EXPECT_EQ(Finish(second), "finished ok");
    EXPECT_EQ(Finish(first), "finished ok");

    ExpectWholeDatabases();
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT rtrim(id), rtrim(name) FROM people ORDER BY id")), ExpectedRows());
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM people")), QString::number(kLines));
    // Both files imported in full; the run log of the second says it waited.
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT result, success, fail FROM ifile ORDER BY runstart")),
              (QStringList{QStringLiteral("ISP|%1|%2").arg(kLines).arg(kRejected),
                           QStringLiteral("ISP|%1|%2").arg(kLines).arg(kRejected)}));
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ifile WHERE notes LIKE 'Another program was writing "
                                           "into the MORVIK Solvan database: this import waited %seconds for it to "
                                           "let the database go.%Data imported successfully.'")),
              QStringLiteral("1"));
}

TEST_F(TwoImportsAtOnceTest, SecondImportStopsWhenItsWaitRunsOut)
{
    // The first import holds on for far longer than the second waits (300 ms from its first
    // try). The second ends while the first still holds the database, saying that another import
    // is writing; nothing of it is stored, not even its run log, which the first keeps from
    // being written as it keeps the second's rows.
    QProcess first;
    ASSERT_NO_FATAL_FAILURE(StartTo(first, {QStringLiteral("checking:5000"), QStringLiteral("hold=told")}));
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(StartToWait(second, {QStringLiteral("none"), QStringLiteral("wait=300")}));
    EXPECT_EQ(Finish(second), engine::ImportMessages::StagingDatabaseInUse.toStdString());
    ASSERT_NO_FATAL_FAILURE(GoOn(first));
    EXPECT_EQ(Finish(first), "finished ok");

    ExpectWholeDatabases();
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT rtrim(id), rtrim(name) FROM people ORDER BY id")), ExpectedRows());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT result FROM ifile")), QStringList{QStringLiteral("ISP")});
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ibatch")), QStringLiteral("1"));
}

TEST_F(TwoImportsAtOnceTest, AnImportWaitsItsOwnTimeForADatabaseAnotherWriterHoldsWhole)
{
    // Another writer holds the staging database whole, as an import does once its changes no
    // longer fit in memory and go into the file: no other connection can read even its schema.
    // The import waits its own time for it (300 ms), then ends saying that another import holds
    // the database, while the writer still holds it; nothing of it is stored.
    auto holder = std::make_unique<PlainDatabase>(StagingDatabase());
    ASSERT_EQ(holder->Value(QStringLiteral("BEGIN EXCLUSIVE")), QString());
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(StartToWait(second, {QStringLiteral("none"), QStringLiteral("wait=300")}));
    EXPECT_EQ(Finish(second), engine::ImportMessages::StagingDatabaseInUse.toStdString());
    ASSERT_EQ(holder->Value(QStringLiteral("ROLLBACK")), QString());
    holder.reset();

    ExpectWholeDatabases();
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM people")), QString::number(kSeeded));
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM ifile")), QStringLiteral("0"));
}

class ImportOutOfMemoryTest : public ImportCrashTest {
protected:
    void SetUp() override
    {
        ImportCrashTest::SetUp();
        if (testsupport::kAddressSanitizer)
            GTEST_SKIP() << "the sanitizer's allocator ends the process when memory runs out instead of failing the allocation";
    }

    // Lines written after the fixture's own, at the end of the import file.
    void AppendLines(const std::function<QByteArray(int)>& line, int count)
    {
        const QString path =
            PlainDatabase(LinkDatabase())
                .Value(QStringLiteral("SELECT rtrim(dllocation) FROM dlinkfile WHERE dl_fileid = '%1'").arg(kFileId));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        for (int i = 0; i < count; ++i)
            file.write(line(i));
    }
};

TEST_F(ImportOutOfMemoryTest, ImportThatRunsOutOfMemorySaysSoAndStoresNothing)
{
    // A file far larger than the memory the child may take: lines the reader rejects (an id
    // longer than its element), each logged with the file.
    ASSERT_NO_FATAL_FAILURE(AppendLines(
        [](int i) { return QStringLiteral("Q%1,more\r\n").arg(i, 6, 10, QLatin1Char('0')).toLatin1(); }, 400000));

    QProcess child;
    // The run's message says why in words, on a line of its own after the run's failure.
    EXPECT_EQ(RunChild(child, {QStringLiteral("none"), QStringLiteral("memory=16")}),
              engine::ImportMessages::NotEnoughMemory.toStdString());
    ExpectWholeDatabases();
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM people")), QString::number(kSeeded));
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM people WHERE name <> 'old'")), QStringLiteral("0"));
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT result, notes FROM ifile")),
              QStringList{QStringLiteral("IFA|") + engine::ImportMessages::NotEnoughMemory});
    // The failed lines the log counts are the lines it holds, whole.
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT fail FROM ifile")),
              staging.Value(QStringLiteral("SELECT count(*) FROM iline")));
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM iline WHERE ilineid IS NULL OR linenum IS NULL")),
              QStringLiteral("0"));
    EXPECT_GT(staging.Value(QStringLiteral("SELECT count(*) FROM iline")).toInt(), 0);
}

// A file whose first lines are short and whose last are long foretells far more ids than it
// holds: the room foretold, more than the child may take, is not set aside, and the import that
// growing the id index as it goes carries still finishes.
TEST_F(ImportOutOfMemoryTest, IdsForetoldBeyondTheMemoryLeftDoNotFailTheImport)
{
    // Names padded with blanks the reader trims: 20 MB of lines that bring 200 ids, foretold as
    // more than a million (a table of 32 MiB).
    constexpr int kLong = 200;
    ASSERT_NO_FATAL_FAILURE(AppendLines(
        [](int i) {
            return QStringLiteral("Z%1,z%2").arg(i, 5, 10, QLatin1Char('0')).arg(i).toLatin1() + QByteArray(100000, ' ')
                   + "\r\n";
        },
        kLong));

    QProcess child;
    EXPECT_EQ(RunChild(child, {QStringLiteral("none"), QStringLiteral("memory=16")}), "finished ok");
    ExpectWholeDatabases();
    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM people")), QString::number(kLines + kLong));
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT name FROM people WHERE id = 'Z00199'")), QStringLiteral("z199"));
    EXPECT_EQ(staging.Value(QStringLiteral("SELECT result FROM ifile")), QStringLiteral("ISP"));
}

}  // namespace
}  // namespace enginetest
