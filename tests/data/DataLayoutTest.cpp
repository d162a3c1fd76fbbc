// The layout step: a fresh program folder gets both databases, its folders and its settings
// files; a rerun keeps every existing database with the user's rows and every edited settings
// file; a failed build leaves nothing half made.
#include "data/DataLayout.h"
#include "platform/component/ComError.h"
#include "tests/data/LayoutFixture.h"
#include "tests/support/RaisedError.h"
#include "tests/support/program/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

using datalayout::DatabaseOutcome;
using datalayout::DataLayout;
using datalayout::testing::Execute;
using datalayout::testing::Query;
using datalayout::testing::Text;
using testsupport::ProgramFolder;

std::vector<DatabaseOutcome> Outcomes(const std::vector<datalayout::DatabaseResult>& results)
{
    std::vector<DatabaseOutcome> outcomes;
    for (const auto& result : results)
        outcomes.push_back(result.outcome);
    return outcomes;
}

QStringList LeftoverFiles(const QString& dir)
{
    QStringList found;
    for (const QString& sub : {QStringLiteral("data/slink"), QStringLiteral("data/tarn")})
        found += QDir(QDir(dir).filePath(sub)).entryList({QStringLiteral("*.building.*")}, QDir::Files);
    return found;
}

std::int64_t Count(const QString& path, const QString& table)
{
    return Query(path, QStringLiteral("SELECT * FROM ") + table)->RecordCount();
}

TEST(DataLayout, FreshFolderGetsBothDatabasesAndItsFolders)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    const auto results = DataLayout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR)).Run();

    EXPECT_EQ(Outcomes(results), (std::vector{DatabaseOutcome::Created, DatabaseOutcome::Created}));
    EXPECT_EQ(results.at(0).path, folder.linkDatabase());
    EXPECT_EQ(results.at(1).path, folder.stagingDatabase());
    EXPECT_TRUE(QFileInfo(folder.linkDatabase()).isFile());
    EXPECT_TRUE(QFileInfo(folder.stagingDatabase()).isFile());
    for (const char* sub : {"importfiles", "exportfiles", "logs"})
        EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath(sub)).isDir()) << sub;
    EXPECT_TRUE(LeftoverFiles(folder.path()).isEmpty()) << LeftoverFiles(folder.path()).join(' ').toStdString();
}

TEST(DataLayout, RerunKeepsDatabasesWithUserRowsAndRecreatesOnlyAMissingOne)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    const DataLayout layout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR));
    layout.Run();
    const std::int64_t shippedCodes = Count(folder.linkDatabase(), QStringLiteral("Codes"));
    datalayout::testing::Execute(
        folder.linkDatabase(),
        QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc) VALUES ('20270428123456789', 'Student file')"));
    datalayout::testing::Execute(
        folder.stagingDatabase(),
        QStringLiteral(
            "INSERT INTO ITABLE (itableid, istatus, tdesc) VALUES ('20270428123456789', 'ISA', 'Student file')"));

    EXPECT_EQ(Outcomes(layout.Run()), (std::vector{DatabaseOutcome::Kept, DatabaseOutcome::Kept}));
    EXPECT_EQ(Count(folder.linkDatabase(), QStringLiteral("dlinkfile")), 1);
    EXPECT_EQ(Count(folder.stagingDatabase(), QStringLiteral("ITABLE")), 1);
    EXPECT_EQ(Count(folder.linkDatabase(), QStringLiteral("Codes")), shippedCodes);

    ASSERT_TRUE(QFile::remove(folder.stagingDatabase()));
    EXPECT_EQ(Outcomes(layout.Run()), (std::vector{DatabaseOutcome::Kept, DatabaseOutcome::Created}));
    EXPECT_EQ(Count(folder.linkDatabase(), QStringLiteral("dlinkfile")), 1);
    EXPECT_EQ(Count(folder.stagingDatabase(), QStringLiteral("ITABLE")), 0);
}

