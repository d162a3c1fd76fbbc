// What undoes one statement alone is kept in memory. Once it went to a temporary file, every
// later statement of the transaction wrote its journal to that file as well: an import of
// millions of new rows wrote four times the pages a row from there on.
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProSession.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST(FoxProStatementJournalTest, AStatementThatChangesHundredsOfStoredPagesOpensNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("journal.dbc"));
    FoxProDatabase::CreateContainer(path);
    foxpro::FoxProSession session(path, 15);
    session.Execute(QStringLiteral("CREATE TABLE wide (id I PRIMARY KEY, note M)"));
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

}  // namespace
}  // namespace adodb::suite
