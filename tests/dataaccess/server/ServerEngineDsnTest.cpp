/*
 * Runs the same data-access tests against the engines clsIfxAdo and clsAccAdo, each reaching a
 * temporary SQLite ODBC data source by its name. SetUp fills a codes table straight through that
 * data source and then builds the engine named by the test parameter. Each test calls the engine
 * with dsn.name() and an empty catalog, then checks the returned recordsets or reads the table
 * back through dsn.runSql. The tests cover detached reads, existence checks, deletes, write-back
 * of an edited set, the error for an empty data source name, and a connection held by the caller.
 */
#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"
#include "tests/dataaccess/server/ServerEngineTestSupport.h"
#include "tests/support/odbc/TemporaryDsn.h"

#include <gtest/gtest.h>

using servertest::engine;
using testsupport::requiredErrorRaisedBy;

namespace {

// clsIfxAdo, and clsAccAdo by a data source name, against a real data source of the SQLite
// ODBC driver.
class ServerEngineDsnTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The doubled quote stores row 3's description as O'Neil. Row 4's description is just O,
        // so a lookup that cut the value at its quote would match that row instead.
        dsn.runSql(QStringLiteral("CREATE TABLE codes (code_id VARCHAR(16) PRIMARY KEY, ctype VARCHAR(10), code VARCHAR(10), "
                                  "cdesc VARCHAR(40));"
                                  "INSERT INTO codes VALUES ('1', 'STATE', 'WA', 'Washington');"
                                  "INSERT INTO codes VALUES ('2', 'STATE', 'OR', 'Oregon');"
                                  "INSERT INTO codes VALUES ('3', 'NAME', 'ON', 'O''Neil');"
                                  "INSERT INTO codes VALUES ('4', 'NAME', 'ON2', 'O');"));
        // The engine is built only after the table exists, from the class name the instantiation
        // below passes as parameter.
        data = engine(QString::fromLatin1(GetParam()));
    }

    // Expected error sources are this name followed by the interface method, e.g.
    // clsIfxAdo.IcDataAccess_OpenConnection.
    QString className() const { return QString::fromLatin1(GetParam()); }

    // Every engine call names this data source, and runSql returns rows as newline-ended text,
    // which the write checks compare against.
    testsupport::TemporaryDsn dsn;
    std::shared_ptr<dwexado::IcDataAccess> data;
};

TEST_P(ServerEngineDsnTest, ReadsDetachedSetsByTableKeyAndCodeType)
{
    // Ordered by code descending, the codes are WA, OR, ON2, ON; ON2 sorts above ON because it is
    // longer with the same prefix.
    auto all = data->AllTableRecords(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("code"), true, true,
                                     QStringLiteral("code"), QStringLiteral("DESC"));
    // The set has no active connection, yet it is still walked below.
    EXPECT_FALSE(all->ActiveConnection());
    QStringList codes;
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
        codes.append(all->Fields().Item(0).Value().toString());
    EXPECT_EQ(codes, (QStringList{QStringLiteral("WA"), QStringLiteral("OR"), QStringLiteral("ON2"), QStringLiteral("ON")}));

    auto quoted = data->SelectRecord(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("*"),
                                     QStringLiteral("cdesc"), QStringLiteral("O'Neil"));
    ASSERT_EQ(quoted->RecordCount(), 1);
    // The column is declared code_id but looked up as CODE_ID, so this relies on field lookup
    // ignoring case.
    EXPECT_EQ(quoted->Fields().Item(QStringLiteral("CODE_ID")).Value().toString(), QStringLiteral("3"));

    // The code type is given in lower case yet matches the rows stored as STATE; they come back
    // Oregon first, the reverse of their code_id order.
    auto states = data->SelectCodes(dsn.name(), QString(), QStringLiteral("state"));
    QStringList names;
    for (states->MoveFirst(); !states->IsEOF(); states->MoveNext())
        names.append(states->Fields().Item(QStringLiteral("cdesc")).Value().toString());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Oregon"), QStringLiteral("Washington")}));
}