TEST(DataLayout, DatabaseOfAnEarlierLayoutIsRefusedWithAMessageToDeleteIt)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.linkDatabase()).absolutePath()));
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(folder.linkDatabase()).constData(), &raw), SQLITE_OK);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA user_version = 1; CREATE TABLE kept (x)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    const QByteArray before = [&] {
        QFile file(folder.linkDatabase());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    const com::ComError error =
        testsupport::requiredErrorRaisedBy([&] { DataLayout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR)).Run(); });
    EXPECT_TRUE(error.description().contains(folder.linkDatabase())) << error.description().toStdString();
    EXPECT_TRUE(error.description().contains(QLatin1String("earlier build"))) << error.description().toStdString();
    EXPECT_TRUE(error.description().contains(QLatin1String("Delete it"))) << error.description().toStdString();
    QFile file(folder.linkDatabase());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// A link database and a staging database of an earlier build hold the file path columns as
// C(254), which refuse a longer path: a rerun makes those tables again with the memo columns of
// the scripts, keeps their rows (the path without its padding), and a path of 4,096 characters
// is then held whole.
TEST(DataLayout, AnEarlierBuildsPathColumnsBecomeMemosWithTheirRowsKept)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    const DataLayout layout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR));
    layout.Run();
    const struct {
        QString database;
        QString table;
        QString narrowTable;
        QString row;
    } earlier[] = {
        {folder.linkDatabase(), QStringLiteral("dlinkfile"),
         QStringLiteral("dlinkfile (dl_fileid C(17) NOT NULL PRIMARY KEY, dl_table C(100), dl_order N(12,4), "
                        "dl_dbc C(10), dl_desc C(100), dl_autoei L, dl_direct C(17), dl_type C(17), dl_delim C(17), "
                        "dl_header L, dl_start N(10,0), dllocation C(254), dl_notes M, dl_object C(10))"),
         QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dllocation) VALUES ('F1', 'Kept', '/srv/a.csv')")},
        {folder.stagingDatabase(), QStringLiteral("ifile"),
         QStringLiteral("ifile (ifileid C(36) NOT NULL PRIMARY KEY, ibatchid C(36), itableid C(17), runorder I, "
                        "fileloc C(254), runstart T, result C(3), notes M, success I, fail I, total I, runend T)"),
         QStringLiteral("INSERT INTO ifile (ifileid, ibatchid, fileloc) VALUES ('F1', 'Kept', '/srv/a.csv')")},
    };
    for (const auto& old : earlier) {
        Execute(old.database, QStringLiteral("DROP TABLE ") + old.table);
        Execute(old.database, QStringLiteral("CREATE TABLE ") + old.narrowTable);
        Execute(old.database, old.row);
    }
    const QString longPath = QStringLiteral("/srv/") + QString(4091, QLatin1Char('p'));
    EXPECT_THROW(Execute(folder.linkDatabase(), QStringLiteral("UPDATE dlinkfile SET dllocation = '%1'").arg(longPath)),
                 com::ComError);

    layout.Run();
    EXPECT_EQ(Text(*Query(folder.linkDatabase(), QStringLiteral("SELECT dl_desc FROM dlinkfile")), "dl_desc"),
              QStringLiteral("Kept"));
    EXPECT_EQ(Query(folder.linkDatabase(), QStringLiteral("SELECT dllocation FROM dlinkfile"))->Fields()[0].Value(),
              QStringLiteral("/srv/a.csv"));
    EXPECT_EQ(Query(folder.stagingDatabase(), QStringLiteral("SELECT fileloc FROM ifile"))->Fields()[0].Value(),
              QStringLiteral("/srv/a.csv"));
    Execute(folder.linkDatabase(), QStringLiteral("UPDATE dlinkfile SET dllocation = '%1'").arg(longPath));
    Execute(folder.stagingDatabase(), QStringLiteral("UPDATE ifile SET fileloc = '%1'").arg(longPath));
    EXPECT_EQ(Query(folder.linkDatabase(), QStringLiteral("SELECT dllocation FROM dlinkfile"))->Fields()[0].Value(),
              longPath);
    EXPECT_EQ(Query(folder.stagingDatabase(), QStringLiteral("SELECT fileloc FROM ifile"))->Fields()[0].Value(),
              longPath);
    // The tables made again keep the checks of the scripts, and nothing of the earlier ones stays.
    EXPECT_THROW(Execute(folder.linkDatabase(), QStringLiteral("UPDATE dlinkfile SET dl_dbc = 'ELEVEN CHARS'")),
                 com::ComError);
    EXPECT_EQ(Query(folder.linkDatabase(), QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE '%narrow%'"))
                  ->RecordCount(),
              0);
}

