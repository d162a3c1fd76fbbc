// The FoxPro engines' opens against the provider registry's fake: exact connection strings,
// the bounded repeat on E_FAIL, and the error sources and descriptions.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/ScopedConnection.h"
#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "platform/component/ClassRegistry.h"
#include "tests/dataaccess/DataAccessTestSupport.h"

#include <gtest/gtest.h>

namespace dwexado {
namespace {

using adodb::testing::FakeProvider;
using adodb::testing::ScopedProvider;

constexpr std::int32_t otherError = -2147217843;  // 0x80040E4D, a login failure
const QString prefix = QStringLiteral("[Microsoft][ODBC Visual FoxPro Driver]");
const QString vfpTail = QStringLiteral(";Exclusive=No;BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;");

using test::engine;
using testsupport::requiredErrorRaisedBy;

class FoxConnection : public ::testing::Test {
protected:
    std::shared_ptr<FakeProvider> fake = std::make_shared<FakeProvider>();
    ScopedProvider scoped{fake};
};

TEST_F(FoxConnection, ConnectionStringsPerEngineAndDataSource)
{
    struct Case {
        const char* engine;
        const char* dataSource;
        const char* provider;
        QString connectionString;
    };
    const QString odbcHead = QStringLiteral("DRIVER={Microsoft Visual FoxPro Driver};SourceDB=");
    const std::vector<Case> cases = {
        {"clsVfpAdo", "C:\\DATA\\LINK.DBC", "MSDASQL", odbcHead + "C:\\DATA\\LINK.DBC;SourceType=DBC" + vfpTail},
        {"clsVfpAdo", "c:\\data\\link.dbc", "MSDASQL", odbcHead + "c:\\data\\link.dbc;SourceType=DBC" + vfpTail},
        {"clsVfpAdo", "c:\\data\\x.dbc.old\\t", "MSDASQL", odbcHead + "c:\\data\\x.dbc.old\\t;SourceType=DBC" + vfpTail},
        {"clsVfpAdo", "c:\\data\\tarn", "MSDASQL", odbcHead + "c:\\data\\tarn;SourceType=DBF" + vfpTail},
        {"clsVfpAdo", " c:\\data\\tarn ", "MSDASQL", odbcHead + " c:\\data\\tarn ;SourceType=DBF" + vfpTail},
        {"clsF26Ado", "c:\\data\\link.dbc", "MSDASQL", odbcHead + "c:\\data\\link.dbc;SourceType=DBF" + vfpTail},
        {"clsF26Ado", "", "MSDASQL", odbcHead + ";SourceType=DBF" + vfpTail},
        {"clsVfp7Ado", "c:\\data\\link.DBC", "VFPOLEDB.1", "Data Source=c:\\data\\link.DBC;Password=\"\";Collating Sequence=MACHINE"},
        {"clsVfp7Ado", "c:\\data\\tarn", "VFPOLEDB.1", "Data Source=c:\\data\\tarn;Password=\"\";Collating Sequence=MACHINE"},
        // A ';' or a brace in the path would end its value or start another pair: braced.
        {"clsVfpAdo", "/srv/a;SourceType=DBF/link.dbc", "MSDASQL",
         odbcHead + "{/srv/a;SourceType=DBF/link.dbc};SourceType=DBC" + vfpTail},
        {"clsVfp7Ado", "/srv/{x}/tarn", "VFPOLEDB.1", "Data Source={/srv/{x}}/tarn};Password=\"\";Collating Sequence=MACHINE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.engine) + " " + c.dataSource);
        const auto e = engine(c.engine);
        for (const char* catalog : {"", "anything"}) {
            fake->ClearLog();
            const ConnectionPtr cn = e->OpenConnection(c.dataSource, catalog);
            ASSERT_EQ(fake->Opens().size(), 1u);
            EXPECT_EQ(fake->Opens()[0].provider, c.provider);
            EXPECT_EQ(fake->Opens()[0].connectionString.toStdString(), c.connectionString.toStdString());
            EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Open);
            // A successful close leaves the connection closed and answers False.
            EXPECT_FALSE(e->CloseConnection(cn));
            EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Closed);
        }
    }
    EXPECT_EQ(engine("clsVfpAdo")->OpenConnection("x.dbc", "")->ConnectionTimeout(), 15);
}

TEST_F(FoxConnection, BusyOpenIsRepeatedAFewTimesThenRaised)
{
    for (const char* cls : {"clsVfpAdo", "clsVfp7Ado"}) {
        SCOPED_TRACE(cls);
        const auto e = engine(cls);
        fake->ClearLog();
        fake->FailOpen(adodb::errors::Unspecified, prefix + "File is in use.", 2);
        EXPECT_NE(e->OpenConnection("c:\\d\\link.dbc", ""), nullptr);
        EXPECT_EQ(fake->Opens().size(), 3u);

        fake->ClearLog();
        fake->FailOpen(adodb::errors::Unspecified, prefix + "File is in use.", -1);
        const com::ComError error = requiredErrorRaisedBy([&] { e->OpenConnection("c:\\d\\link.dbc", ""); });
        EXPECT_EQ(fake->Opens().size(), 5u);
        EXPECT_EQ(error.number(), adodb::errors::Unspecified);
        EXPECT_EQ(error.source(), QLatin1String(cls) + ".IcDataAccess_OpenConnection");
        EXPECT_EQ(error.description(), "File is in use. Open Dwex Data Connection");
        fake->FailOpen(0, {}, 0);
    }
}

TEST_F(FoxConnection, FreeTableEngineOpensOnceAndAddsNoText)
{
    const auto e = engine("clsF26Ado");
    fake->FailOpen(adodb::errors::Unspecified, prefix + "Busy" + prefix, 1);
    const com::ComError error = requiredErrorRaisedBy([&] { e->OpenConnection("c:\\free", ""); });
    EXPECT_EQ(fake->Opens().size(), 1u);
    EXPECT_EQ(error.number(), adodb::errors::Unspecified);
    EXPECT_EQ(error.source(), "clsF26Ado.IcDataAccess_OpenConnection");
    EXPECT_EQ(error.description(), "Busy");

    // Only the prefix in its own letter case is removed.
    fake->FailOpen(otherError, "[microsoft][odbc visual foxpro driver]Login", 1);
    EXPECT_EQ(requiredErrorRaisedBy([&] { e->OpenConnection("c:\\free", ""); }).description(),
              "[microsoft][odbc visual foxpro driver]Login");
}

TEST_F(FoxConnection, MemberWhoseOpenFailsRaisesUnderItsOwnSource)
{
    struct Case {
        const char* engine;
        const char* description;
    };
    for (const Case& c : {Case{"clsVfpAdo", "Not a database. Open Dwex Data Connection"},
                          Case{"clsVfp7Ado", "Not a database. Open Dwex Data Connection"},
                          Case{"clsF26Ado", "Not a database."}}) {
        SCOPED_TRACE(c.engine);
        const auto e = engine(c.engine);
        fake->ClearLog();
        fake->FailOpen(otherError, prefix + "Not a database.", 1);
        const com::ComError error = requiredErrorRaisedBy([&] { e->SelectRecord("c:\\d\\x.dbc", "", "t", "*", "k", "1"); });
        EXPECT_EQ(fake->Opens().size(), 1u);  // no repeat for another number
        EXPECT_EQ(error.number(), otherError);
        EXPECT_EQ(error.source(), QLatin1String(c.engine) + ".IcDataAccess_SelectRecord");
        EXPECT_EQ(error.description(), c.description);
        EXPECT_TRUE(fake->StatementTexts().isEmpty());
    }
}

TEST_F(FoxConnection, EveryCallHasItsOwnConnection)
{
    const auto e = engine("clsVfpAdo");
    e->DeleteRecordWhere("c:\\d\\x.dbc", "", "t", "x = 1");
    e->DeleteRecordWhere("c:\\d\\x.dbc", "", "t", "x = 2");
    EXPECT_EQ(fake->Opens().size(), 2u);
    EXPECT_EQ(fake->StatementTexts(), QStringList({"DELETE FROM t WHERE x = 1", "DELETE FROM t WHERE x = 2"}));
}

TEST_F(FoxConnection, CloseOfAClosedConnectionRaises)
{
    const auto e = engine("clsVfpAdo");
    const ConnectionPtr cn = e->OpenConnection("c:\\d\\x.dbc", "");
    e->CloseConnection(cn);
    const com::ComError error = requiredErrorRaisedBy([&] { e->CloseConnection(cn); });
    EXPECT_EQ(error.number(), adodb::errors::ObjectClosed);
    EXPECT_EQ(error.source(), "clsVfpAdo.IcDataAccess_CloseConnection");
}

TEST_F(FoxConnection, ScopedConnectionClosesOnEveryPathUnlessReleased)
{
    const auto e = engine("clsVfpAdo");
    ConnectionPtr seen;
    {
        ScopedConnection cn(*e, "c:\\d\\x.dbc", "");
        seen = cn.get();
        EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Open);
    }
    EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Closed);

    // Work that fails: the work's error reaches the caller and the connection is closed.
    const com::ComError error = requiredErrorRaisedBy([&] {
        ScopedConnection cn(*e, "c:\\d\\x.dbc", "");
        seen = cn.get();
        throw com::ComError(adodb::errors::NoSuchTable, "test", "no such table");
    });
    EXPECT_EQ(error.number(), adodb::errors::NoSuchTable);
    EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Closed);

    {
        ScopedConnection cn(*e, "c:\\d\\x.dbc", "");
        seen = cn.Release();
    }
    EXPECT_EQ(seen->State(), adodb::ObjectStateEnum::Open);
    e->CloseConnection(seen);

    // A failed open raises the engine's open error; there is nothing to close.
    fake->FailOpen(otherError, prefix + "Not a database.", 1);
    const com::ComError opening = requiredErrorRaisedBy([&] { ScopedConnection cn(*e, "c:\\d\\x.dbc", ""); });
    EXPECT_EQ(opening.number(), otherError);
    EXPECT_EQ(opening.source(), "clsVfpAdo.IcDataAccess_OpenConnection");
}

}  // namespace
}  // namespace dwexado
