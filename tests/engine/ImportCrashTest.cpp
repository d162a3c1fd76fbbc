// An import killed (SIGKILL) in a child process at each stage of its run: afterwards both
// databases pass SQLite's own integrity check, read with the SQLite library alone; each batch
// write of the staging table and of the run log has landed whole or not at all; and the same
// import run again in a new child completes with every row and the run's whole log.
#include "tests/engine/ImportRunFixture.h"
#include "tests/engine/PlainDatabase.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

constexpr int kLines = 20000;  // one line for each id, P00000 to P19999
constexpr int kSeeded = 8000;  // the first ids are in the staging table before the run: updated
constexpr int kAdded = kLines - kSeeded;
constexpr int kRejectEvery = 10;  // a line the reader rejects follows every 10th line
constexpr int kRejected = kLines / kRejectEvery;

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

    // Runs the child to its stop point and kills it there.
    void KillAt(const QString& point)
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(IMPORT_CRASH_CHILD), {ProgramFolder(), point});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        const QDeadlineTimer deadline(60000);
        while (!said.contains('\n') && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        said += child.readAllStandardOutput();
        ASSERT_EQ(said.trimmed().toStdString(), "stopped " + point.section(u':', 0, 0).toStdString());
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGKILL), 0);
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    void RunToTheEnd()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(IMPORT_CRASH_CHILD), {ProgramFolder(), QStringLiteral("none")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.readAllStandardOutput().trimmed().toStdString(), "finished ok");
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
        // The file statuses are written last: a killed run never reaches them.
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM itable")), QStringLiteral("0"));
        // No line row stands without its file row.
        EXPECT_EQ(staging.Value(QStringLiteral("SELECT count(*) FROM iline WHERE ifileid NOT IN "
                                               "(SELECT ifileid FROM ifile)")),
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

INSTANTIATE_TEST_SUITE_P(EveryStage, ImportCrashTest,
                         ::testing::Values(KillPoint{"reading:5000", 0, 0, 0, 0, 0},
                                           KillPoint{"checking:5000", 0, 0, 0, 0, 0},
                                           KillPoint{"updating:4000", 0, 0, 0, 0, 0},
                                           KillPoint{"adding:6000", kSeeded, 0, 0, 0, 0},
                                           KillPoint{"logging-lines:1500", kSeeded, kAdded, 1, 0, 0},
                                           KillPoint{"logging-batch", kSeeded, kAdded, 1, kRejected, 0},
                                           KillPoint{"logging-status", kSeeded, kAdded, 1, kRejected, 1}),
                         [](const ::testing::TestParamInfo<KillPoint>& info) {
                             QString name = QString::fromLatin1(info.param.point).section(u':', 0, 0);
                             return name.remove(u'-').toStdString();
                         });

}  // namespace
}  // namespace enginetest
