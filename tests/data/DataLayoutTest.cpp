// The layout step: a fresh program folder gets both databases, its folders and its settings
// files; a rerun keeps every existing database with the user's rows and every edited settings
// file; a failed build leaves nothing half made.
#include "data/DataLayout.h"
#include "platform/component/ComError.h"
#include "tests/data/LayoutFixture.h"
#include "tests/support/QtPrinters.h"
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

// Every row of a query, read with SQLite itself as any tool reads the file: each row's columns
// joined by "|", a Null as "<null>"; a failed query gives "error: " and SQLite's message.
QStringList SqliteRows(const QString& path, const QString& sql)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(raw))};
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(raw))};
    QStringList rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        rows << values.join(QLatin1Char('|'));
    }
    if (rc != SQLITE_DONE)
        rows << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(raw));
    sqlite3_finalize(statement);
    return rows;
}

// Runs statements with SQLite itself, as a user's own tool does.
void SqliteExecute(const QString& path, const QString& sql)
{
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close_v2);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in: " << sql.toStdString();
    sqlite3_free(error);
}

// A path as an earlier build stored it in its C(254) column: padded with blanks to the width.
QString Padded(const QString& path)
{
    return path.leftJustified(254, QLatin1Char(' '));
}

// A program folder whose link and staging databases hold dlinkfile and ifile as the last build
// before their memo columns made them, the file paths C(254), with rows as that build stored them:
// paths padded to their width, one path unpadded with blanks inside and before it, and a row
// without a location (Null), the rows' ids out of their order, and a row deleted among them: the
// row ids have a gap, so a copy that numbered the rows afresh would not keep them.
class EarlierLayout {
public:
    EarlierLayout() : layout(folder.path(), QStringLiteral(DATA_SCRIPT_DIR))
    {
        layout.Run();
        Execute(folder.linkDatabase(), QStringLiteral("DROP TABLE dlinkfile"));
        Execute(folder.linkDatabase(),
                QStringLiteral("CREATE TABLE dlinkfile (dl_fileid C(17) NOT NULL PRIMARY KEY, dl_table C(100), "
                               "dl_order N(12,4), dl_dbc C(10), dl_desc C(100), dl_autoei L, dl_direct C(17), "
                               "dl_type C(17), dl_delim C(17), dl_header L, dl_start N(10,0), dllocation C(254), "
                               "dl_notes M, dl_object C(10))"));
        Execute(folder.stagingDatabase(), QStringLiteral("DROP TABLE ifile"));
        Execute(folder.stagingDatabase(),
                QStringLiteral("CREATE TABLE ifile (ifileid C(36) NOT NULL PRIMARY KEY, ibatchid C(36), itableid "
                               "C(17), runorder I, fileloc C(254), runstart T, result C(3), notes M, success I, fail "
                               "I, total I, runend T)"));
        std::vector<std::pair<QString, QString>> stored = Locations();
        stored.insert(stored.begin() + 2, {kDeleted, QStringLiteral("/srv/deleted.csv")});
        for (const auto& [id, location] : stored) {
            const QString value = location.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(location);
            Execute(folder.linkDatabase(),
                    QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_order, dl_autoei, dllocation, "
                                   "dl_notes) VALUES ('%1', 'Kept %1', 1.25, .T., %2, 'Note of %1')")
                        .arg(id, value));
            Execute(folder.stagingDatabase(),
                    QStringLiteral("INSERT INTO ifile (ifileid, ibatchid, itableid, runorder, fileloc, runstart, "
                                   "result, notes, success, fail, total) VALUES ('%1', 'B1', 'T1', 3, %2, "
                                   "'2026-12-01 08:30:00', 'ISA', 'Note of %1', 7, 1, 8)")
                        .arg(id, value));
        }
        Execute(folder.linkDatabase(), QStringLiteral("DELETE FROM dlinkfile WHERE dl_fileid = '%1'").arg(kDeleted));
        Execute(folder.stagingDatabase(), QStringLiteral("DELETE FROM ifile WHERE ifileid = '%1'").arg(kDeleted));
    }

    // The id of the row deleted among the others.
    static constexpr const char* kDeleted = "GONE";

    // The ids and the locations of the rows, in the order they were stored; a Null location is a
    // null text.
    static std::vector<std::pair<QString, QString>> Locations()
    {
        return {
            {QStringLiteral("F3"), Padded(QStringLiteral("/srv/import/students.csv"))},
            {QStringLiteral("F1"), QStringLiteral("  /srv/two words/a.csv")},
            {QStringLiteral("F4"), QString()},
            {QStringLiteral("F2"),
             Padded(QStringLiteral("/srv/") + QString(200, QLatin1Char('d')) + QStringLiteral("/b.txt"))},
        };
    }
    // The same locations as a memo holds them: without their trailing blanks.
    static QStringList KeptLocations()
    {
        QStringList kept;
        for (const auto& [id, location] : Locations()) {
            QString trimmed = location;
            while (trimmed.endsWith(QLatin1Char(' ')))
                trimmed.chop(1);
            kept << id + QLatin1Char('|') + (location.isNull() ? QStringLiteral("<null>") : trimmed);
        }
        return kept;
    }

    const ProgramFolder folder{ProgramFolder::Content::Nothing};
    const DataLayout layout;
};

