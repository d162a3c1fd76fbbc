/*
 * Checks how a connection request is turned into the string handed to an ODBC driver. Each row of
 * a table of cases fills a request's provider, connection string, user and password, and one
 * parameterised test compares translate's whole result with the expected text, using the case's
 * name as the test's name. Two further tests check that an unknown provider raises
 * ProviderNotFound and how quote braces a value so it stays one value.
 */
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/odbc/OdbcConnectionString.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

using adodb::ConnectionRequest;
using adodb::odbc::OdbcConnectionString;

namespace {

// One row of the translation table: the test's name, the four request fields as UTF-8 text, and
// the exact string translate must give; an empty string leaves that field empty, as with an unset
// provider.
struct TranslationCase {
    const char* name;
    const char* provider;
    const char* connectionString;
    const char* userId;
    const char* password;
    const char* expected;
};

class TranslationTest : public testing::TestWithParam<TranslationCase> {};

TEST_P(TranslationTest, GivesTheDriverString)
{
    const TranslationCase& c = GetParam();
    ConnectionRequest request;
    request.provider = QString::fromUtf8(c.provider);
    request.connectionString = QString::fromUtf8(c.connectionString);
    request.userId = QString::fromUtf8(c.userId);
    request.password = QString::fromUtf8(c.password);
    // The whole string is compared, so keyword order, casing and a trailing semicolon all matter;
    // the repeated OPTION case, for one, keeps its final ';'.
    EXPECT_EQ(OdbcConnectionString::translate(request).toStdString(), c.expected);
}

const TranslationCase translationCases[] = {
    {"UnsetProviderPassesDsnUnchanged", "", "DSN=Payroll;Extra=1", "", "", "DSN=Payroll;Extra=1"},
    {"EmptyDsnIsTheDefaultDataSource", "", "DSN=", "", "", "DSN=Default"},
    {"MsdasqlWithVersionIsTheBridge", "MSDASQL.1", "DRIVER={SQLite3};Database=/tmp/a.db", "", "",
     "DRIVER={SQLite3};Database=/tmp/a.db"},
    {"ProviderKeywordInsideTheStringIsDropped", "", "Provider=MSDASQL;DSN=x", "", "", "DSN=x"},
    {"RepeatedOptionsAreOredIntoOneWithoutTheNoSchemaFlag", "",
     "Driver={MySQL ODBC 3.51 Driver};SERVER=db;USER=root;PASSWORD=;DATABASE=d;OPTION=64;OPTION=3;OPTION=1024;", "", "",
     "Driver={MySQL ODBC 3.51 Driver};SERVER=db;USER=root;PASSWORD=;DATABASE=d;OPTION=1027;"},
    {"BracedPasswordWithSemicolonStaysOneValue", "", "DSN=x;PWD={a;Provider=b};OPTION=2", "", "",
     "DSN=x;PWD={a;Provider=b};OPTION=2"},
    {"OpenLoginIsAddedBraced", "", "DSN=x", "u;1", "p{w}", "DSN=x;UID={u;1};PWD={p{w}}}"},
    {"SqlLoginToFreeTds", "SQLOLEDB",
     "Persist Security Info=false;User ID=DWEXADO;Password=pw;Initial Catalog=Stage;Data Source=SRV1;Network "
     "Library=dbmssocn",
     "", "", "DRIVER=FreeTDS;SERVER=SRV1;DATABASE=Stage;UID=DWEXADO;PWD=pw;ClientCharset=UTF-8"},
    {"IntegratedSecurityToTrustedConnection", "SQLOLEDB",
     "Persist Security Info=false;Integrated Security=sspi;Initial Catalog=Stage;Data Source=SRV1;Network "
     "Library=dbmssocn",
     "", "", "DRIVER=FreeTDS;SERVER=SRV1;DATABASE=Stage;Trusted_Connection=Yes;ClientCharset=UTF-8"},
    {"NativeClientWithInstanceAndBracedPassword", "SQLNCLI",
     "Server=SRV1\\SQLEXPRESS;Database=Stage;PersistSensitive=no;Trusted_Connection=no;UID=DWEXADO;PWD={x;y};Network "
     "Library=dbmssocn",
     "", "", "DRIVER=FreeTDS;SERVER=SRV1\\SQLEXPRESS;DATABASE=Stage;UID=DWEXADO;PWD={x;y};ClientCharset=UTF-8"},
    {"HostCommaPortNamesThePort", "SQLOLEDB.1", "Data Source=tcp:127.0.0.1,1433;User ID=u;Password=", "", "",
     "DRIVER=FreeTDS;SERVER=127.0.0.1;PORT=1433;UID=u;PWD=;ClientCharset=UTF-8"},
    {"JetFileToMdbTools", "Microsoft.Jet.OLEDB.4.0", "Data Source=C:\\data\\stage.mdb;Persist Security Info=False", "",
     "", "DRIVER=MDBTools;DBQ=C:/data/stage.mdb"},
    {"JetPathToMdbTools", "Microsoft.Jet.OLEDB.4.0", "Data Source=/srv/data/stage.mdb;Persist Security Info=False", "",
     "", "DRIVER=MDBTools;DBQ=/srv/data/stage.mdb"},
};

// Each instance is named after its case, so the names must stay unique and made only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Providers, TranslationTest, testing::ValuesIn(translationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A provider that none of the table's rules covers is not passed through bare: translate must
// raise, and the number raised must be ProviderNotFound.
TEST(OdbcConnectionStringTest, UnknownProviderIsRefused)
{
    ConnectionRequest request;
    request.provider = QStringLiteral("Some.Other.Provider");
    request.connectionString = QStringLiteral("Data Source=x");
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { OdbcConnectionString::translate(request); }),
              adodb::errors::ProviderNotFound);
}

// A plain value stays bare and an empty one stays empty; a value holding ';', a leading '{', a '}'
// or edge spaces is braced, and each '}' inside is doubled, so "x};DSN=y" cannot close early and
// add a DSN keyword.
TEST(OdbcConnectionStringTest, QuotingKeepsEveryValueOneValue)
{
    EXPECT_EQ(OdbcConnectionString::quote(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(OdbcConnectionString::quote(QString()), QString());
    EXPECT_EQ(OdbcConnectionString::quote(QStringLiteral("a;PWD=b")), QStringLiteral("{a;PWD=b}"));
    EXPECT_EQ(OdbcConnectionString::quote(QStringLiteral("{x")), QStringLiteral("{{x}"));
    EXPECT_EQ(OdbcConnectionString::quote(QStringLiteral("x};DSN=y")), QStringLiteral("{x}};DSN=y}"));
    EXPECT_EQ(OdbcConnectionString::quote(QStringLiteral(" pad ")), QStringLiteral("{ pad }"));
}

}  // namespace
