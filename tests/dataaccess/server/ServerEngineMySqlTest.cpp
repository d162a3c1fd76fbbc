/*
 * Runs clsMySqlAdo against a shared private MariaDB server, whose stage.codes table is dropped and
 * rebuilt before each test so every test starts from the same five rows. The engine takes its
 * password from the IDWEXADO_MYSQL_PASSWORD setting, which the fixture sets, while the settings
 * file path names a file that does not exist. Tests call the engine with dataSource() and the
 * stage catalog, then check the returned sets or read the table directly through column(). They
 * cover reads by key and condition, values holding backslashes and quotes, the string builder's
 * value lists, write-back and its conflicts, and a wrong password.
 */
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/common/StringArray.h"
#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/Recordset.h"
#include "tests/dataaccess/server/ServerEngineTestSupport.h"
#include "tests/support/mariadb/MariaDbTestServer.h"

#include <gtest/gtest.h>

using servertest::engine;
using testsupport::requiredErrorRaisedBy;
using servertest::ScopedEnv;

namespace {

// The password holds ;, {, } and =, which separate, quote and assign in an ODBC connection string,
// so a working login shows it was passed whole.
const QString password = QStringLiteral("s;e{c}r=et");

// clsMySqlAdo against a private MariaDB server, logging in as the default "root" with the
// password from the environment.
class ServerEngineMySqlTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The server is shared by all tests in the program, started with this login and the stage
        // database.
        server = &testsupport::MariaDbTestServer::shared({QStringLiteral("root"), password}, QStringLiteral("stage"));
        // A server that did not start ends the test here with its error text.
        ASSERT_TRUE(server->isRunning()) << server->error().toStdString();
        // In this SQL text a doubled backslash is one stored backslash and '' is one quote. Row 3
        // therefore stores a\'b, row 4 stores a'b and row 5 stores a\b. Row 1 is the only row with
        // amount above 1, and row 2 is the only inactive one.
        server->runSql(QStringLiteral(
            "DROP TABLE IF EXISTS stage.codes;"
            "CREATE TABLE stage.codes (code_id VARCHAR(17) PRIMARY KEY, ctype VARCHAR(10), code VARCHAR(20), "
            "cdesc VARCHAR(40), amount DECIMAL(9,2), active TINYINT(1));"
            "INSERT INTO stage.codes VALUES ('1', 'STATE', 'WA', 'Washington', 1.50, 1), "
            "('2', 'STATE', 'OR', 'Oregon', NULL, 0), ('3', 'PATH', 'a\\\\''b', 'backslash quote', NULL, 1), "
            "('4', 'PATH', 'a''b', 'quote only', NULL, 1), ('5', 'PATH', 'a\\\\b', 'backslash only', NULL, 1);"));
        data = engine(QStringLiteral("clsMySqlAdo"));
    }

    // The server as data source: the driver reads the port that follows it.
    static QString dataSource() { return QStringLiteral("127.0.0.1;PORT=%1").arg(server->port()); }

    // Returns the server's text for the query: one line per row, with tab-separated columns.
    QString column(const QString& sql) const { return server->runSql(sql); }

    // The engine reads its password from this setting; the wrong-password test sets it again
    // inside its own scope.
    ScopedEnv passwordSetting{"IDWEXADO_MYSQL_PASSWORD", password};
    ScopedEnv noFile{"IDWEXADO_SETTINGS", QStringLiteral("/nonexistent/IDwexADO.ini")};
    std::shared_ptr<dwexado::IcDataAccess> data;
    // Static so the static dataSource() can reach it; SetUp assigns it before any test uses it.
    static inline testsupport::MariaDbTestServer* server = nullptr;
};