// A link database and a staging database of an earlier build hold the file path columns as
// C(254), which refuse a longer path: a rerun makes those tables again with the memo columns of
// the scripts, keeps their rows, in their order, each with every value it held (the path without
// its padding, a missing path still Null), and a path of 4,096 characters is then held whole.
TEST(DataLayout, AnEarlierBuildsPathColumnsBecomeMemosWithTheirRowsKept)
{
    const EarlierLayout earlier;
    const ProgramFolder& folder = earlier.folder;
    const QString longPath = QStringLiteral("/srv/") + QString(4091, QLatin1Char('p'));
    EXPECT_THROW(Execute(folder.linkDatabase(), QStringLiteral("UPDATE dlinkfile SET dllocation = '%1'").arg(longPath)),
                 com::ComError);
    // Every other value of each row, as the earlier table held it.
    const QString linkRows = QStringLiteral(
        "SELECT rowid, dl_fileid, dl_table, dl_order, dl_desc, dl_autoei, dl_notes FROM dlinkfile ORDER BY rowid");
    const QString stagingRows = QStringLiteral("SELECT rowid, ifileid, ibatchid, itableid, runorder, runstart, result, "
                                               "notes, success, fail, total, runend FROM ifile ORDER BY rowid");
    const QStringList linkBefore = SqliteRows(folder.linkDatabase(), linkRows);
    const QStringList stagingBefore = SqliteRows(folder.stagingDatabase(), stagingRows);
    ASSERT_EQ(linkBefore.size(), 4);
    ASSERT_EQ(stagingBefore.size(), 4);
    // The row ids keep the gap of the row deleted among them.
    ASSERT_TRUE(stagingBefore[2].startsWith(QLatin1String("4|"))) << stagingBefore[2].toStdString();
    ASSERT_TRUE(linkBefore[2].startsWith(QLatin1String("4|"))) << linkBefore[2].toStdString();

    earlier.layout.Run();
    EXPECT_EQ(
        SqliteRows(folder.linkDatabase(), QStringLiteral("SELECT dl_fileid, dllocation FROM dlinkfile ORDER BY rowid")),
        EarlierLayout::KeptLocations());
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT ifileid, fileloc FROM ifile ORDER BY rowid")),
              EarlierLayout::KeptLocations());
    EXPECT_EQ(SqliteRows(folder.linkDatabase(), linkRows), linkBefore);
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), stagingRows), stagingBefore);
    // The program reads them so too.
    EXPECT_EQ(
        Text(*Query(folder.linkDatabase(), QStringLiteral("SELECT dl_desc FROM dlinkfile WHERE dl_fileid = 'F3'")),
             "dl_desc"),
        QStringLiteral("Kept F3"));
    EXPECT_EQ(Query(folder.stagingDatabase(), QStringLiteral("SELECT fileloc FROM ifile WHERE ifileid = 'F3'"))
                  ->Fields()[0]
                  .Value(),
              QStringLiteral("/srv/import/students.csv"));
    EXPECT_TRUE(Query(folder.linkDatabase(), QStringLiteral("SELECT dllocation FROM dlinkfile WHERE dl_fileid = 'F4'"))
                    ->Fields()[0]
                    .Value()
                    .isNull());
    Execute(folder.linkDatabase(), QStringLiteral("UPDATE dlinkfile SET dllocation = '%1'").arg(longPath));
    Execute(folder.stagingDatabase(), QStringLiteral("UPDATE ifile SET fileloc = '%1'").arg(longPath));
    EXPECT_EQ(Query(folder.linkDatabase(), QStringLiteral("SELECT dllocation FROM dlinkfile"))->Fields()[0].Value(),
              longPath);
    EXPECT_EQ(Query(folder.stagingDatabase(), QStringLiteral("SELECT fileloc FROM ifile"))->Fields()[0].Value(),
              longPath);
    // The tables made again keep the checks of the scripts, and nothing of the earlier ones stays.
    EXPECT_THROW(Execute(folder.linkDatabase(), QStringLiteral("UPDATE dlinkfile SET dl_dbc = 'ELEVEN CHARS'")),
                 com::ComError);
    for (const QString& database : {folder.linkDatabase(), folder.stagingDatabase()}) {
        EXPECT_EQ(SqliteRows(database, QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE '%narrow%' OR "
                                                      "name LIKE '%widened%'")),
                  QStringList());
        EXPECT_EQ(SqliteRows(database, QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    }
    // A third run finds the memo columns and changes nothing.
    const QStringList linkAfter = SqliteRows(folder.linkDatabase(), QStringLiteral("SELECT rowid, * FROM dlinkfile"));
    earlier.layout.Run();
    EXPECT_EQ(SqliteRows(folder.linkDatabase(), QStringLiteral("SELECT rowid, * FROM dlinkfile")), linkAfter);
}

