/*
 * Tests the ADODB-style connection layer. It covers how connection strings are parsed and masked,
 * how a provider name plus connection string is routed to a backend, and Connection's properties
 * and open or closed state. It also covers Execute's row counts, Transaction scoping, and
 * FakeProvider, which records opens, statements and transaction calls and can inject failures or
 * canned results. Tests that need a real database use FoxProBackend. ScopedProvider objects put a
 * fake or null provider in place for a test. The last test checks that RegisterADODB makes both
 * classes creatable by name.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/AdoRegistration.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/support/RaisedError.h"
#include "tests/platform/adodb/FoxProFixture.h"

namespace adodb::suite {
namespace {

using Backend = ProviderRegistry::Backend;
using testing::FakeProvider;
using testing::ScopedProvider;

TEST(ConnectionStringTest, ReadsPairsAsThePlatformDoes)
{
    struct Case {
        const char* text;
        const char* keyword;
        std::optional<QString> value;
    };
    // Keywords match in any letter case. Braces or double quotes protect a semicolon inside a
    // value, with }} and "" as the escapes. Surrounding spaces and empty pairs are skipped. A
    // repeated keyword keeps its last value, an empty value is an empty string, and an absent
    // keyword gives nullopt.
    const Case cases[] = {
        {"DRIVER={Microsoft Visual FoxPro Driver};SourceDB=c:\\d\\x.dbc;", "driver", "Microsoft Visual FoxPro Driver"},
        {"DRIVER={Microsoft Visual FoxPro Driver};SourceDB=c:\\d\\x.dbc;", "SOURCEDB", "c:\\d\\x.dbc"},
        {"Data Source=/d/x.dbc;Password=\"\";Collating Sequence=MACHINE", "password", ""},
        {"Data Source=/d/x.dbc;Password=\"\";Collating Sequence=MACHINE", "Collating Sequence", "MACHINE"},
        {"PWD={a;b}}};UID=me", "PWD", "a;b}"},
        {"PWD=\"say \"\"hi\"\"\";UID=me", "pwd", "say \"hi\""},
        {" Server = host ; ;Database=db", "server", "host"},
        {"A=1;A=2", "a", "2"},
        {"SourceDB=", "SourceDB", ""},
        {"Provider=X", "missing", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConnectionString::Parse(QString::fromUtf8(c.text)).Value(QString::fromUtf8(c.keyword)), c.value)
            << c.text << " / " << c.keyword;
    // An opening brace or quote that is never closed raises InvalidArgument rather than returning
    // a partial value.
    for (const char* bad : {"PWD={open", "PWD=\"open"})
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { ConnectionString::Parse(QString::fromUtf8(bad)); }), errors::InvalidArgument) << bad;

    // ToString must quote the brace and semicolon in a;b}, so that parsing it back yields a;b}
    // again.
    ConnectionString written;
    written.Set("PWD", "a;b}");
    written.Set("UID", "me");
    EXPECT_EQ(ConnectionString::Parse(written.ToString()).Value("pwd"), "a;b}");
}

TEST(ConnectionStringTest, MaskedHidesEveryLoginValueEvenInUnreadableTexts)
{
    struct Case {
        const char* text;
        const char* masked;
    };
    // Masked replaces the values of UID, PWD, USER, PASSWORD and user id with *** in any letter
    // case, and keeps the other pairs and keys. It still works on text Parse would reject. An
    // unclosed brace in another value leaves later login pairs masked, while one inside PWD
    // swallows the rest. Keys that only resemble login keys, such as Userid or Password2, are left
    // as they are.
    const Case cases[] = {
        {"Server=h;UID=usr1;PWD=pw1;Database=d", "Server=h;UID=***;PWD=***;Database=d"},
        {"user id = usr1 ; password={a;b}}c};x=1", "user id = ***; password=***;x=1"},
        {"USER=usr1;PASSWORD=pw1;DATABASE=d", "USER=***;PASSWORD=***;DATABASE=d"},
        {"Driver={x};Pwd = \"a\"\"b;c\";Uid=usr1", "Driver={x};Pwd = ***;Uid=***"},
        {"Data Source=x;Password=\"\";Collating Sequence=MACHINE", "Data Source=x;Password=***;Collating Sequence=MACHINE"},
        {"Server={h;PWD=pw1;UID=usr1", "Server={h;PWD=***;UID=***"},
        {"PWD={pw1;UID=usr1", "PWD=***"},
        {"Provider=X;Userid=u;Password2=p", "Provider=X;Userid=u;Password2=p"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConnectionString::Masked(QString::fromUtf8(c.text)).toStdString(), c.masked) << c.text;

    // The description of a parse failure carries the string already masked, so the error text
    // never holds the login values.
    const auto error = testsupport::errorRaisedBy([] { ConnectionString::Parse(QStringLiteral("Server={h;uid=usr1;pwd=pw1")); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description().toStdString(), "The connection string cannot be read: Server={h;uid=***;pwd=***");
}

TEST(ProviderRegistryTest, RoutesEachProviderToItsBackend)
{
    const QString fox = QStringLiteral("DRIVER={Microsoft Visual FoxPro Driver};SourceDB=x.dbc;SourceType=DBC;");
    struct Case {
        const char* provider;
        QString connectionString;
        std::optional<Backend> backend;
    };
    // Provider names compare in any letter case. MSDASQL or an empty provider goes to FoxPro only
    // when the string names the FoxPro driver, and to ODBC otherwise. VFPOLEDB.1 goes to FoxPro,
    // and the other listed names go to ODBC. An unknown name raises ProviderNotFound and leaves
    // routed unset.
    const Case cases[] = {
        {"MSDASQL", fox, Backend::FoxPro},
        {"msdasql", fox, Backend::FoxPro},
        {"VFPOLEDB.1", "Data Source=x.dbc", Backend::FoxPro},
        {"", fox, Backend::FoxPro},
        {"", "DSN=staging", Backend::Odbc},
        {"MSDASQL", "DRIVER={MySQL ODBC 3.51 Driver};SERVER=h", Backend::Odbc},
        {"SQLOLEDB", "Data Source=h", Backend::Odbc},
        {"SQLNCLI", "Data Source=h", Backend::Odbc},
        {"Microsoft.Jet.OLEDB.4.0", "Data Source=x.mdb", Backend::Odbc},
        {"NoSuch.Provider", "", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<Backend> routed;
        const auto error = testsupport::errorRaisedBy([&] { routed = ProviderRegistry::Route(QString::fromUtf8(c.provider), c.connectionString); });
        EXPECT_EQ(routed, c.backend) << c.provider;
        if (!c.backend) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->number(), errors::ProviderNotFound);
        }
    }
}

TEST(ProviderRegistryTest, ABackendNobodyRegisteredRaisesProviderNotFound)
{
    // Each provider's library registers itself; until it has, its strings cannot open.
    const ScopedProvider none(nullptr);
    struct Case {
        const char* provider;
        const char* connectionString;
        const char* names;
    };
    const Case cases[] = {
        {"VFPOLEDB.1", "Data Source=x.dbc", "The FoxPro provider for provider 'VFPOLEDB.1'"},
        {"", "DSN=staging", "The ODBC bridge for provider '(default)'"},
    };
    // With no provider in place, the error names the wanted backend and the provider as given,
    // shown as '(default)' when empty. The connection stays Closed.
    for (const Case& c : cases) {
        Connection cn;
        cn.SetProvider(QString::fromUtf8(c.provider));
        const auto error = testsupport::errorRaisedBy([&] { cn.Open(QString::fromUtf8(c.connectionString)); });
        ASSERT_TRUE(error) << c.provider;
        EXPECT_EQ(error->number(), errors::ProviderNotFound);
        EXPECT_TRUE(error->description().contains(QLatin1String(c.names))) << error->description().toStdString();
        EXPECT_EQ(cn.State(), ObjectStateEnum::Closed);
    }
}

TEST(ConnectionTest, PropertiesReadBackAndStateFollowsOpenAndClose)
{
    FoxProBackend backend;
    // OpenFresh with no tables prepares the backend's database so that a separate Connection can
    // open its path.
    backend.OpenFresh({})->Close();
    Connection cn;
    // A new Connection starts Closed with a timeout of 15.
    EXPECT_EQ(cn.ConnectionTimeout(), 15);
    EXPECT_EQ(cn.State(), ObjectStateEnum::Closed);
    cn.SetProvider("MSDASQL");
    cn.SetConnectionTimeout(30);
    cn.SetConnectionString(FoxProConnectionString(backend.Path(), true));
    EXPECT_EQ(cn.Provider(), "MSDASQL");
    EXPECT_EQ(cn.ConnectionTimeout(), 30);
    EXPECT_EQ(cn.ConnectionString(), FoxProConnectionString(backend.Path(), true));
    // The arguments are empty, yet the Open succeeds using the ConnectionString property set
    // above.
    cn.Open(QString(), QString(), QString(), -1);
    EXPECT_EQ(cn.State(), ObjectStateEnum::Open);
    // While the connection is open, a second Open and SetProvider raise ObjectOpen. After Close,
    // Close again and Execute raise ObjectClosed.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.Open(); }), errors::ObjectOpen);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.SetProvider("X"); }), errors::ObjectOpen);
    cn.Close();
    EXPECT_EQ(cn.State(), ObjectStateEnum::Closed);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.Close(); }), errors::ObjectClosed);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.Execute("SELECT 1", nullptr, 128); }), errors::ObjectClosed);
}

TEST(ConnectionTest, ExecuteWithoutRecordsReportsChangedRows)
{
    FoxProBackend backend;
    auto cn = backend.OpenFresh({{"t", {{"a", ColumnSpec::Kind::Integer}}, {}}});
    std::int64_t affected = -1;
    // With 128 in the options, Execute returns nullptr and stores the affected rows of both
    // statements together (1 + 1 = 2) in the out parameter.
    EXPECT_EQ(cn->Execute("INSERT INTO t (a) VALUES (1); INSERT INTO t (a) VALUES (2)", &affected, 128), nullptr);
    EXPECT_EQ(affected, 2);
    cn->Execute("DELETE FROM t WHERE a = 5", &affected, 128);
    EXPECT_EQ(affected, 0);
    // Without the no-records option every statement of the text still runs.
    auto none = cn->Execute("INSERT INTO t (a) VALUES (3); INSERT INTO t (a) VALUES (4)");
    // Here Execute still returns a recordset. It is at both BOF and EOF and has zero fields.
    EXPECT_TRUE(none->IsBOF() && none->IsEOF());
    EXPECT_EQ(none->Fields().Count(), 0);
    auto rs = cn->Execute("SELECT a FROM t");
    ASSERT_NE(rs, nullptr);
    int rows = 0;
    for (; !rs->IsEOF(); rs->MoveNext())
        ++rows;
    // 4 is rows 1 and 2 from the first text plus rows 3 and 4 from the second.
    EXPECT_EQ(rows, 4);
    // The recordset from Connection::Execute is server-side and reports RecordCount -1 even after
    // all 4 rows were visited.
    EXPECT_EQ(rs->CursorLocation(), CursorLocationEnum::UseServer);
    EXPECT_EQ(rs->RecordCount(), -1);
}

TEST(ConnectionTest, ATransactionKeepsItsStatementsOnlyWhenCommitted)
{
    FoxProBackend backend;
    auto cn = backend.OpenFresh({{"t", {{"a", ColumnSpec::Kind::Integer}}, {}}});
    const auto count = [&] {
        auto rs = cn->Execute("SELECT COUNT(*) FROM t");
        return rs->Fields().Item(0).Value().toInt64();
    };
    {
        // A Transaction that ends its scope without Commit rolls back, so these two inserts
        // vanish. The next block commits and keeps both.
        Transaction transaction(cn->Session());
        cn->Execute("INSERT INTO t (a) VALUES (1)", nullptr, 128);
        cn->Execute("INSERT INTO t (a) VALUES (2)", nullptr, 128);
    }
    EXPECT_EQ(count(), 0) << "left uncommitted: rolled back";
    {
        Transaction transaction(cn->Session());
        cn->Execute("INSERT INTO t (a) VALUES (1)", nullptr, 128);
        cn->Execute("INSERT INTO t (a) VALUES (2)", nullptr, 128);
        transaction.Commit();
    }
    EXPECT_EQ(count(), 2);
    cn->Close();
    // Constructing a Transaction on a closed connection's session raises ObjectClosed.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { Transaction closed(cn->Session()); }), errors::ObjectClosed);
}

TEST(ConnectionTest, BatchWritesOfSeveralSetsLandTogetherInOneOuterTransaction)
{
    FoxProBackend backend;
    auto cn = backend.OpenFresh({{"t", {{"id", ColumnSpec::Kind::Integer}}, {"id"}}});
    const auto count = [&] { return cn->Execute("SELECT COUNT(*) FROM t")->Fields().Item(0).Value().toInt64(); };
    // Opens an empty client-side, batch-optimistic recordset on t, where WHERE 1 = 0 gives the
    // columns but no rows. It then adds one pending row with the given id, so UpdateBatch writes a
    // single INSERT.
    const auto setAdding = [&](int id) {
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(CursorLocationEnum::UseClient);
        rs->SetLockType(LockTypeEnum::BatchOptimistic);
        rs->Open("SELECT * FROM t WHERE 1 = 0", cn);
        rs->AddNew();
        rs->Fields()["id"].SetValue(id);
        return rs;
    };
    {
        // The second set's key repeats the first's: its batch fails, and the first goes too.
        Transaction transaction(cn->Session());
        setAdding(1)->UpdateBatch();
        EXPECT_NE(testsupport::errorNumberRaisedBy([&] { setAdding(1)->UpdateBatch(); }), 0);
        // After an inner batch has failed, the outer Commit raises IllegalOperation. The count of
        // 0 below shows the transaction was rolled back at scope exit.
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { transaction.Commit(); }), errors::IllegalOperation);
    }
    EXPECT_EQ(count(), 0);
    {
        Transaction transaction(cn->Session());
        setAdding(1)->UpdateBatch();
        setAdding(2)->UpdateBatch();
        // Two batches that both succeed commit together, giving a count of 2.
        transaction.Commit();
    }
    EXPECT_EQ(count(), 2);
    // A later transaction on the session starts afresh.
    {
        Transaction transaction(cn->Session());
        setAdding(3)->UpdateBatch();
        transaction.Commit();
    }
    EXPECT_EQ(count(), 3);
}

TEST(ConnectionTest, AnUnsetProviderWithoutTheOdbcBackendRefusesClearly)
{
    // Only the Odbc backend is replaced by nullptr. A DSN string with no provider routes to ODBC,
    // so Open raises ProviderNotFound and the text mentions ODBC.
    const ScopedProvider noOdbc(nullptr, {Backend::Odbc});
    Connection cn;
    cn.SetConnectionString("DSN=staging");
    const auto error = testsupport::errorRaisedBy([&] { cn.Open(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), errors::ProviderNotFound);
    EXPECT_TRUE(error->description().contains("ODBC")) << error->description().toStdString();
}

TEST(FakeProviderTest, RecordsOpensAndStatementsAndInjectsFailures)
{
    auto fake = std::make_shared<FakeProvider>();
    const ScopedProvider scoped(fake);
    Connection cn;
    cn.SetProvider("SQLOLEDB");
    cn.SetConnectionString("Data Source=h;Initial Catalog=c");
    // The next 2 opens raise the given number and the third succeeds. Opens records all three
    // attempts with their provider and connection string.
    fake->FailOpen(errors::Unspecified, "busy", 2);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.Open(); }), errors::Unspecified);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.Open(); }), errors::Unspecified);
    cn.Open();
    ASSERT_EQ(fake->Opens().size(), 3u);
    EXPECT_EQ(fake->Opens().back().provider, "SQLOLEDB");
    EXPECT_EQ(fake->Opens().back().connectionString, "Data Source=h;Initial Catalog=c");

    // One statement matching DELETE fails with the given number. Its text is still recorded in
    // StatementTexts, followed by the one that succeeded.
    fake->FailStatement("DELETE", -2147217900, "[x] syntax", 1);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cn.Execute("DELETE FROM t WHERE ", nullptr, 128); }), -2147217900);
    cn.Execute("DELETE FROM t WHERE a = 1", nullptr, 128);
    EXPECT_EQ(fake->StatementTexts(), (QStringList{"DELETE FROM t WHERE ", "DELETE FROM t WHERE a = 1"}));

    FakeProvider::Result result;
    ColumnInfo code;
    code.name = "code";
    code.type = DataTypeEnum::Char;
    code.definedSize = 4;
    code.baseTable = "codes";
    code.baseColumn = "code";
    result.columns = {code};
    result.rows = {{sys::Variant("AB  ")}};
    // The canned result is looked up with lower-case text and a trailing space, so matching here
    // ignores letter case and that space. The CHAR(4) value keeps its padding.
    fake->SetResult("SELECT code FROM codes", result);
    auto rs = cn.Execute("select code from codes ");
    EXPECT_EQ(rs->Fields()["code"].Value().toString(), "AB  ");
}

TEST(FakeProviderTest, PassesThroughToARealProviderAndShowsTheBatchStatements)
{
    FoxProBackend backend;
    backend.OpenFresh({{"t", {{"id", ColumnSpec::Kind::Integer}, {"name", ColumnSpec::Kind::Char, 6}}, {"id"}}})
        ->Execute("INSERT INTO t (id, name) VALUES (1, 'a')", nullptr, 128);
    // The fake wraps the registered FoxPro provider, so statements really run while the fake logs
    // them.
    auto fake = std::make_shared<FakeProvider>(ProviderRegistry::instance().Registered(Backend::FoxPro));
    const ScopedProvider scoped(fake, {Backend::FoxPro});
    auto cn = backend.OpenAgain();
    auto rs = std::make_shared<Recordset>();
    rs->SetCursorLocation(CursorLocationEnum::UseClient);
    rs->SetLockType(LockTypeEnum::BatchOptimistic);
    rs->Open("SELECT * FROM t", cn);
    rs->Fields()["name"].SetValue("b");
    // Editing the loaded row and then adding two rows leaves three pending changes.
    for (int id : {2, 3}) {
        rs->AddNew();
        rs->Fields()["id"].SetValue(id);
        rs->Fields()["name"].SetValue("n");
    }
    // Clearing the log drops what Open and the SELECT recorded, so only UpdateBatch's calls
    // remain.
    fake->ClearLog();
    rs->UpdateBatch();
    // All three writes go inside one BEGIN and COMMIT pair.
    EXPECT_EQ(fake->TransactionLog(), (QStringList{"BEGIN", "COMMIT"}));
    const auto statements = fake->Statements();
    ASSERT_EQ(statements.size(), 3u);
    // The WHERE holds the key and the original name, so the UPDATE matches only a row still
    // unchanged. The CHAR(6) values are padded to six characters, so b and a each get five spaces.
    EXPECT_EQ(statements[0].sql, "UPDATE \"t\" SET \"name\" = ? WHERE \"id\" = ? AND \"name\" = ?");
    EXPECT_EQ(statements[0].parameters, (Row{"b     ", std::int64_t(1), "a     "}));
    // Both new rows reuse one parameterized INSERT text.
    EXPECT_EQ(statements[1].sql, "INSERT INTO \"t\" (\"id\", \"name\") VALUES (?, ?)");
    EXPECT_EQ(statements[2].sql, statements[1].sql);

    // A failed commit leaves the changes pending and nothing written.
    rs->MoveFirst();
    rs->Fields()["name"].SetValue("c");
    fake->FailCommit(errors::Unspecified, "disk full");
    // The injected error number reaches the caller unchanged, the fake's log ends in ROLLBACK and
    // the edited row stays pending.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { rs->UpdateBatch(); }), errors::Unspecified);
    EXPECT_EQ(rs->PendingCount(), 1);
    EXPECT_EQ(fake->TransactionLog().back(), "ROLLBACK");
}

TEST(AdodbRegistrationTest, CreatesConnectionsAndRecordSetsByName)
{
    // RegisterADODB runs first so that the class registry knows both names before createObjectAs
    // looks them up.
    RegisterADODB();
    auto& registry = com::ClassRegistry::instance();
    EXPECT_NE(registry.createObjectAs<Connection>("ADODB.Connection"), nullptr);
    EXPECT_NE(registry.createObjectAs<Recordset>("ADODB.Recordset"), nullptr);
}

}  // namespace
}  // namespace adodb::suite
