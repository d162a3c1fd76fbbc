// The hostile values through the data-access engines and their SQL builders on real databases:
// the embedded FoxPro database, a data source of the SQLite ODBC driver for the ODBC data source
// engine, and a private MariaDB server for the MySQL dialect. Each value
// is written as an editor writes it (a record set, its values bound), then found by key, by a
// built condition, by a built statement, in a built list and by a record-set filter, and
// deleted by key: every time exactly its own row, and nothing else in the database changes.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "tests/dataaccess/DataAccessTestSupport.h"
#include "tests/dataaccess/server/ServerEngineTestSupport.h"
#include "tests/support/HostileValues.h"
#include "tests/support/mariadb/MariaDbTestServer.h"
#include "tests/support/odbc/TemporaryDsn.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace dwexado {
namespace {

using testsupport::HostileValues;

const QString kPassword = QStringLiteral("h0st;le'pw");

struct Backend {
    const char* name;
    const char* engineClass;
    const char* builderClass;
    // The embedded provider refuses a statement text holding a NUL before running any of it;
    // the SQLite ODBC driver reads the text as ending there, inside the literal, and refuses it
    // too.
    bool refusesNulInStatements;
    // The SQLite ODBC driver keeps a value holding a NUL whole, but tells its length only up to
    // the NUL when it is read back: such a value cannot be compared after reading.
    bool readsNulWhole;
};

void PrintTo(const Backend& backend, std::ostream* out)
{
    *out << backend.name;
}

QString Key(std::size_t i)
{
    return QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
}

bool HoldsNul(const QString& value)
{
    return value.contains(QChar(u'\0'));
}

// The keys of a set's rows, in its order.
QStringList Keys(const RecordsetPtr& rows)
{
    QStringList keys;
    if (rows->IsBOF() && rows->IsEOF())
        return keys;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        keys << rows->Fields().Item(QStringLiteral("k")).Value().toString().trimmed();
    return keys;
}

class HostileValueTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        data = test::engine(QLatin1String(GetParam().engineClass));
        builder = test::create<IcStrBuild>(QLatin1String(GetParam().builderClass));
        if (QLatin1String(GetParam().name) == QLatin1String("foxpro")) {
            ASSERT_TRUE(folder.isValid());
            source = folder.filePath(QStringLiteral("stage.dbc"));
            adodb::FoxProDatabase::CreateContainer(source);
            const ConnectionPtr cn = data->OpenConnection(source, catalog);
            for (const char* sql : {"CREATE TABLE hostile (k C(3) NOT NULL PRIMARY KEY, v C(30))",
                                    "CREATE TABLE canary (k C(3))", "INSERT INTO canary VALUES ('C1')"})
                cn->Execute(QString::fromLatin1(sql), nullptr, 128);
            data->CloseConnection(cn);
        } else if (QLatin1String(GetParam().name) == QLatin1String("odbc")) {
            dsn.emplace();
            dsn->runSql(QStringLiteral("CREATE TABLE hostile (k VARCHAR(3) PRIMARY KEY, v VARCHAR(30));"
                                       "CREATE TABLE canary (k VARCHAR(3)); INSERT INTO canary VALUES ('C1');"));
            source = dsn->name();
        } else {
            server =
                &testsupport::MariaDbTestServer::shared({QStringLiteral("root"), kPassword}, QStringLiteral("stage"));
            ASSERT_TRUE(server->isRunning()) << server->error().toStdString();
            server->runSql(QStringLiteral("DROP TABLE IF EXISTS stage.hostile, stage.canary;"
                                          "CREATE TABLE stage.hostile (k VARCHAR(3) PRIMARY KEY, v VARCHAR(30));"
                                          "CREATE TABLE stage.canary (k VARCHAR(3));"
                                          "INSERT INTO stage.canary VALUES ('C1');"));
            source = QStringLiteral("127.0.0.1;PORT=%1").arg(server->port());
            catalog = QStringLiteral("stage");
        }
        WriteValues();
    }

    // One row a value, as an editor adds rows: through an updatable set, the values bound.
    void WriteValues()
    {
        const RecordsetPtr rows =
            data->SelectRecord(source, catalog, QStringLiteral("hostile"), QStringLiteral("*"), QStringLiteral("k"),
                               QStringLiteral("zz"), QStringLiteral("="), adodb::DataTypeEnum::Char, false);
        for (std::size_t i = 0; i < HostileValues().size(); ++i) {
            rows->AddNew();
            rows->Fields().Item(QStringLiteral("k")).SetValue(Key(i));
            rows->Fields().Item(QStringLiteral("v")).SetValue(HostileValues()[i].value);
            rows->Update();
        }
        ASSERT_TRUE(data->UpdateRecordSet(source, catalog, rows));
    }

    RecordsetPtr AllRows() const
    {
        return data->AllTableRecords(source, catalog, QStringLiteral("hostile"), QStringLiteral("*"), true, true,
                                     QStringLiteral("k"));
    }

    // Whether a value can travel inside a statement's text to this backend.
    bool InStatements(const QString& value) const { return !(GetParam().refusesNulInStatements && HoldsNul(value)); }
    // Whether a value comes back whole from this backend.
    bool ReadsWhole(const QString& value) const { return GetParam().readsNulWhole || !HoldsNul(value); }

    // The keys a statement built around a value finds; a statement the backend refuses finds
    // nothing, and its refusal must be the one expected for a NUL.
    QStringList Found(const QString& value, const std::function<RecordsetPtr()>& read) const
    {
        try {
            return Keys(read());
        } catch (const com::ComError& error) {
            EXPECT_FALSE(InStatements(value)) << error.description().toStdString();
            return {QStringLiteral("<refused>")};
        }
    }

    QStringList Canary() const
    {
        return Keys(data->AllTableRecords(source, catalog, QStringLiteral("canary"), QStringLiteral("k"), true, false,
                                          QString(), QStringLiteral("ASC"), false));
    }

    servertest::ScopedEnv passwordSetting{"IDWEXADO_MYSQL_PASSWORD", kPassword};
    servertest::ScopedEnv noFile{"IDWEXADO_SETTINGS", QStringLiteral("/nonexistent/IDwexADO.ini")};
    QTemporaryDir folder;
    std::optional<testsupport::TemporaryDsn> dsn;
    testsupport::MariaDbTestServer* server = nullptr;
    std::shared_ptr<IcDataAccess> data;
    std::shared_ptr<IcStrBuild> builder;
    QString source;
    QString catalog;
};

