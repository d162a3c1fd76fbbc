// The FoxPro engines' opens against the provider registry's fake: the exact connection string
// each engine writes for a data source.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "platform/component/ClassRegistry.h"
#include "tests/dataaccess/DataAccessTestSupport.h"

#include <gtest/gtest.h>

namespace dwexado {
namespace {

using adodb::testing::FakeProvider;
using adodb::testing::ScopedProvider;

// The driver options that end every connection string clsVfpAdo and clsF26Ado write; the
// clsVfp7Ado strings in the cases below carry none of them.
const QString vfpTail = QStringLiteral(";Exclusive=No;BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;");

using test::engine;

// Each test gets its own FakeProvider, which ScopedProvider installs for the test's lifetime.
// Opens are logged by the fake, so the exact provider name and connection string can be compared.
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
    // The cases show the SourceType rule. clsVfpAdo writes DBC for a data source holding ".dbc" in
    // any case, even in a folder name such as x.dbc.old\t, and DBF otherwise. clsF26Ado always
    // writes DBF, even for link.dbc or an empty source. Spaces around the path are kept as given.
    // clsVfp7Ado goes through VFPOLEDB.1 with a Data Source pair, and a closing brace inside a
    // braced value is doubled, so {x} becomes {x}}.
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
        // Every case is opened with an empty catalog and with "anything" against one expected
        // string, so the catalog must not reach the connection string.
        for (const char* catalog : {"", "anything"}) {
            // Cleared before each open so that Opens() holds exactly the open made by this call.
            fake->ClearLog();
            const ConnectionPtr cn = e->OpenConnection(c.dataSource, catalog);
            ASSERT_EQ(fake->Opens().size(), 1u);
            EXPECT_EQ(fake->Opens()[0].provider, c.provider);
            // Compared as std::string so that a mismatch prints both strings in full.
            EXPECT_EQ(fake->Opens()[0].connectionString.toStdString(), c.connectionString.toStdString());
            EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Open);
            // A successful close leaves the connection closed and answers False.
            EXPECT_FALSE(e->CloseConnection(cn));
            EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Closed);
        }
    }
    // The connection an engine returns keeps a connection timeout of 15.
    EXPECT_EQ(engine("clsVfpAdo")->OpenConnection("x.dbc", "")->ConnectionTimeout(), 15);
}

}  // namespace
}  // namespace dwexado
