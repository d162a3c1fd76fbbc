/*
 * Tests the ODBC provider's session directly on the data source held by testsupport::TemporaryDsn,
 * without going through Connection or Recordset. The fixture creates two tables, seeds codes with
 * two rows and opens a ProviderSession on that DSN before each test. Tests then call Query,
 * Prepare and Execute, transactions, the catalog calls, QuoteIdentifier and Close, and check the
 * rows, counts and errors that come back. Cursors are read by calling Fetch until it returns
 * false, which readAll wraps. A last test checks the folder OdbcEnvironment reports for the driver
 * list.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/odbc/OdbcEnvironment.h"
#include "platform/adodb/odbc/OdbcProvider.h"
#include "tests/support/RaisedError.h"
#include "tests/support/odbc/TemporaryDsn.h"

#include <gtest/gtest.h>

using adodb::DataTypeEnum;
using adodb::Row;
using sys::Variant;

namespace {

// The ODBC backend on a real data source of the SQLite ODBC driver.
class OdbcSessionTest : public testing::Test {
protected:
    // The SQL runs before the session opens, so the session sees both tables. Row 1 of codes fills
    // every column. Row 2 has a doubled quote in its text and Null in the other non-key columns.
    // pairs declares its two-column key b before a and starts empty.
    void SetUp() override
    {
        dsn.runSql(QStringLiteral("CREATE TABLE codes (code_id CHAR(16) NOT NULL, code VARCHAR(10), n INTEGER, "
                                  "amount DOUBLE, born DATE, PRIMARY KEY (code_id));"
                                  "INSERT INTO codes VALUES ('1', 'A', 1, 1.5, '2005-01-31');"
                                  "INSERT INTO codes VALUES ('2', 'O''Neil', NULL, NULL, NULL);"
                                  "CREATE TABLE pairs (a INTEGER, b INTEGER, v TEXT, PRIMARY KEY (b, a));"));
        adodb::ConnectionRequest request;
        // The connection string holds only the DSN keyword, so the driver settings come from the
        // data source definition.
        request.connectionString = QStringLiteral("DSN=") + dsn.name();
        session = adodb::odbc::OdbcProvider().Open(request);
    }

    // Fetch writes into the one reused Row and returns false at the end, so each row is copied
    // into the vector as it arrives. parameters bind to the ? markers in order.
    std::vector<Row> readAll(const QString& sql, const Row& parameters = {})
    {
        auto cursor = session->Query(sql, parameters);
        std::vector<Row> rows;
        Row row;
        while (cursor->Fetch(row))
            rows.push_back(row);
        return rows;
    }

    testsupport::TemporaryDsn dsn;
    std::unique_ptr<adodb::ProviderSession> session;
};

TEST_F(OdbcSessionTest, QueryDescribesColumnsWithTheirBaseTable)
{
    // This driver names an aliased column's base by its alias; the MariaDB test covers aliases.
    auto cursor = session->Query(QStringLiteral("SELECT code, n, amount, born FROM codes ORDER BY code_id"));
    // Columns is read before any Fetch, so the metadata must be there as soon as Query returns.
    // code is a VARCHAR(10), so it reports definedSize 10 and its base table. born is a DATE,
    // which comes back as DBDate and is read through toDateTime.
    const auto& columns = cursor->Columns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].name, QStringLiteral("code"));
    EXPECT_EQ(columns[0].baseColumn, QStringLiteral("code"));
    EXPECT_EQ(columns[0].baseTable, QStringLiteral("codes"));
    EXPECT_EQ(columns[0].type, DataTypeEnum::VarChar);
    EXPECT_EQ(columns[0].definedSize, 10);
    EXPECT_EQ(columns[1].type, DataTypeEnum::Integer);
    EXPECT_EQ(columns[2].type, DataTypeEnum::Double);
    EXPECT_EQ(columns[3].type, DataTypeEnum::DBDate);

    Row row;
    ASSERT_TRUE(cursor->Fetch(row));
    EXPECT_EQ(row[0], Variant(QStringLiteral("A")));
    EXPECT_EQ(row[1].toInt64(), 1);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 1.5);
    EXPECT_EQ(row[3].toDateTime().date(), QDate(2005, 1, 31));
    // The second row is the one seeded with Nulls. Its text keeps the single quote written as ''
    // in the SQL literal, and each Null column reads as isNull rather than 0 or an empty value.
    ASSERT_TRUE(cursor->Fetch(row));
    EXPECT_EQ(row[0], Variant(QStringLiteral("O'Neil")));
    EXPECT_TRUE(row[1].isNull());
    EXPECT_TRUE(row[2].isNull());
    EXPECT_TRUE(row[3].isNull());
    EXPECT_FALSE(cursor->Fetch(row));
    // Fetching again after false must keep returning false instead of raising.
    EXPECT_FALSE(cursor->Fetch(row)) << "a finished cursor stays finished";
}

TEST_F(OdbcSessionTest, BoundParametersKeepEveryValueOneValue)
{
    // The five declared types line up with the five markers in order.
    auto insert = session->Prepare(QStringLiteral("INSERT INTO codes (code_id, code, n, amount, born) VALUES (?, ?, ?, ?, ?)"),
                                   {DataTypeEnum::Char, DataTypeEnum::VarChar, DataTypeEnum::Integer,
                                    DataTypeEnum::Double, DataTypeEnum::DBDate});
    // The second value looks like SQL that would close the INSERT and empty the table. As a bound
    // value it must be stored as plain text.
    EXPECT_EQ(insert->Execute({Variant("3"), Variant("x'); DELETE FROM codes; --"), Variant(7), Variant(2.25),
                               Variant(QDate(2026, 12, 14))}),
              1);
    // An empty QString and Nulls are inserted to check that they stay apart: the empty text reads
    // back as an empty string, not as Null.
    EXPECT_EQ(insert->Execute({Variant("4"), Variant(QString()), Variant::null(), Variant::null(), Variant::null()}), 1);

    const auto rows = readAll(QStringLiteral("SELECT code, n, amount, born FROM codes WHERE code_id = ?"), {Variant("3")});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Variant(QStringLiteral("x'); DELETE FROM codes; --")));
    EXPECT_EQ(rows[0][1].toInt64(), 7);
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 2.25);
    EXPECT_EQ(rows[0][3].toDateTime().date(), QDate(2026, 12, 14));

    const auto empty = readAll(QStringLiteral("SELECT code, n FROM codes WHERE code_id = '4'"));
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0][0], Variant(QString())) << "the empty text is not Null";
    EXPECT_TRUE(empty[0][1].isNull());
    // 4 is the 2 seed rows plus rows 3 and 4, which shows that the DELETE text in row 3 never ran.
    EXPECT_EQ(readAll(QStringLiteral("SELECT * FROM codes")).size(), 4u);
}

TEST_F(OdbcSessionTest, RowCountsTellWhetherARowWasFound)
{
    // Execute returns the affected-row count. A matching key gives 1 and a key that matches
    // nothing gives 0 rather than an error. An unfiltered DELETE of the two seed rows gives 2.
    auto update = session->Prepare(QStringLiteral("UPDATE codes SET code = ? WHERE code_id = ?"));
    EXPECT_EQ(update->Execute({Variant("B"), Variant("1")}), 1);
    EXPECT_EQ(update->Execute({Variant("B"), Variant("no such")}), 0);
    EXPECT_EQ(session->Execute(QStringLiteral("DELETE FROM codes WHERE code_id = 'none'")), 0);
    EXPECT_EQ(session->Execute(QStringLiteral("DELETE FROM codes")), 2);
}

TEST_F(OdbcSessionTest, RollbackUndoesAndCommitKeeps)
{
    // Rollback brings back both deleted seed rows. After Commit the one deleted row stays gone,
    // leaving 1.
    session->BeginTransaction();
    session->Execute(QStringLiteral("DELETE FROM codes"));
    session->Rollback();
    EXPECT_EQ(readAll(QStringLiteral("SELECT * FROM codes")).size(), 2u);

    session->BeginTransaction();
    session->Execute(QStringLiteral("DELETE FROM codes WHERE code_id = '1'"));
    session->Commit();
    EXPECT_EQ(readAll(QStringLiteral("SELECT * FROM codes")).size(), 1u);
}

TEST_F(OdbcSessionTest, CatalogAnswersTablesColumnsAndKeys)
{
    // Table names are sorted before comparing because the catalog order is not asserted. An
    // unknown table gives empty results from both Columns and PrimaryKeyColumns rather than an
    // error.
    QStringList names;
    for (const auto& table : session->Tables()) {
        names.append(table.name);
        EXPECT_EQ(table.type, QStringLiteral("TABLE"));
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("codes"), QStringLiteral("pairs")}));

    const auto columns = session->Columns(QStringLiteral("codes"));
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(columns[0].name, QStringLiteral("code_id"));
    EXPECT_EQ(columns[0].definedSize, 16);
    EXPECT_FALSE(columns[0].nullable);
    EXPECT_EQ(columns[1].type, DataTypeEnum::VarChar);
    EXPECT_EQ(columns[2].type, DataTypeEnum::Integer);
    EXPECT_TRUE(session->Columns(QStringLiteral("missing")).empty());

    EXPECT_EQ(session->PrimaryKeyColumns(QStringLiteral("codes")), QStringList{QStringLiteral("code_id")});
    // Only the count is checked, so the order of b and a in the result is not pinned down.
    EXPECT_EQ(session->PrimaryKeyColumns(QStringLiteral("pairs")).size(), 2);
    EXPECT_TRUE(session->PrimaryKeyColumns(QStringLiteral("missing")).isEmpty());
}

TEST_F(OdbcSessionTest, QuotedIdentifierIsReadAsAName)
{
    // The column is named we"ird, with its embedded double quote doubled in the SQL.
    // QuoteIdentifier gets the raw name and must wrap and escape it the same way for the SELECT to
    // name that column.
    session->Execute(QStringLiteral("CREATE TABLE odd (\"we\"\"ird\" TEXT)"));
    session->Execute(QStringLiteral("INSERT INTO odd VALUES ('v')"));
    const auto rows = readAll(QStringLiteral("SELECT ") + session->QuoteIdentifier(QStringLiteral("we\"ird"))
                              + QStringLiteral(" FROM odd"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], Variant("v"));
}

TEST_F(OdbcSessionTest, ClosingWithAnOpenCursorEndsTheCursor)
{
    auto cursor = session->Query(QStringLiteral("SELECT * FROM codes"));
    Row row;
    ASSERT_TRUE(cursor->Fetch(row));
    session->Close();  // the driver refuses to disconnect under an unfinished statement
    // The cursor still had an unread row when Close ran. Reading on must raise ObjectClosed.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { cursor->Fetch(row); }), adodb::errors::ObjectClosed)
        << "a cursor read on after its connection closed";
}

TEST_F(OdbcSessionTest, ClosedSessionRefusesWork)
{
    // Once closed, the session raises ObjectClosed for any Execute, even a trivial SELECT.
    session->Close();
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { session->Execute(QStringLiteral("SELECT 1")); }),
              adodb::errors::ObjectClosed);
}

}  // namespace

namespace {

// PROGRAM_DIR is a string-literal macro, so the expected folder is that literal with /odbc
// appended at compile time.
TEST(OdbcEnvironmentTest, ProgramFolderCarriesTheDriverList)
{
    // Without ODBCSYSINI the backend points the driver manager here, so the driver names the
    // engines write resolve for the program as they do for the tests.
    EXPECT_EQ(adodb::odbc::OdbcEnvironment::programDriverFolder(), QStringLiteral(PROGRAM_DIR "/odbc"));
}

}  // namespace
