// The connections of an import run: each database the run reads or writes is opened once for
// the whole run, not once a read, and a connection kept between two files holds nothing of its
// database meanwhile, so another writer's rows committed between the files are there for the
// second file.
#include "engine/drivers/CImportData.h"
#include "tests/engine/ImportRunFixture.h"
#include "tests/engine/PlainDatabase.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>

namespace enginetest {
namespace {

using engine::CImportData;

// Counts the SQLite connections the process opens while it lives, by database file (the test's
// own among them). One at a time.
class OpenedConnections {
public:
    OpenedConnections()
    {
        s_counts = &m_counts;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Count));
    }
    ~OpenedConnections()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Count));
        s_counts = nullptr;
    }
    OpenedConnections(const OpenedConnections&) = delete;
    OpenedConnections& operator=(const OpenedConnections&) = delete;

    int Of(const QString& file) const
    {
        const auto found = m_counts.find(QFileInfo(file).canonicalFilePath());
        return found == m_counts.end() ? 0 : found->second;
    }

private:
    static int Count(sqlite3* db, char**, const void*)
    {
        if (s_counts)
            ++(*s_counts)[QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).canonicalFilePath()];
        return SQLITE_OK;
    }

    static inline std::map<QString, int>* s_counts = nullptr;
    std::map<QString, int> m_counts;
};

class RunConnectionsTest : public ImportRunFixture {
protected:
    // Runs the import of every file as a run dialog does; true when the run completed.
    bool RunAll(const std::function<void(const QString&)>& action = {})
    {
        CImportData run;
        if (action)
            QObject::connect(&run, &CImportData::CurrentAction, action);
        const bool completed = run.RunFiles(QStringLiteral("ALL"));
        EXPECT_EQ(run.ErrorMessage(), QString());
        return completed;
    }
};

TEST_F(RunConnectionsTest, ARunOpensEachDatabaseOnlyForItsFirstFile)
{
    // The same run of one file and of three: the later files open nothing.
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n2,Bob\r\n", 1});
    std::map<QString, int> oneFile;
    {
        const OpenedConnections opened;
        ASSERT_TRUE(RunAll());
        oneFile = {{"link", opened.Of(LinkDatabase())}, {"staging", opened.Of(StagingDatabase())}};
    }
    AddImportFile({"F2", "Second", "t_b", "3,Cid\r\n", 2});
    AddImportFile({"F3", "Third", "t_c", "5,Eve\r\n", 3});
    {
        const OpenedConnections opened;
        ASSERT_TRUE(RunAll());
        EXPECT_EQ(opened.Of(LinkDatabase()), oneFile["link"]);
        EXPECT_EQ(opened.Of(StagingDatabase()), oneFile["staging"]);
    }
    EXPECT_EQ(Statuses(), (QStringList{"F1|ISA", "F2|ISA", "F3|ISA"}));
    EXPECT_EQ(Names(QStringLiteral("t_c")), QStringList{"5|Eve"});
    // The definitions are read on one connection, and so is the staging database: what the run
    // reads beside the file's transaction is read before it begins or on it.
    EXPECT_EQ(oneFile["link"], 1);
    EXPECT_EQ(oneFile["staging"], 1);
}

TEST_F(RunConnectionsTest, AFileSeesTheRowsAnotherWriterCommittedAfterTheFileBefore)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    AddImportFile({"F2", "Second", "t_b", "7,New\r\n", 2});
    // Between the files another program stores the second file's id: the file updates that row.
    QString written = QStringLiteral("not written");
    ASSERT_TRUE(RunAll([&](const QString& action) {
        if (action == QLatin1String("Importing Second ..."))
            written = PlainDatabase(StagingDatabase())
                          .Value(QStringLiteral("INSERT INTO t_b (refid, id, name) VALUES ('OTHER', '7', 'Old')"));
    }));
    // The kept connections held no lock that kept the writer out, and no read from before it.
    EXPECT_EQ(written, QString());
    EXPECT_EQ(Names(QStringLiteral("t_b")), QStringList{"7|New"});
    EXPECT_EQ(PlainDatabase(StagingDatabase()).Value(QStringLiteral("SELECT refid FROM t_b")), QStringLiteral("OTHER"));
    EXPECT_EQ(Statuses(), (QStringList{"F1|ISA", "F2|ISA"}));
}

}  // namespace
}  // namespace enginetest