// The schema objects of a database other than its tables' own indexes, as SQLite holds them.
QStringList SchemaObjects(const QString& database)
{
    return SqliteRows(database, QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT "
                                               "NULL AND type <> 'table' ORDER BY type, name"));
}

// A user's own view, index and triggers over the tables a rerun makes again, made with SQLite
// itself: the step keeps every one of them, as it was, and each still works on the new table. A
// view over the table, a trigger on the table and one on another table that writes it name the
// table; the index and the trigger on it are dropped with the table and made again.
TEST(DataLayout, AWidenedTableKeepsEveryViewIndexAndTriggerThatNamesIt)
{
    const EarlierLayout earlier;
    const ProgramFolder& folder = earlier.folder;
    SqliteExecute(folder.stagingDatabase(),
                  QStringLiteral("CREATE TABLE file_audit (ifileid TEXT, seen INTEGER);"
                                 "CREATE VIEW file_paths AS SELECT ifileid, fileloc FROM ifile WHERE result = 'ISA';"
                                 "CREATE INDEX ifile_by_batch ON ifile (ibatchid, runorder);"
                                 "CREATE TRIGGER ifile_audited AFTER INSERT ON ifile BEGIN "
                                 "INSERT INTO file_audit (ifileid, seen) VALUES (new.ifileid, 1); END;"
                                 "CREATE TRIGGER audit_marks_file AFTER UPDATE OF seen ON file_audit BEGIN "
                                 "UPDATE ifile SET result = 'AUD' WHERE ifileid = new.ifileid; END;"));
    SqliteExecute(folder.linkDatabase(),
                  QStringLiteral("CREATE VIEW linked_paths AS SELECT dl_fileid, dllocation FROM dlinkfile"));
    const QStringList stagingObjects = SchemaObjects(folder.stagingDatabase());
    const QStringList linkObjects = SchemaObjects(folder.linkDatabase());
    ASSERT_EQ(stagingObjects.size(), 5);  // the user's four and the shipped index of iline
    ASSERT_EQ(linkObjects.size(), 1);

    earlier.layout.Run();
    ASSERT_EQ(SqliteRows(folder.stagingDatabase(),
                         QStringLiteral("SELECT type FROM pragma_table_info('ifile') WHERE name = 'fileloc'")),
              QStringList{"TEXT"});
    ASSERT_EQ(SqliteRows(folder.linkDatabase(),
                         QStringLiteral("SELECT type FROM pragma_table_info('dlinkfile') WHERE name = 'dllocation'")),
              QStringList{"TEXT"});
    EXPECT_EQ(SchemaObjects(folder.stagingDatabase()), stagingObjects);
    EXPECT_EQ(SchemaObjects(folder.linkDatabase()), linkObjects);
    // The views read the rows of the new tables, by SQLite and through the provider.
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT * FROM file_paths ORDER BY rowid")),
              EarlierLayout::KeptLocations());
    EXPECT_EQ(SqliteRows(folder.linkDatabase(), QStringLiteral("SELECT * FROM linked_paths")),
              EarlierLayout::KeptLocations());
    EXPECT_EQ(Query(folder.stagingDatabase(), QStringLiteral("SELECT * FROM file_paths"))->RecordCount(), 4);
    EXPECT_EQ(Query(folder.linkDatabase(), QStringLiteral("SELECT * FROM linked_paths"))->RecordCount(), 4);
    // The index is the table's and finds its rows.
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT name FROM pragma_index_list('ifile') WHERE "
                                                                  "origin = 'c'")),
              QStringList{"ifile_by_batch"});
    const QStringList plan = SqliteRows(
        folder.stagingDatabase(), QStringLiteral("EXPLAIN QUERY PLAN SELECT ifileid FROM ifile WHERE ibatchid = 'B1'"));
    ASSERT_EQ(plan.size(), 1);
    EXPECT_TRUE(plan.front().contains(QLatin1String("ifile_by_batch"))) << plan.front().toStdString();
    // The triggers fire: a new file's row is audited, and the audit marks the file.
    Execute(folder.stagingDatabase(),
            QStringLiteral("INSERT INTO ifile (ifileid, ibatchid, fileloc, result) VALUES ('F5', 'B2', '/srv/new.csv', "
                           "'ISA')"));
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT ifileid, seen FROM file_audit")),
              QStringList{"F5|1"});
    Execute(folder.stagingDatabase(), QStringLiteral("UPDATE file_audit SET seen = 2"));
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT result FROM ifile WHERE ifileid = 'F5'")),
              QStringList{"AUD"});
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// An earlier build's staging database of real size: tens of thousands of files run, a user's
// index over them. Making the index again after the table's drop, in the step's one transaction,
// journals megabytes of the pages the drop freed, and the step still takes the table whole.
TEST(DataLayout, AnEarlierBuildsTableOfManyRowsWithAnIndexIsWidenedWhole)
{
    const EarlierLayout earlier;
    const ProgramFolder& folder = earlier.folder;
    constexpr int kRows = 30000;
    SqliteExecute(folder.stagingDatabase(),
                  QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO ifile (ifileid, ibatchid, itableid, runorder, fileloc, result) "
                                 "SELECT printf('R%035d', i), printf('B%035d', i / 7), 'T1', i, "
                                 "printf('/srv/import/%0200d.csv', i), 'ISA' FROM n;"
                                 "CREATE INDEX ifile_by_place ON ifile (fileloc, ibatchid);")
                      .arg(kRows));
    const QString rows = QStringLiteral("SELECT rowid, ifileid, ibatchid, runorder FROM ifile ORDER BY rowid");
    const QStringList before = SqliteRows(folder.stagingDatabase(), rows);
    ASSERT_EQ(before.size(), kRows + 4);

    earlier.layout.Run();
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(),
                         QStringLiteral("SELECT type FROM pragma_table_info('ifile') WHERE name = 'fileloc'")),
              QStringList{"TEXT"});
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), rows), before);
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(),
                         QStringLiteral("SELECT name FROM pragma_index_list('ifile') WHERE origin = 'c'")),
              QStringList{"ifile_by_place"});
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

