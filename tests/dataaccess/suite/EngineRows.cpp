// The seven engines of the suite: the database each is run against here, and its limits.
//
// | row       | engine      | database                                   |
// | Vfp       | clsVfpAdo   | embedded FoxPro container                  |
// | Vfp7      | clsVfp7Ado  | embedded FoxPro container                  |
// | F26       | clsF26Ado   | embedded FoxPro free-table folder          |
// | SqlServer | clsSqlAdo   | SQLite ODBC data source standing in for it |
// | MySql     | clsMySqlAdo | private MariaDB server                     |
// | Ifx       | clsIfxAdo   | SQLite ODBC data source                    |
// | Access    | clsAccAdo   | SQLite ODBC data source, by name           |
//
// The Access engine reads Access files through the MDB Tools driver, which writes nothing; no
// Access file can be made here, so its row reaches a data source by name, which it reads and
// writes. A row of an Access file would clear `writes`.
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/adodb/odbc/OdbcProvider.h"
#include "tests/dataaccess/suite/EngineSuite.h"
#include "tests/support/mariadb/MariaDbTestServer.h"
#include "tests/support/net/TestSocket.h"
#include "tests/support/odbc/TemporaryDsn.h"

#include <QTemporaryDir>
#include <stdexcept>

namespace dwexado::suite {

namespace {

using Type = adodb::DataTypeEnum;

QString isoDate(const QDate& date)
{
    return date.toString(u"''yyyy-MM-dd''");
}

// A container, or a free-table folder, of the embedded FoxPro database.
class FoxProFiles : public EngineDatabase {
public:
    explicit FoxProFiles(bool freeTables) : m_freeTables(freeTables) { m_source = MakeSourceIn(m_dir.path()); }