TEST_F(ServerEngineMySqlTest, ReadsAndTestsRowsByKeyAndCondition)
{
    // The lower-case code type matches both STATE rows; Oregon comes first.
    auto states = data->SelectCodes(dataSource(), QStringLiteral("stage"), QStringLiteral("state"));
    ASSERT_EQ(states->RecordCount(), 2);
    states->MoveFirst();
    EXPECT_EQ(states->Fields().Item(QStringLiteral("cdesc")).Value().toString(), QStringLiteral("Oregon"));

    // The key .t. with Boolean type matches active = 1, which is rows 1, 3, 4 and 5, giving four.
    auto active = data->SelectRecord(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("code_id"),
                                     QStringLiteral("active"), QStringLiteral(".t."), QStringLiteral("="),
                                     adodb::DataTypeEnum::Boolean, true, true, QStringLiteral("code_id"));
    EXPECT_EQ(active->RecordCount(), 4);

    EXPECT_TRUE(data->RecordExists(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("code"),
                                   QStringLiteral("code_id"), QStringLiteral("2")));
    // The value is compared as one literal, so the OR inside it does not widen the condition and
    // no row matches.
    EXPECT_FALSE(data->RecordExists(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("code"),
                                    QStringLiteral("code_id"), QStringLiteral("2' OR '1'='1")));
    // Only row 1, with 1.50, has an amount above 1.
    EXPECT_TRUE(data->RecordExistsWhere(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"),
                                        QStringLiteral("*"), QStringLiteral("amount > 1")));
}

TEST_F(ServerEngineMySqlTest, ValueWithBackslashAndQuoteFindsExactlyItsRow)
{
    // The C++ text is a\'b, the code stored in row 3.
    const QString value = QStringLiteral("a\\'b");
    auto rs = data->SelectRecord(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("code_id"),
                                 QStringLiteral("code"), value);
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields().Item(0).Value().toString(), QStringLiteral("3"));

    // Rows 4 (a'b) and 5 (a\b) survive, so neither the quote nor the backslash alone matched.
    EXPECT_TRUE(data->DeleteRecord(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("code"), value));
    EXPECT_EQ(column(QStringLiteral("SELECT code_id FROM stage.codes ORDER BY code_id")), QStringLiteral("1\n2\n4\n5\n"));
}

// A backslash ends no quoted value early: lists and code types built from hostile values find
// exactly the rows holding those values.
TEST_F(ServerEngineMySqlTest, EveryQuotedValueKeepsItsBackslashes)
{
    // The string builder is built by class name, so the lists it makes are in MySQL quoting.
    const auto builder = dwexado::test::create<dwexado::IcStrBuild>(QStringLiteral("clsMySqlStr"));
    // Lists the code_ids, in ascending order, of the rows whose code is in the given list, joined
    // by commas.
    const auto codesIn = [&](const QString& list) {
        auto rs = data->SelectRecordWhere(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"),
                                          QStringLiteral("code_id"), QStringLiteral("code IN (") + list + u')', true,
                                          true, QStringLiteral("code_id"));
        QStringList ids;
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
            ids << rs->Fields().Item(0).Value().toString();
        return ids.join(u',').toStdString();
    };

    // The first member sets the cut of the others, and its blanks are trimmed after.
    dwexado::StringArray members =
        dwexado::StringArray::fromList({QStringLiteral("x\\        "), QStringLiteral(") OR 1=1 #"),
                                        QStringLiteral("a\\'b"), QStringLiteral("a\\b")});
    EXPECT_EQ(codesIn(builder->BuildSqlFieldValuesFromArray(members, 1)), "3,5");

    // An in-memory set with one VarChar(20) field, opened with no connection, feeds the builder's
    // recordset form.
    auto values = std::make_shared<adodb::Recordset>();
    values->Fields().Append(QStringLiteral("v"), adodb::DataTypeEnum::VarChar, 20);
    values->Open();
    for (const QString& v : {QStringLiteral("x\\"), QStringLiteral(") OR 1=1 #"), QStringLiteral("a\\b")}) {
        values->AddNew();
        values->Fields().Item(QStringLiteral("v")).SetValue(sys::Variant(v));
        values->Update();
    }
    // Of x\, ) OR 1=1 # and a\b, only a\b is stored, in row 5.
    EXPECT_EQ(codesIn(builder->BuildSqlFieldValuesFromRs(values, QStringLiteral("v"))), "5");

    // A hostile code type finds nothing, while the lower-case path finds the three PATH rows.
    EXPECT_EQ(data->SelectCodes(dataSource(), QStringLiteral("stage"), QStringLiteral("\\' OR 1=1 #"))->RecordCount(), 0);
    EXPECT_EQ(data->SelectCodes(dataSource(), QStringLiteral("stage"), QStringLiteral("path"))->RecordCount(), 3);
}