// A table with a row the scripts' table refuses (a result longer than its column, written by a
// tool with SQLite's checks off) is not changed at all: the step fails naming why, and the table,
// its rows and every object naming it stay as they were.
TEST(DataLayout, ATableTheScriptsCannotTakeWholeIsLeftAsItWas)
{
    const EarlierLayout earlier;
    const ProgramFolder& folder = earlier.folder;
    SqliteExecute(folder.stagingDatabase(),
                  QStringLiteral("CREATE VIEW file_paths AS SELECT ifileid, fileloc FROM ifile;"
                                 "CREATE INDEX ifile_by_batch ON ifile (ibatchid)"));
    SqliteExecute(folder.stagingDatabase(),
                  QStringLiteral("PRAGMA ignore_check_constraints = ON; "
                                 "UPDATE ifile SET result = 'NOT ALLOWED' WHERE ifileid = 'F1'"));
    const QStringList schema = SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT * FROM sqlite_master"));
    const QStringList rows = SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT rowid, * FROM ifile"));

    const com::ComError error = testsupport::requiredErrorRaisedBy([&] { earlier.layout.Run(); });
    // The error names the table, its database and the store's reason.
    for (const QString& part :
         {QStringLiteral("ifile"), folder.stagingDatabase(), QStringLiteral("value too long for result")})
        EXPECT_TRUE(error.description().contains(part)) << error.description().toStdString();
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT * FROM sqlite_master")), schema);
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT rowid, * FROM ifile")), rows);
    EXPECT_EQ(SqliteRows(folder.stagingDatabase(), QStringLiteral("SELECT count(*) FROM file_paths")),
              QStringList{"4"});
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
