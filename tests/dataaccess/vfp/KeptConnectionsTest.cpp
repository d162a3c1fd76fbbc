// The FoxPro engine while a run keeps its connections: a database is opened once and its
// connection lent to each member in turn; one given back with work still under way on it is
// closed instead, so that no kept connection holds a lock or a read of its database; the run's
// end closes what it kept.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RunConnections.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/dataaccess/DataAccessTestSupport.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace dwexado {
namespace {

using adodb::ObjectStateEnum;
using adodb::testing::FakeProvider;
using adodb::testing::ScopedProvider;

class KeptConnectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        adodb::FoxProDatabase::CreateContainer(source);
        const ConnectionPtr cn = e->OpenConnection(source, "");
        cn->Execute("CREATE TABLE t (x I)");
        cn->Execute("INSERT INTO t (x) VALUES (1)");
        cn->Execute("INSERT INTO t (x) VALUES (2)");
        e->CloseConnection(cn);
        fake->ClearLog();
    }

    // A row written by another program, with the SQLite library alone and no wait for a lock:
    // empty when it was written, SQLite's message when not.
    QString WrittenByAnother(int x) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(adodb::FoxProDatabase::StorageFile(source, true).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr);
        char* message = nullptr;
        sqlite3_exec(db, QStringLiteral("INSERT INTO t (x) VALUES (%1)").arg(x).toUtf8().constData(), nullptr, nullptr,
                     &message);
        const QString said = message ? QString::fromUtf8(message) : QString();
        sqlite3_free(message);
        sqlite3_close(db);
        return said;
    }

    QTemporaryDir folder;
    const QString source = folder.filePath("k.dbc");
    std::shared_ptr<FakeProvider> fake = std::make_shared<FakeProvider>(std::make_shared<adodb::FoxProProvider>());
    ScopedProvider scoped{fake};
    std::shared_ptr<IcDataAccess> e = test::engine("clsVfpAdo");
};

TEST_F(KeptConnectionsTest, ARunOpensADatabaseOnceAndClosesItAtItsEnd)
{
    ConnectionPtr kept;
    {
        const RunConnections run(e);
        EXPECT_EQ(e->AllTableRecords(source, "", "t")->RecordCount(), 2);
        EXPECT_TRUE(e->RecordExistsWhere(source, "", "t", "*", "x = 2"));
        EXPECT_TRUE(e->DeleteRecordWhere(source, "", "t", "x = 2"));
        kept = e->OpenConnection(source, "");
        EXPECT_FALSE(e->CloseConnection(kept));
        EXPECT_EQ(kept->State(), ObjectStateEnum::Open);
        EXPECT_EQ(e->OpenConnection(source, ""), kept);
        // One lent out is not lent again: a second user at the same time gets one of its own.
        const ConnectionPtr beside = e->OpenConnection(source, "");
        EXPECT_NE(beside, kept);
        EXPECT_EQ(fake->Opens().size(), 2u);
        e->CloseConnection(beside);
        e->CloseConnection(kept);
        // Another catalog is another database.
        e->CloseConnection(e->OpenConnection(source, "other"));
        EXPECT_EQ(fake->Opens().size(), 3u);
    }
    EXPECT_EQ(kept->State(), ObjectStateEnum::Closed);
    // Outside a run every member opens and closes its own again.
    fake->ClearLog();
    EXPECT_FALSE(e->RecordExistsWhere(source, "", "t", "*", "x = 2"));
    EXPECT_TRUE(e->RecordExistsWhere(source, "", "t", "*", "x = 1"));
    EXPECT_EQ(fake->Opens().size(), 2u);
}

TEST_F(KeptConnectionsTest, AConnectionGivenBackWithWorkUnderWayIsClosedNotKept)
{
    struct Case {
        const char* work;
        std::function<std::shared_ptr<void>(const ConnectionPtr&)> leave;
    };
    const std::vector<Case> cases = {
        {"a set of rows read half",
         [](const ConnectionPtr& cn) { return std::shared_ptr<void>(cn->Execute("SELECT x FROM t")); }},
        {"a transaction",
         [](const ConnectionPtr& cn) {
             return std::shared_ptr<void>(std::make_shared<adodb::Transaction>(cn->Session()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work);
        const RunConnections run(e);
        const ConnectionPtr cn = e->OpenConnection(source, "");
        std::shared_ptr<void> work = c.leave(cn);
        EXPECT_FALSE(e->CloseConnection(cn));
        EXPECT_EQ(cn->State(), ObjectStateEnum::Closed);
        work.reset();
        // Nothing of the database is held: another program writes, and the next user reads it.
        EXPECT_EQ(WrittenByAnother(9), QString());
        EXPECT_TRUE(e->RecordExistsWhere(source, "", "t", "*", "x = 9"));
        EXPECT_TRUE(e->DeleteRecordWhere(source, "", "t", "x = 9"));
    }
}

TEST_F(KeptConnectionsTest, AKeptConnectionHoldsNoLockAndReadsWhatOthersWrote)
{
    const RunConnections run(e);
    // Read to the end, read half and closed, a write: each leaves its connection at rest.
    EXPECT_EQ(e->AllTableRecords(source, "", "t")->RecordCount(), 2);
    EXPECT_TRUE(e->RecordExistsWhere(source, "", "t", "*", "x > 0"));
    EXPECT_TRUE(e->DeleteRecordWhere(source, "", "t", "x = 2"));
    EXPECT_EQ(WrittenByAnother(5), QString());
    EXPECT_TRUE(e->RecordExistsWhere(source, "", "t", "*", "x = 5"));
    EXPECT_EQ(WrittenByAnother(6), QString());
    EXPECT_EQ(e->AllTableRecords(source, "", "t")->RecordCount(), 3);
    EXPECT_EQ(fake->Opens().size(), 1u);
}

}  // namespace
}  // namespace dwexado