TEST_P(ServerEngineDsnTest, TestsDeletesAndWritesBack)
{
    EXPECT_TRUE(data->RecordExists(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("code_id"),
                                   QStringLiteral("cdesc"), QStringLiteral("O'Neil")));
    // A trailing quote makes the value differ from every stored description, so nothing matches.
    EXPECT_FALSE(data->RecordExists(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("code_id"),
                                    QStringLiteral("cdesc"), QStringLiteral("O'Neil'")));
    EXPECT_TRUE(data->RecordExistsWhere(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("*"),
                                        QStringLiteral("ctype = 'NAME'")));

    EXPECT_TRUE(data->DeleteRecord(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("cdesc"),
                                   QStringLiteral("O'Neil")));
    EXPECT_TRUE(data->DeleteRecord(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("cdesc"),
                                   QStringLiteral("nobody")))
        << "a delete that matches nothing still succeeds";
    // Only row 3 was removed; the delete that matched nothing left rows 1, 2 and 4 alone.
    EXPECT_EQ(dsn.runSql(QStringLiteral("SELECT code_id FROM codes ORDER BY code_id")), QStringLiteral("1\n2\n4\n"));

    auto rs = data->SelectRecordWhere(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("*"),
                                      QStringLiteral("ctype = 'STATE'"), false);
    rs->MoveFirst();
    rs->Fields().Item(QStringLiteral("cdesc")).SetValue(sys::Variant("Washington State"));
    rs->AddNew();
    rs->Fields().Item(QStringLiteral("code_id")).SetValue(sys::Variant("9"));
    rs->Fields().Item(QStringLiteral("ctype")).SetValue(sys::Variant("STATE"));
    rs->Fields().Item(QStringLiteral("code")).SetValue(sys::Variant("ID"));
    rs->Fields().Item(QStringLiteral("cdesc")).SetValue(sys::Variant("Idaho"));
    rs->Update();
    // The edit and the added row exist only in the set until this call writes them; the read after
    // it shows row 1 changed, row 2 untouched and row 9 added.
    EXPECT_TRUE(data->UpdateRecordSet(dsn.name(), QString(), rs));
    EXPECT_EQ(dsn.runSql(QStringLiteral("SELECT code_id || '=' || cdesc FROM codes WHERE ctype = 'STATE' ORDER BY code_id")),
              QStringLiteral("1=Washington State\n2=Oregon\n9=Idaho\n"));

    EXPECT_TRUE(data->DeleteRecordWhere(dsn.name(), QString(), QStringLiteral("codes"), QStringLiteral("ctype = 'STATE'")));
    // With the STATE rows gone, only row 4 remains.
    EXPECT_EQ(dsn.runSql(QStringLiteral("SELECT count(*) FROM codes")), QStringLiteral("1\n"));
}

TEST_P(ServerEngineDsnTest, EmptyDataSourceNameRaisesTheRealErrorOnce)
{
    const QString notFound =
        QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver specified");
    // An empty data source name goes on to the driver manager, and its message is expected
    // unchanged. The source names the engine class and the interface method that raised it.
    const com::ComError open = requiredErrorRaisedBy([&] { data->OpenConnection(QString(), QStringLiteral("any")); });
    EXPECT_EQ(open.number(), com::errors::Unspecified);
    EXPECT_EQ(open.source(), className() + QStringLiteral(".IcDataAccess_OpenConnection"));
    EXPECT_EQ(open.description(), notFound);

    const com::ComError read = requiredErrorRaisedBy([&] { data->CustomSqlRs(QString(), QString(), QStringLiteral("SELECT 1")); });
    EXPECT_EQ(read.number(), com::errors::Unspecified);
    EXPECT_EQ(read.source(), className() + QStringLiteral(".IcDataAccess_CustomSqlRs"));
    EXPECT_EQ(read.description(), notFound);
}

TEST_P(ServerEngineDsnTest, ConnectionForTheCallerAndItsMultiRecordSet)
{
    // The second argument is not used to find the data source here; the connection opens on the
    // name alone.
    auto cn = data->OpenConnection(dsn.name(), QStringLiteral("ignored"));
    auto rs = data->MultiRecordSets(cn, QStringLiteral("SELECT code FROM codes WHERE code_id = '2'"));
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->Fields().Item(0).Value().toString(), QStringLiteral("OR"));
    // A failing statement on the caller's connection raises, but it does not close that
    // connection, as the next check shows.
    const com::ComError bad = requiredErrorRaisedBy([&] { data->MultiRecordSets(cn, QStringLiteral("SELECT nothing FROM nowhere")); });
    EXPECT_EQ(bad.source(), className() + QStringLiteral(".IcDataAccess_MultiRecordSets"));
    EXPECT_EQ(cn->State(), adodb::ObjectStateEnum::Open) << "the caller's connection stays open";
    // The first close returns false rather than raising; a second close of the same connection
    // raises with the CloseConnection source.
    EXPECT_FALSE(data->CloseConnection(cn));
    EXPECT_EQ(requiredErrorRaisedBy([&] { data->CloseConnection(cn); }).source(),
              className() + QStringLiteral(".IcDataAccess_CloseConnection"));
}

// Each test runs once per engine class name listed here.
INSTANTIATE_TEST_SUITE_P(Engines, ServerEngineDsnTest, testing::Values("clsIfxAdo", "clsAccAdo"));

}  // namespace
