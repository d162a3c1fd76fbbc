/*
 * Runs the ODBC provider against a MariaDB test server obtained from MariaDbTestServer::shared,
 * reached through the driver name and OPTION values written into the connection string. SetUp
 * starts or reuses the server with the root login and a password full of connection-string
 * punctuation, then recreates table t with one row, so each test starts from the same data.
 * connectionString quotes that password into the string, and open builds a request from it and
 * opens a session. The tests cover typed values and column details read through a cursor, every
 * DECIMAL digit through both a cursor and a client-side record set, rows an update finds, catalog
 * keys and columns, and a failed login that keeps the password out of its message.
 */
#include "platform/adodb/odbc/OdbcConnectionString.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/odbc/OdbcProvider.h"
#include "platform/system/DecimalNumber.h"
#include "tests/support/RaisedError.h"
#include "tests/support/mariadb/MariaDbTestServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using adodb::DataTypeEnum;
using adodb::Row;
using sys::Variant;

namespace {

// A password that would end the value, open a brace and add a keyword if it were written bare.
const QString password = QStringLiteral("p;w{d}x;DATABASE=mysql");

// The ODBC backend against a private MariaDB server, through the driver name the MySQL engine
// writes.
class OdbcMariaDbTest : public testing::Test {
protected:
    // server is static, so SetUp sets it again before each test; the ASSERT stops the test with
    // the server's error if it is not running.
    void SetUp() override
    {
        server = &testsupport::MariaDbTestServer::shared({QStringLiteral("root"), password}, QStringLiteral("tarnwell"));
        ASSERT_TRUE(server->isRunning()) << server->error().toStdString();
        // Dropping and recreating t undoes any change an earlier test made, such as the update
        // test's new v and NULL at.
        server->runSql(QStringLiteral("DROP TABLE IF EXISTS tarnwell.t;"
                                      "CREATE TABLE tarnwell.t (id INT PRIMARY KEY, v VARCHAR(10), d DECIMAL(9,2), "
                                      "flag TINYINT(1), at DATETIME, c CHAR(4));"
                                      "INSERT INTO tarnwell.t VALUES (1, 'a', 12.50, 1, '2026-12-14 10:11:12', 'x');"));
    }

    // The port is known only once the server runs, so the string is built on each call; quote
    // braces the password, so its ';' and braces stay inside one PASSWORD value rather than ending
    // it and adding DATABASE=mysql.
    static QString connectionString(const QString& pwd)
    {
        return QStringLiteral("Driver={MySQL ODBC 3.51 Driver};SERVER=127.0.0.1;PORT=%1;USER=root;PASSWORD=%2;"
                              "DATABASE=tarnwell;OPTION=64;OPTION=3;OPTION=1024;")
            .arg(server->port())
            .arg(adodb::odbc::OdbcConnectionString::quote(pwd));
    }

    // Each call opens a new session; by default it uses the password the server was set up with,
    // and the wrong-password test passes another.
    static std::unique_ptr<adodb::ProviderSession> open(const QString& pwd = password)
    {
        adodb::ConnectionRequest request;
        request.connectionString = connectionString(pwd);
        return adodb::odbc::OdbcProvider().Open(request);
    }

    // Static inline so that the static helpers above can reach it; it is null until the first
    // SetUp.
    static inline testsupport::MariaDbTestServer* server = nullptr;
};

TEST_F(OdbcMariaDbTest, ReadsTypedValuesWithPlainColumnNamesAndBaseNames)
{
    auto session = open();
    // v is renamed alias, so the column's name and its base column differ while its base table is
    // still t.
    auto cursor = session->Query(QStringLiteral("SELECT id, v AS alias, d, flag, at, c FROM t"));
    const auto& columns = cursor->Columns();
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[0].name, QStringLiteral("id"));
    EXPECT_EQ(columns[1].name, QStringLiteral("alias"));
    EXPECT_EQ(columns[1].baseColumn, QStringLiteral("v"));
    EXPECT_EQ(columns[1].baseTable, QStringLiteral("t"));
    EXPECT_EQ(columns[0].type, DataTypeEnum::Integer);
    EXPECT_EQ(columns[2].type, DataTypeEnum::Numeric);
    EXPECT_EQ(columns[2].precision, 9);
    EXPECT_EQ(columns[2].numericScale, 2);
    EXPECT_EQ(columns[4].type, DataTypeEnum::DBTimeStamp);
    // sizeInUtf16Units must be false for v whatever type the driver reports, and that type is
    // printed if the check fails.
    EXPECT_FALSE(columns[1].sizeInUtf16Units) << int(columns[1].type);

