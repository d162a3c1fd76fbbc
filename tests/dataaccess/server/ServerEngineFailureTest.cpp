#include "platform/adodb/odbc/OdbcProvider.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/dataaccess/server/ServerEngineTestSupport.h"

#include "tests/support/net/TestSocket.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>


using adodb::testing::FakeProvider;
using adodb::testing::ScopedProvider;
using servertest::engine;
using testsupport::requiredErrorRaisedBy;

namespace {


// No SQL Server or Access file exists here: the real drivers are reached and must fail once,
// with their own number and message, through a recorder around the real ODBC backend.
class ServerEngineFailureTest : public testing::Test {
protected:
    std::shared_ptr<FakeProvider> recorder = std::make_shared<FakeProvider>(std::make_shared<adodb::odbc::OdbcProvider>());
    ScopedProvider scoped{recorder, {adodb::ProviderRegistry::Backend::Odbc}};
};

TEST_F(ServerEngineFailureTest, SqlServerThroughFreeTdsFailsOnceAgainstAClosedPort)
{
    const testsupport::TestSocket closed = testsupport::TestSocket::closedLoopback();
    const QString dataSource = QStringLiteral("127.0.0.1,%1_sqll").arg(closed.port());
    const com::ComError error = requiredErrorRaisedBy([&] {
        engine(QStringLiteral("clsSqlAdo"))->RecordExists(dataSource, QStringLiteral("stage"), QStringLiteral("codes"),
                                                           QStringLiteral("*"), QStringLiteral("k"), QStringLiteral("1"));
    });
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    EXPECT_EQ(error.source(), QStringLiteral("clsSqlAdo.IcDataAccess_RecordExists"));
    // The driver's own message, as it stands.
    EXPECT_THAT(error.description().toStdString(),
                testing::AnyOf("[FreeTDS][SQL Server]Unable to connect: Adaptive Server is unavailable or does not exist",
                               "[FreeTDS][SQL Server]Unable to connect to data source"));
    ASSERT_EQ(recorder->Opens().size(), 1u);
    EXPECT_EQ(recorder->Opens()[0].provider, QStringLiteral("SQLOLEDB"));
}

TEST_F(ServerEngineFailureTest, AccessFileThroughMdbToolsFailsOnce)
{
    const com::ComError error = requiredErrorRaisedBy([&] {
        engine(QStringLiteral("clsAccAdo"))->OpenConnection(QStringLiteral("C:\\nowhere\\stage.mdb"), QString());
    });
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    EXPECT_EQ(error.source(), QStringLiteral("clsAccAdo.IcDataAccess_OpenConnection"));
    EXPECT_FALSE(error.description().isEmpty());
    ASSERT_EQ(recorder->Opens().size(), 1u);
    EXPECT_EQ(recorder->Opens()[0].provider, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
}

// A path of this system reaches the MDB Tools driver, which refuses a file that is no Access
// database with its own message.
TEST_F(ServerEngineFailureTest, AFilePathReachesMdbToolsWhichRefusesAFileThatIsNoAccessDatabase)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("notes.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(8192, 'x'));
    file.close();
    const com::ComError error = requiredErrorRaisedBy(
        [&] { engine(QStringLiteral("clsAccAdo"))->AllTableRecords(path, QString(), QStringLiteral("codes")); });
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    EXPECT_EQ(error.source(), QStringLiteral("clsAccAdo.IcDataAccess_AllTableRecords"));
    // MDB Tools tells why only on the standard error ("Unable to locate database"), and leaves
    // no diagnostic record; a data source name would have failed in the driver manager.
    EXPECT_EQ(error.description(), QStringLiteral("The ODBC driver could not connect and gave no reason."));
    ASSERT_EQ(recorder->Opens().size(), 1u);
    EXPECT_EQ(recorder->Opens()[0].provider, QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
    EXPECT_EQ(recorder->Opens()[0].connectionString,
              QStringLiteral("Data Source=") + path + QStringLiteral(";Persist Security Info=False"));
}

}  // namespace