    QString DataSource() const override { return m_source; }
    Unreached Unreachable() override
    {
        if (m_freeTables)
            return {m_dir.filePath("none/free"), QString(), QStringLiteral("is no folder of free tables.")};
        return {m_dir.filePath("none/link.dbc"), QString(), QStringLiteral("does not exist.")};
    }
    adodb::ProviderRegistry::Backend Slot() const override { return adodb::ProviderRegistry::Backend::FoxPro; }
    std::shared_ptr<adodb::Provider> RealProvider() override { return std::make_shared<adodb::FoxProProvider>(); }
    Dialect Types() const override
    {
        // Free tables keep no primary key.
        return {"C(%1)",
                "I",
                "L",
                "D",
                m_freeTables ? QString() : QStringLiteral(" NOT NULL PRIMARY KEY"),
                ".T.",
                ".F.",
                [](const QDate& date) { return date.toString(u"'CTOD('''MM/dd/yyyy''')'"); }};
    }
    QString MakeSourceIn(const QString& folder) override
    {
        const QString source = folder + (m_freeTables ? "/free" : "/link.dbc");
        if (m_freeTables)
            adodb::FoxProDatabase::CreateFreeTableFolder(source);
        else
            adodb::FoxProDatabase::CreateContainer(source);
        return source;
    }

private:
    QTemporaryDir m_dir;
    bool m_freeTables;
    QString m_source;
};

// A fresh database file of the SQLite ODBC driver, reached by its data source name.
class OdbcDataSource : public EngineDatabase {
public:
    QString DataSource() const override { return m_dsn.name(); }
    Unreached Unreachable() override
    {
        return {QString(), QStringLiteral("any"),
                QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver specified")};
    }
    std::shared_ptr<adodb::Provider> RealProvider() override { return std::make_shared<adodb::odbc::OdbcProvider>(); }
    Dialect Types() const override
    {
        return {"VARCHAR(%1)", "INTEGER", "BIT", "DATE", " PRIMARY KEY", "1", "0", isoDate};
    }

protected:
    testsupport::TemporaryDsn m_dsn;
};

// The Access engine by a data source name; its unreachable database is a file, which goes to
// the Access driver.
class AccessDataSource : public OdbcDataSource {
public:
    Unreached Unreachable() override { return {QStringLiteral("C:\\nowhere\\stage.mdb"), QString(), QString()}; }
};

// No SQL Server runs here: the connections of the server named STANDIN go to a SQLite data
// source instead, every other connection on to the ODBC backend as the engine made it.
class StandInServer : public adodb::Provider {
public:
    StandInServer(QString dsn) : m_dsn(std::move(dsn)) {}
    std::unique_ptr<adodb::ProviderSession> Open(const adodb::ConnectionRequest& request) override
    {
        adodb::ConnectionRequest sent = request;
        if (request.connectionString.contains(QLatin1String("Data Source=STANDIN;"))) {
            sent.provider.clear();
            sent.connectionString = QStringLiteral("DSN=") + m_dsn;
        }
        return m_odbc.Open(sent);
    }

private:
    adodb::odbc::OdbcProvider m_odbc;
    QString m_dsn;
};

class SqlServerStandIn : public OdbcDataSource {
public:
    QString DataSource() const override { return QStringLiteral("standin"); }
    QString Catalog() const override { return QStringLiteral("stage"); }
    // A server port that refuses every connection, reached through the real driver.
    Unreached Unreachable() override
    {
        return {QStringLiteral("127.0.0.1,%1_sqll").arg(m_closed.port()), QStringLiteral("stage"),
                QStringLiteral("[FreeTDS][SQL Server]Unable to connect")};
    }
    std::shared_ptr<adodb::Provider> RealProvider() override { return std::make_shared<StandInServer>(m_dsn.name()); }

private:
    testsupport::TestSocket m_closed = testsupport::TestSocket::closedLoopback();
};

const QString kMySqlPassword = QStringLiteral("s;e{c}r=et");

// The test program's private MariaDB server, logged into with the password of the settings.
class MariaDbServer : public EngineDatabase {
public:
    MariaDbServer()
        : m_server(
            testsupport::MariaDbTestServer::shared({QStringLiteral("root"), kMySqlPassword}, QStringLiteral("stage")))
    {
    }
    QString DataSource() const override { return QStringLiteral("127.0.0.1;PORT=%1").arg(m_server.port()); }
    QString Catalog() const override { return QStringLiteral("stage"); }
    Unreached Unreachable() override
    {
        return {DataSource(), QStringLiteral("nosuchdb"), QStringLiteral("Unknown database 'nosuchdb'")};
    }
    std::shared_ptr<adodb::Provider> RealProvider() override { return std::make_shared<adodb::odbc::OdbcProvider>(); }
    Dialect Types() const override
    {
        return {"VARCHAR(%1)", "INTEGER", "TINYINT(1)", "DATE", " PRIMARY KEY", "1", "0", isoDate};
    }
    void Clear() override
    {
        if (!m_server.isRunning())
            throw std::runtime_error(m_server.error().toStdString());
        m_server.runSql(QStringLiteral("DROP TABLE IF EXISTS stage.codes, stage.hostile, stage.canary;"));
    }

private:
    test::ScopedEnv m_password{"IDWEXADO_MYSQL_PASSWORD", kMySqlPassword};
    testsupport::MariaDbTestServer& m_server;
};

template <class Database, class... Args>
std::function<std::unique_ptr<EngineDatabase>()> make(Args... args)
{
    return [=] { return std::make_unique<Database>(args...); };
}

EngineLimits foxPro(int openAttempts, const QString& openFailureTail)
{
    EngineLimits limits;
    limits.dateKeys = true;
    limits.pathDataSource = true;
    // The embedded provider refuses a statement text holding a NUL before running any of it.
    limits.statementsTakeNul = false;
    limits.openAttempts = openAttempts;
    limits.openFailureTail = openFailureTail;
    limits.dropsDriverPrefix = true;
    return limits;
}

// The SQLite ODBC driver reads a statement text as ending at a NUL, inside the literal, and
// refuses it; it keeps a stored value holding a NUL whole, but tells its length only up to the
// NUL when it is read back.
EngineLimits sqlite()
{
    EngineLimits limits;
    limits.statementsTakeNul = false;
    limits.readsNulWhole = false;
    return limits;
}

EngineLimits mySql()
{
    EngineLimits limits;
    limits.passwordLogin = true;
    return limits;
}

const KeyForms kFoxProKeys{"VAL('%1')",
                           ".T.",
                           "CTOD('%1')",
                           {{"DeleteRecord", Type::Boolean, ".T."},
                            {"DeleteRecord", Type::Numeric, "1"},
                            {"SelectRecord", Type::Currency, "1"},
                            {"RecordExists", Type::Date, "1"}}};
const KeyForms kServerKeys{"'%1'", "1", "'%1'", {}};
const KeyForms kAccessKeys{"%1",
                           "1",
                           "#%1#",
                           {{"DeleteRecord", Type::Integer, "1 OR 1=1"},
                            {"SelectRecord", Type::DBDate, "1/1/2005# OR 1=1 OR #1/1/2005"},
                            {"RecordExists", Type::Numeric, "5;"}}};

const QString kOpenTail = QStringLiteral(" Open Dwex Data Connection");

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Engines, EngineSuite,
    ::testing::Values(
        EngineRow{"Vfp", "clsVfpAdo", "clsVfpStr", make<FoxProFiles>(false), foxPro(5, kOpenTail), kFoxProKeys},
        EngineRow{"Vfp7", "clsVfp7Ado", "clsVfpStr", make<FoxProFiles>(false), foxPro(5, kOpenTail), kFoxProKeys},
        EngineRow{"F26", "clsF26Ado", "clsF26Str", make<FoxProFiles>(true), foxPro(1, {}), kFoxProKeys},
        EngineRow{"SqlServer", "clsSqlAdo", "clsSqlStr", make<SqlServerStandIn>(), sqlite(), kServerKeys},
        EngineRow{"MySql", "clsMySqlAdo", "clsMySqlStr", make<MariaDbServer>(), mySql(), kServerKeys},
        EngineRow{"Ifx", "clsIfxAdo", "clsIfxStr", make<OdbcDataSource>(), sqlite(), kServerKeys},
        EngineRow{"Access", "clsAccAdo", "clsAccStr", make<AccessDataSource>(), sqlite(), kAccessKeys}),
    EngineRow::Name);

}  // namespace dwexado::suite
