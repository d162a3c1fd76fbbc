// What undoes one statement alone is kept in memory. Once it went to a temporary file, every
// later statement of the transaction wrote its journal to that file as well: an import of
// millions of new rows wrote four times the pages a row from there on. SQLite takes that size
// only before its first use in the process, so every program applies it first thing, and a
// program that cannot is told so.
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace adodb::suite {
namespace {

// The temporary files SQLite has open for this process (it unlinks them as it opens them).
QStringList OpenTemporaryFiles()
{
    QStringList files;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = fd.symLinkTarget();
        if (target.contains(QLatin1String("etilqs_")))
            files << target;
    }
    return files;
}

// A session on a fresh container in dir that holds one table, wide: this first column and a
// memo, note.
std::unique_ptr<foxpro::FoxProSession> WideTable(const QTemporaryDir& dir, const QString& firstColumn)
{
    const QString path = dir.filePath(QStringLiteral("journal.dbc"));
    FoxProDatabase::CreateContainer(path);
    auto session = std::make_unique<foxpro::FoxProSession>(path, 15);
    session->Execute(QStringLiteral("CREATE TABLE wide (%1, note M)").arg(firstColumn));
    return session;
}

TEST(FoxProStatementJournalTest, AStatementThatChangesHundredsOfStoredPagesOpensNoTemporaryFile)
{
    // SQLite started by another user in the process before the first FoxPro database, as a
    // test or a library may start it: the size holds all the same.
    sqlite3* rawOther = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &rawOther), SQLITE_OK);
    const foxpro::DatabaseHandle other(rawOther);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<foxpro::FoxProSession> opened = WideTable(dir, QStringLiteral("id I PRIMARY KEY"));
    foxpro::FoxProSession& session = *opened;
    session.BeginTransaction();
    // Four hundred rows of a thousand bytes: a hundred pages or more, all stored before the
    // statement below changes every one of them (a change of key, which may fail halfway and
    // so is journaled to be undone alone).
    const QString note(1000, QLatin1Char('n'));
    for (int i = 1; i <= 400; ++i)
        session.Execute(QStringLiteral("INSERT INTO wide (id, note) VALUES (%1, '%2')").arg(i).arg(note));
    EXPECT_EQ(session.Execute(QStringLiteral("UPDATE wide SET id = id + 1000")), 400);
    EXPECT_EQ(session.Execute(QStringLiteral("UPDATE wide SET note = 'x' WHERE id = 1001")), 1);
    const QStringList files = OpenTemporaryFiles();
    EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
    session.Rollback();
}

TEST(FoxProStatementJournalTest, AStatementWhoseJournalPassesWhatAFileTakesInOneWriteIsNeitherRefusedNorSpilled)
{
    // The size SQLite took is said to the programs that measure against it: it must be the size
    // SQLite keeps to, not merely the one asked for. A statement whose journal takes several
    // MiB (past the 128 KiB a temporary file takes in one write, which a journal spilled whole
    // at once went past with "database or disk is full") keeps its journal in memory.
    const foxpro::SqliteConfiguration& configuration = foxpro::ConfigureSqlite();
    ASSERT_TRUE(configuration.inForce) << configuration.refusal.toStdString();
    ASSERT_TRUE(configuration.statementJournalInMemory.has_value());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::unique_ptr<foxpro::FoxProSession> opened = WideTable(dir, QStringLiteral("k I"));
    foxpro::FoxProSession& session = *opened;
    session.BeginTransaction();
    // Rows of a thousand bytes and a little more as stored: a statement that changes every one
    // journals each page they fill once, four MiB in all, or twice the size in memory where one
    // is set.
    const int journal = std::max(*configuration.statementJournalInMemory * 2, 4 << 20);
    const int rows = journal / 1100;
    session.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO wide (k, note) SELECT i, '%2' FROM n")
                        .arg(rows)
                        .arg(QString(1000, QLatin1Char('n'))));
    EXPECT_EQ(session.Execute(QStringLiteral("UPDATE wide SET k = k + 1")), rows);
    if (*configuration.statementJournalInMemory < 0) {
        const QStringList files = OpenTemporaryFiles();
        EXPECT_TRUE(files.isEmpty()) << files.join(QLatin1Char(' ')).toStdString();
    }
    session.Rollback();
}

// A program started one way, and what it said: its exit code, its output and its error output.
struct SettingsStart {
    const char* name;
    const char* start;
    int exitCode;
    const char* output;  // the start of its output
    const char* error;   // a part of its error output; "" for none at all
};

void PrintTo(const SettingsStart& start, std::ostream* out)
{
    *out << start.name;
}

class SqliteSettingsStartTest : public ::testing::TestWithParam<SettingsStart> {};

TEST_P(SqliteSettingsStartTest, ARefusedOrMissingSettingIsSaidAndNoDatabaseOpensWithoutIt)
{
    const SettingsStart& expected = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess child;
    child.start(QString::fromUtf8(SQLITE_SETTINGS_CHILD),
                {QString::fromLatin1(expected.start), dir.filePath(QStringLiteral("settings.dbc"))});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    const QString error = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), expected.exitCode) << error.toStdString();
    EXPECT_TRUE(output.startsWith(QString::fromUtf8(expected.output))) << output.toStdString();
    if (*expected.error == '\0')
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    else
        EXPECT_TRUE(error.contains(QString::fromUtf8(expected.error))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SqliteSettingsStartTest,
    ::testing::Values(
        SettingsStart{"settingsFirst", "settings-first", 0, "opened\n", ""},
        SettingsStart{"sqliteStartedFirst", "sqlite-first", 1,
                      "raised 3219: SQLite refused SQLITE_CONFIG_MEMSTATUS = 0 (bad parameter or other API misuse)",
                      "sqlite_settings_child: SQLite refused SQLITE_CONFIG_MEMSTATUS = 0 (bad parameter or other API "
                      "misuse): it takes its settings only before its first use in the process; SQLite refused "
                      "SQLITE_CONFIG_STMTJRNL_SPILL = -1 (bad parameter or other API misuse)"},
        SettingsStart{"settingsNeverApplied", "no-settings", 0, "raised 3219: SQLite's settings were not applied", ""}),
    [](const ::testing::TestParamInfo<SettingsStart>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace adodb::suite