TEST(DataLayout, ProgramFileIsCopiedInOnceAndAnEditedCopyIsKept)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    QTemporaryDir shipped;
    const QString source = shipped.filePath(QStringLiteral("IDwexADO.ini"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[MySql]\nPassword=\n");
    }
    const DataLayout layout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR), {source});
    const auto first = layout.Run();
    const QString placed = QDir(folder.path()).filePath(QStringLiteral("IDwexADO.ini"));
    EXPECT_EQ(Outcomes(first),
              (std::vector{DatabaseOutcome::Created, DatabaseOutcome::Created, DatabaseOutcome::Created}));
    EXPECT_EQ(first.at(2).path, placed);

    // The administrator fills in a password; the next build must not put the shipped copy back.
    {
        QFile file(placed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[MySql]\nPassword=filled-in\n");
    }
    EXPECT_EQ(Outcomes(layout.Run()),
              (std::vector{DatabaseOutcome::Kept, DatabaseOutcome::Kept, DatabaseOutcome::Kept}));
    QFile file(placed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[MySql]\nPassword=filled-in\n"));

    const ProgramFolder other(ProgramFolder::Content::Nothing);
    EXPECT_THROW(
        DataLayout(other.path(), QStringLiteral(DATA_SCRIPT_DIR), {shipped.filePath(QStringLiteral("none.ini"))}).Run(),
        com::ComError);
}

TEST(DataLayout, SampleFilesGoIntoTheProgramFolderOfTheirFolderName)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    QTemporaryDir shipped;
    // The shipped samples, and a file in a folder of another name, which goes to the top.
    const QString sample = QDir(shipped.path()).filePath(QStringLiteral("importfiles/students.csv"));
    const QString other = QDir(shipped.path()).filePath(QStringLiteral("samples/notes.txt"));
    for (const QString& path : {sample, other}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("S1001,Abbott\n");
    }
    const auto results = DataLayout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR), {sample, other}).Run();
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[2].path, QDir(folder.path()).filePath(QStringLiteral("importfiles/students.csv")));
    EXPECT_EQ(results[3].path, QDir(folder.path()).filePath(QStringLiteral("notes.txt")));
    QFile placed(results[2].path);
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
    EXPECT_EQ(placed.readAll(), QByteArray("S1001,Abbott\n"));
}

TEST(DataLayout, FailedBuildLeavesNoHalfMadeDatabase)
{
    const ProgramFolder folder(ProgramFolder::Content::Nothing);
    QTemporaryDir scripts;
    for (const auto& database : DataLayout::ShippedDatabases()) {
        for (const QString& script : database.scripts)
            ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(DATA_SCRIPT_DIR)).filePath(script), scripts.filePath(script)));
    }
    const QString tarnSchema = scripts.filePath(QStringLiteral("tarn.schema.sql"));
    {
        QFile file(tarnSchema);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\nINSERT INTO no_such_table (x) VALUES ('1');\n");
    }
    const DataLayout layout(folder.path(), scripts.path());

    EXPECT_THROW(layout.Run(), com::ComError);
    EXPECT_TRUE(QFileInfo(folder.linkDatabase()).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder.stagingDatabase()));
    EXPECT_TRUE(LeftoverFiles(folder.path()).isEmpty());

    // Mended, the next build makes the missing database and keeps the other.
    ASSERT_TRUE(QFile::remove(tarnSchema));
    ASSERT_TRUE(
        QFile::copy(QDir(QStringLiteral(DATA_SCRIPT_DIR)).filePath(QStringLiteral("tarn.schema.sql")), tarnSchema));
    EXPECT_EQ(Outcomes(layout.Run()), (std::vector{DatabaseOutcome::Kept, DatabaseOutcome::Created}));
}

}  // namespace