TEST_P(HostileValueTest, EveryValueIsStoredFoundAndDeletedAsData)
{
    // Stored whole: read back, every value is itself, the NUL and what follows it included.
    const RecordsetPtr all = AllRows();
    ASSERT_EQ(Keys(all).size(), HostileValues().size());
    std::size_t row = 0;
    for (all->MoveFirst(); !all->IsEOF(); all->MoveNext(), ++row) {
        QString stored = all->Fields().Item(QStringLiteral("v")).Value().toString();
        while (stored.endsWith(u' '))
            stored.chop(1);  // the padding of a FoxPro C(30)
        if (ReadsWhole(HostileValues()[row].value)) {
            EXPECT_EQ(stored.toStdString(), HostileValues()[row].value.toStdString()) << HostileValues()[row].name;
        }
    }

    const QString table = QStringLiteral("hostile");
    const QString v = QStringLiteral("v");
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        const QString& value = HostileValues()[i].value;
        SCOPED_TRACE(HostileValues()[i].name);
        const QStringList itself = InStatements(value) ? QStringList{Key(i)} : QStringList{"<refused>"};
        EXPECT_EQ(
            Found(value, [&] { return data->SelectRecord(source, catalog, table, QStringLiteral("k"), v, value); }),
            itself);
        EXPECT_EQ(Found(value,
                        [&] {
                            return data->SelectRecordWhere(source, catalog, table, QStringLiteral("k"),
                                                           builder->BuildSqlFieldAndValue(QString(), v, value), true,
                                                           false, QString(), QStringLiteral("ASC"), false);
                        }),
                  itself);
        EXPECT_EQ(Found(value,
                        [&] {
                            return data->CustomSqlRs(
                                source, catalog, builder->SqlSelectRecord(table, QStringLiteral("k"), v, value), true);
                        }),
                  itself);
        if (InStatements(value)) {
            EXPECT_TRUE(data->RecordExists(source, catalog, table, QStringLiteral("k"), v, value));
        }
        // The record-set filter is read in memory, never handed to SQL: every value read whole
        // is found.
        const RecordsetPtr filtered = AllRows();
        filtered->SetFilter(adodb::FilterCriteria::Equals(v, sys::Variant(value)));
        EXPECT_EQ(Keys(filtered), ReadsWhole(value) ? QStringList{Key(i)} : QStringList());
    }

    // A list built from every value that can travel in a statement finds exactly their rows.
    const RecordsetPtr listed = std::make_shared<adodb::Recordset>();
    listed->Fields().Append(v, adodb::DataTypeEnum::VarChar, 30);
    listed->Open();
    QStringList inList;
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        if (!InStatements(HostileValues()[i].value))
            continue;
        listed->AddNew();
        listed->Fields().Item(v).SetValue(HostileValues()[i].value);
        listed->Update();
        inList << Key(i);
    }
    const QString condition = QStringLiteral("v IN (") + builder->BuildSqlFieldValuesFromRs(listed, v) + u')';
    EXPECT_EQ(Keys(data->SelectRecordWhere(source, catalog, table, QStringLiteral("k"), condition, true, true,
                                           QStringLiteral("k"), QStringLiteral("ASC"), false)),
              inList);

    // Deleted by key, one at a time: each delete takes its own row and no other.
    QStringList left = Keys(AllRows());
    for (std::size_t i = 0; i < HostileValues().size(); ++i) {
        const QString& value = HostileValues()[i].value;
        SCOPED_TRACE(HostileValues()[i].name);
        if (!InStatements(value)) {
            EXPECT_ANY_THROW(data->DeleteRecord(source, catalog, table, v, value));
        } else {
            EXPECT_TRUE(data->DeleteRecord(source, catalog, table, v, value));
            left.removeOne(Key(i));
        }
        EXPECT_EQ(Keys(AllRows()), left);
    }
    EXPECT_EQ(Canary(), QStringList{"C1"});
}

INSTANTIATE_TEST_SUITE_P(OnRealDatabases, HostileValueTest,
                         ::testing::Values(Backend{"foxpro", "clsVfpAdo", "clsVfpStr", true, true},
                                           Backend{"odbc", "clsIfxAdo", "clsIfxStr", true, false},
                                           Backend{"mysql", "clsMySqlAdo", "clsMySqlStr", false, true}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dwexado
