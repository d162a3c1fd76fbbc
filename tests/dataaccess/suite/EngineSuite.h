#pragma once

// What every data-access engine must do, written once and run on each of the seven engines over
// a database it reaches here. An engine's row names its class and dialect, makes the database it
// runs against, and states what that road cannot do as flags; a case a flag rules out is skipped
// with the reason.
//
// A recorder (the fake provider with the real one behind it) sits in front of each database, so
// that every engine shows the statements it sent and the opens it made, and failures can be
// injected at the provider.

#include "dataaccess/IcDataAccess.h"
#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/dataaccess/DataAccessTestSupport.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace dwexado::suite {

// The column types and values of the suite's tables in one database's SQL.
struct Dialect {
    QString text;  // with %1 for the width
    QString integer;
    QString logical;
    QString date;
    QString primaryKey;  // after the key column's type; empty where the database keeps none
    QString trueValue;
    QString falseValue;
    std::function<QString(const QDate&)> dateValue;
};

// One database of the suite, made fresh for each case.
class EngineDatabase {
public:
    virtual ~EngineDatabase() = default;
    // The data source and catalog the engine's members are called with.
    virtual QString DataSource() const = 0;
    virtual QString Catalog() const { return {}; }
    // A data source and catalog that reach no database, and a part of the driver's own words
    // for it (empty where they vary).
    struct Unreached {
        QString source;
        QString catalog;
        QString says;
    };
    virtual Unreached Unreachable() = 0;
    // The registry's slot the engine's connections go through, and the real provider there.
    virtual adodb::ProviderRegistry::Backend Slot() const { return adodb::ProviderRegistry::Backend::Odbc; }
    virtual std::shared_ptr<adodb::Provider> RealProvider() = 0;
    virtual Dialect Types() const = 0;
    // Drops the suite's tables where the database outlives one case.
    virtual void Clear() {}
    // Only where the data source is a path: a new, empty database below folder.
    virtual QString MakeSourceIn(const QString& /*folder*/) { return {}; }
};

// What a road to a database cannot do, and how its engine differs in what it raises.
struct EngineLimits {
    bool writes = true;              // batch updates and deletes
    bool dateKeys = false;           // a date key in the engine's form is read by the database
    bool pathDataSource = false;     // the data source is a file path
    bool passwordLogin = false;      // logs in with the password the login settings give
    bool statementsTakeNul = true;   // a statement's text may hold a NUL
    bool readsNulWhole = true;       // a value holding a NUL comes back whole
    int openAttempts = 1;            // tries of an open that fails with E_FAIL
    QString openFailureTail;         // added to the description of a failed open
    bool dropsDriverPrefix = false;  // removes the FoxPro driver's prefix from descriptions
};

// A key value the engine refuses before sending any statement.
struct RefusedKey {
    const char* member;  // "DeleteRecord", "SelectRecord" or "RecordExists"
    adodb::DataTypeEnum type;
    const char* value;
};

// How the engine writes typed keys: %1 stands for the value as passed.
struct KeyForms {
    QString integer;
    QString logicalTrue;
    QString date;
    std::vector<RefusedKey> refused;
};

struct EngineRow {
    std::string name;
    QString engineClass;
    QString builderClass;
    std::function<std::unique_ptr<EngineDatabase>()> database;
    EngineLimits limits;
    KeyForms keys;
    static std::string Name(const ::testing::TestParamInfo<EngineRow>& info) { return info.param.name; }
};

inline void PrintTo(const EngineRow& row, std::ostream* os)
{
    *os << row.name;
}

class EngineSuite : public ::testing::TestWithParam<EngineRow> {
protected:
    void SetUp() override;
    void TearDown() override;

    const EngineLimits& Limits() const { return GetParam().limits; }
    const KeyForms& Keys() const { return GetParam().keys; }
    QString Source() const { return m_database->DataSource(); }
    QString Catalog() const { return m_database->Catalog(); }
    // "<class>.IcDataAccess_<member>"
    QString Member(const char* name) const;
    QStringList Sent() const { return m_recorder->StatementTexts(); }
    // The statements that wrote.
    QStringList Writes() const;
    // Runs statements on a connection of the engine's own.
    void Run(const QStringList& statements);
    // The code_id column of codes as it is stored, in key order.
    QStringList CodesOnDisk();

    // Logins come from the environment here, never from a settings file of the build.
    test::ScopedEnv m_noSettings{"IDWEXADO_SETTINGS", QStringLiteral("/nonexistent/IDwexADO.ini")};
    std::unique_ptr<EngineDatabase> m_database;
    std::shared_ptr<adodb::testing::FakeProvider> m_recorder;
    std::unique_ptr<adodb::testing::ScopedProvider> m_scoped;
    std::shared_ptr<IcDataAccess> e;
};

// The values of one field of every row, texts trimmed.
QStringList Column(const RecordsetPtr& rs, const QString& field);

}  // namespace dwexado::suite
