/*
 * Runs the shared RecordsetSuite against two ODBC backends: a SQLite ODBC data source and a
 * database on a shared MariaDB test server. Both are opened through Connection's ODBC bridge with
 * no provider set. Each backend registers the ODBC provider when it is constructed. OpenFresh
 * connects and then drops and recreates the suite's tables, while OpenAgain only reconnects.
 * columnType turns the suite's column kinds into SQL that both servers accept, with the logical
 * and memo types supplied per backend.
 */
#include "platform/adodb/odbc/OdbcConnectionString.h"
#include "platform/adodb/odbc/OdbcProvider.h"
#include "tests/platform/adodb/recordset/RecordsetSuite.h"
#include "tests/support/mariadb/MariaDbTestServer.h"
#include "tests/support/odbc/TemporaryDsn.h"

namespace adodb::suite {

namespace {

// The column types of the suite's tables in the SQL both servers here read.
QString columnType(const ColumnSpec& c, const QString& logical, const QString& memo)
{
    // Logical and Memo differ per server, so the caller passes them in. A Numeric of size 8 and
    // scale 2 becomes DECIMAL(8,2).
    switch (c.kind) {
    case ColumnSpec::Kind::Char: return QStringLiteral("CHAR(%1)").arg(c.size);
    case ColumnSpec::Kind::Numeric: return QStringLiteral("DECIMAL(%1,%2)").arg(c.size).arg(c.scale);
    case ColumnSpec::Kind::Integer: return QStringLiteral("INTEGER");
    case ColumnSpec::Kind::Date: return QStringLiteral("DATE");
    case ColumnSpec::Kind::Logical: return logical;
    case ColumnSpec::Kind::Memo: return memo;
    }
    // Reached for any kind not handled above, which yields an empty type.
    return {};
}

void createTables(const ConnectionPtr& cn, const std::vector<TableSpec>& tables, const QString& logical,
                  const QString& memo)
{
    for (const TableSpec& t : tables) {
        QStringList columns;
        for (const ColumnSpec& c : t.columns)
            columns << c.name + u' ' + columnType(c, logical, memo);
        // Key columns are joined with a bare comma: {"a","b"} gives PRIMARY KEY (a,b).
        if (!t.primaryKey.isEmpty())
            columns << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(u','));
        // Dropping first makes OpenFresh repeatable on a database that still holds the tables from
        // an earlier use.
        cn->Execute(QStringLiteral("DROP TABLE IF EXISTS ") + t.name, nullptr, 128);
        cn->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, columns.join(QStringLiteral(", "))), nullptr, 128);
    }
}

ConnectionPtr openBridge(const QString& connectionString)
{
    auto cn = std::make_shared<Connection>();
    // 15 is also the default ConnectionTimeout that ConnectionTest checks.
    cn->SetConnectionTimeout(15);
    cn->SetConnectionString(connectionString);
    cn->Open();
    return cn;
}

// A data source of the SQLite ODBC driver, through the ODBC bridge (no provider set).
class SqliteOdbcBackend : public RecordsetBackend {
public:
    // The provider is registered before any Open. Without it the bridge raises ProviderNotFound,
    // as ConnectionTest shows.
    SqliteOdbcBackend() { RegisterOdbcProvider(); }

    ConnectionPtr OpenFresh(const std::vector<TableSpec>& tables) override
    {
        auto cn = OpenAgain();
        // BIT stands for the logical kind and TEXT for memo on this driver.
        createTables(cn, tables, QStringLiteral("BIT"), QStringLiteral("TEXT"));
        return cn;
    }
    ConnectionPtr OpenAgain() override { return openBridge(QStringLiteral("DSN=") + m_dsn.name()); }

private:
    testsupport::TemporaryDsn m_dsn;
};

// The password contains a semicolon and braces, so OpenAgain must quote it or the
// connection-string parser would split it.
const QString suitePassword = QStringLiteral("su;i{t}e");

testsupport::MariaDbTestServer& suiteServer()
{
    // The server is shared, with root, this password and a database named suite. Whether it
    // actually started is checked in OpenFresh.
    return testsupport::MariaDbTestServer::shared({QStringLiteral("root"), suitePassword}, QStringLiteral("suite"));
}

// A database on the private MariaDB server, through the MySQL driver name and options the
// MySQL engine writes.
class MariaDbBackend : public RecordsetBackend {
public:
    MariaDbBackend() { RegisterOdbcProvider(); }

    ConnectionPtr OpenFresh(const std::vector<TableSpec>& tables) override
    {
        const auto& server = suiteServer();
        // A server that failed to start becomes an exception carrying its error text, so suite
        // setup fails with the reason rather than with a connection error.
        if (!server.isRunning())
            throw std::runtime_error(server.error().toStdString());
        auto cn = OpenAgain();
        createTables(cn, tables, QStringLiteral("TINYINT(1)"), QStringLiteral("TEXT"));
        return cn;
    }
    ConnectionPtr OpenAgain() override
    {
        // The password goes through OdbcConnectionString::quote so its delimiters survive parsing.
        // The OPTION pairs are passed as written.
        return openBridge(QStringLiteral("Driver={MySQL ODBC 3.51 Driver};SERVER=127.0.0.1;PORT=%1;USER=root;PASSWORD=%2;"
                                         "DATABASE=suite;OPTION=64;OPTION=3;OPTION=1024;")
                              .arg(suiteServer().port())
                              .arg(odbc::OdbcConnectionString::quote(suitePassword)));
    }
};

}  // namespace

// Each BackendParam pairs a name, which BackendParam::Name uses for the test names, with a factory
// that builds a new backend object.
INSTANTIATE_TEST_SUITE_P(Odbc, RecordsetSuite,
                         ::testing::Values(BackendParam{"SqliteOdbc", [] { return std::make_shared<SqliteOdbcBackend>(); }},
                                           BackendParam{"MariaDb", [] { return std::make_shared<MariaDbBackend>(); }}),
                         BackendParam::Name);

}  // namespace adodb::suite