    Row row;
    ASSERT_TRUE(cursor->Fetch(row));
    EXPECT_EQ(row[0].toInt64(), 1);
    EXPECT_EQ(row[1], Variant("a"));
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 12.5);
    EXPECT_EQ(row[3].toInt64(), 1);
    // The DATETIME written in SetUp comes back as a QDateTime with the same fields.
    EXPECT_EQ(row[4].toDateTime(), QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12)));
    // t holds just one row, so a second fetch returns false.
    EXPECT_FALSE(cursor->Fetch(row));
}

// The number a value of a DECIMAL column stands for, written plainly.
QString NumberText(const Variant& value)
{
    // Integers print with QString::number, while doubles and strings go through DecimalNumber, so
    // text keeps every digit and a double shows only what it holds; the expected lists show
    // trailing zeros dropped, 12.50 giving 12.5. Any other kind prints as <kind number>, which
    // matches no expected text.
    switch (value.kind()) {
    case Variant::Kind::Integer: return QString::number(value.toInt64());
    case Variant::Kind::Double: return sys::DecimalNumber::OfDouble(value.toDouble())->Text();
    case Variant::Kind::String: return sys::DecimalNumber::Read(value.toString())->Text();
    default: return QStringLiteral("<%1>").arg(int(value.kind()));
    }
}

// A DECIMAL or NUMERIC keeps every digit the server holds, through a cursor and a record set:
// one beyond a double's 15 to 17 digits is no double's rounding of it.
TEST_F(OdbcMariaDbTest, ADecimalKeepsEveryDigitTheServerHolds)
{
    // 922337203685477.5807 has 19 significant digits, beyond a double's 15 to 17, and whole holds
    // 30 digits; row 4 is NULL in every column.
    server->runSql(QStringLiteral(
        "DROP TABLE IF EXISTS tarnwell.amounts;"
        "CREATE TABLE tarnwell.amounts (id INT PRIMARY KEY, money DECIMAL(19,4), wide DECIMAL(38,10), "
        "whole NUMERIC(30,0), small DECIMAL(9,2));"
        "INSERT INTO tarnwell.amounts VALUES "
        "(1, 922337203685477.5807, 1234567890123456789012345678.0123456789, 123456789012345678901234567890, 12.50),"
        "(2, -922337203685477.5808, -0.0000000001, -9223372036854775808, -0.10),"
        "(3, 0.1000, 1e20, 9223372036854775807, 0), (4, NULL, NULL, NULL, NULL);"));
    // Expected text for rows 1 to 3, in SELECT column order; 1e20 in wide reads as
    // 100000000000000000000, and small's -0.10 as -0.1.
    const QStringList expected[] = {
        {"922337203685477.5807", "1234567890123456789012345678.0123456789", "123456789012345678901234567890", "12.5"},
        {"-922337203685477.5808", "-0.0000000001", "-9223372036854775808", "-0.1"},
        {"0.1", "100000000000000000000", "9223372036854775807", "0"},
    };
    const QString sql = QStringLiteral("SELECT money, wide, whole, small FROM amounts ORDER BY id");
    {
        // The cursor path runs in its own scope, so its session and cursor are destroyed before
        // the record-set path opens a connection of its own.
        auto session = open();
        auto cursor = session->Query(sql);
        Row row;
        for (const QStringList& numbers : expected) {
            ASSERT_TRUE(cursor->Fetch(row));
            QStringList read;
            for (const Variant& value : row)
                read << NumberText(value);
            EXPECT_EQ(read, numbers);
        }
        // The fourth fetch is row 4, and each of its values must be null.
        ASSERT_TRUE(cursor->Fetch(row));
        for (const Variant& value : row)
            EXPECT_TRUE(value.isNull());
        // A whole number of 64 bits in a whole-number column stays an integer.
        EXPECT_EQ(session->Query(QStringLiteral("SELECT whole FROM amounts WHERE id = 3"))->Fetch(row), true);
        // Row 3's whole is 9223372036854775807, the largest int64, so it fits and must come back
        // as Integer rather than text.
        EXPECT_EQ(row[0].kind(), Variant::Kind::Integer);
    }
    // Registers the ODBC provider so that a Connection opened with the same string goes through
    // it; the record set keeps its rows on the client.
    adodb::RegisterOdbcProvider();
    auto cn = std::make_shared<adodb::Connection>();
    cn->SetConnectionString(connectionString(password));
    cn->Open();
    auto rs = std::make_shared<adodb::Recordset>();
    rs->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rs->SetSource(sql);
    rs->SetActiveConnection(cn);
    rs->Open();
    // Fields must give the same three expected lists, row by row, with MoveNext moving ahead; row
    // 4 is not read on this path.
    for (const QStringList& numbers : expected) {
        ASSERT_FALSE(rs->IsEOF());
        QStringList read;
        for (int i = 0; i < rs->Fields().Count(); ++i)
            read << NumberText(rs->Fields()[i].Value());
        EXPECT_EQ(read, numbers);
        rs->MoveNext();
    }
}

