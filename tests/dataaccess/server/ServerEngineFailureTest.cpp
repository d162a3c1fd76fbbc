#include "platform/adodb/odbc/OdbcProvider.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/dataaccess/server/ServerEngineTestSupport.h"

#include "tests/support/net/TestSocket.h"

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

}  // namespace