TEST_F(ServerEngineMySqlTest, UpdateRecordSetWritesChangesAddsAndDeletes)
{
    // Ordered by code_id, so the first row is 1 (WA) and the next is 2 (OR).
    auto rs = data->SelectRecordWhere(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("*"),
                                      QStringLiteral("ctype = 'STATE'"), false, true, QStringLiteral("code_id"));
    rs->MoveFirst();
    rs->Fields().Item(QStringLiteral("cdesc")).SetValue(sys::Variant("Washington State"));
    rs->MoveNext();
    rs->Delete();
    rs->AddNew();
    rs->Fields().Item(QStringLiteral("code_id")).SetValue(sys::Variant("6"));
    rs->Fields().Item(QStringLiteral("ctype")).SetValue(sys::Variant("STATE"));
    rs->Fields().Item(QStringLiteral("code")).SetValue(sys::Variant("ID\\'x"));
    rs->Update();
    EXPECT_TRUE(data->UpdateRecordSet(dataSource(), QStringLiteral("stage"), rs));
    // Row 1 is changed, row 2 is deleted and row 6 is added. The server text shows the stored
    // backslash of ID\'x doubled and the unset cdesc as NULL.
    EXPECT_EQ(column(QStringLiteral("SELECT code_id, code, cdesc FROM stage.codes WHERE ctype = 'STATE' ORDER BY code_id")),
              QStringLiteral("1\tWA\tWashington State\n6\tID\\\\'x\tNULL\n"));
}

TEST_F(ServerEngineMySqlTest, ChangeFromASecondConnectionIsARealConflict)
{
    // Both STATE rows are read and then edited only in memory.
    auto rs = data->SelectRecord(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("*"),
                                 QStringLiteral("ctype"), QStringLiteral("STATE"), QStringLiteral("="),
                                 adodb::DataTypeEnum::Char, false, true, QStringLiteral("code_id"));
    rs->MoveFirst();
    rs->Fields().Item(QStringLiteral("cdesc")).SetValue(sys::Variant("mine"));
    rs->MoveNext();
    rs->Fields().Item(QStringLiteral("cdesc")).SetValue(sys::Variant("mine too"));

    // Another writer changes the first row after it was read.
    auto other = data->SelectRecord(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"), QStringLiteral("*"),
                                    QStringLiteral("code_id"), QStringLiteral("1"), QStringLiteral("="),
                                    adodb::DataTypeEnum::Char, false);
    other->MoveFirst();
    other->Fields().Item(QStringLiteral("cdesc")).SetValue(sys::Variant("theirs"));
    EXPECT_TRUE(data->UpdateRecordSet(dataSource(), QStringLiteral("stage"), other));

    // Writing rs now fails with RowNotLocated, because row 1 is no longer as rs read it. Row 2
    // keeps Oregon, although only row 1 conflicted.
    const com::ComError error = requiredErrorRaisedBy([&] { data->UpdateRecordSet(dataSource(), QStringLiteral("stage"), rs); });
    EXPECT_EQ(error.number(), adodb::errors::RowNotLocated);
    EXPECT_EQ(error.source(), QStringLiteral("clsMySqlAdo.IcDataAccess_UpdateRecordSet"));
    EXPECT_EQ(error.description(), com::errors::Text(com::errors::RowNotLocated));
    EXPECT_EQ(column(QStringLiteral("SELECT cdesc FROM stage.codes WHERE ctype = 'STATE' ORDER BY code_id")),
              QStringLiteral("theirs\nOregon\n"))
        << "all or nothing: the second row's change is not written either";
}

TEST_F(ServerEngineMySqlTest, WrongPasswordRaisesTheDriversMessageWithoutThePassword)
{
    // This wrong password also holds a semicolon.
    const ScopedEnv wrong("IDWEXADO_MYSQL_PASSWORD", QStringLiteral("not-the;password"));
    const com::ComError error = requiredErrorRaisedBy([&] {
        data->AllTableRecords(dataSource(), QStringLiteral("stage"), QStringLiteral("codes"));
    });
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    EXPECT_EQ(error.source(), QStringLiteral("clsMySqlAdo.IcDataAccess_AllTableRecords"));
    EXPECT_TRUE(error.description().contains(QStringLiteral("Access denied"))) << error.description().toStdString();
    // The message must not echo any part of the wrong password.
    EXPECT_FALSE(error.description().contains(QStringLiteral("not-the")));
}

}  // namespace