TEST_F(OdbcMariaDbTest, UpdateOfUnchangedValuesStillCountsTheFoundRow)
{
    // Batch updates tell a located row by its count; the server must count found rows, not
    // changed ones, or an update that writes the same value would look like a conflict.
    auto session = open();
    // Parameter types are given in placeholder order: v, at, then id.
    auto update = session->Prepare(QStringLiteral("UPDATE t SET v = ?, at = ? WHERE id = ?"),
                                   {DataTypeEnum::VarChar, DataTypeEnum::DBTimeStamp, DataTypeEnum::Integer});
    // Row 1 already holds 'a' and that time, so nothing changes, yet the count must be 1 because
    // the row was found.
    EXPECT_EQ(update->Execute({Variant("a"), Variant(QDateTime(QDate(2026, 12, 14), QTime(10, 11, 12))), Variant(1)}), 1);
    // No row has id 2, so nothing is found and the count is 0.
    EXPECT_EQ(update->Execute({Variant("b\\'"), Variant::null(), Variant(2)}), 0);
    // The value is b, a backslash and a quote; bound as a parameter it reaches the server as those
    // three characters.
    EXPECT_EQ(update->Execute({Variant("b\\'"), Variant::null(), Variant(1)}), 1);
    // runSql's output shows the stored backslash doubled, and the 1 says at is now NULL.
    EXPECT_EQ(server->runSql(QStringLiteral("SELECT v, at IS NULL FROM tarnwell.t")), QStringLiteral("b\\\\'\t1\n"));
}

TEST_F(OdbcMariaDbTest, CatalogReadsKeysAndColumnsWithTheEnginesOptions)
{
    // pairs declares its key as (b, a), the opposite of table order.
    server->runSql(QStringLiteral("DROP TABLE IF EXISTS tarnwell.pairs;"
                                  "CREATE TABLE tarnwell.pairs (a INT, b INT, v TEXT, PRIMARY KEY (b, a));"));
    auto session = open();
    // The driver numbers key columns in table order; rows are located by all of them alike.
    QStringList pairKey = session->PrimaryKeyColumns(QStringLiteral("pairs"));
    // Sorting first accepts the key columns in either order.
    pairKey.sort();
    EXPECT_EQ(pairKey, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(session->PrimaryKeyColumns(QStringLiteral("t")), QStringList{QStringLiteral("id")});
    const auto columns = session->Columns(QStringLiteral("t"));
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(columns[0].type, DataTypeEnum::Integer);
    // The driver may report v as narrow or wide text, so either type passes.
    EXPECT_THAT(columns[1].type, testing::AnyOf(DataTypeEnum::VarChar, DataTypeEnum::VarWChar));
    // VARCHAR(10) gives a defined size of 10.
    EXPECT_EQ(columns[1].definedSize, 10);
    // The server counts a text's length in characters, however the driver types the column.
    EXPECT_FALSE(columns[1].sizeInUtf16Units) << int(columns[1].type);
    // c is CHAR(4), again accepted as narrow or wide.
    EXPECT_THAT(columns[5].type, testing::AnyOf(DataTypeEnum::Char, DataTypeEnum::WChar));
    EXPECT_EQ(columns[2].precision, 9);
    EXPECT_EQ(columns[2].numericScale, 2);
}

TEST_F(OdbcMariaDbTest, WrongPasswordFailsWithoutShowingIt)
{
    // The guess holds ';', so quote braces it as well; the lambda's open must raise.
    const com::ComError error = testsupport::requiredErrorRaisedBy([] { open(QStringLiteral("secret-guess;x")); });
    EXPECT_EQ(error.number(), com::errors::Unspecified);
    // The server's refusal text is kept in the description, yet no part of the tried password
    // appears in it.
    EXPECT_TRUE(error.description().contains(QStringLiteral("Access denied"))) << error.description().toStdString();
    EXPECT_FALSE(error.description().contains(QStringLiteral("secret-guess")));
}

}  // namespace
