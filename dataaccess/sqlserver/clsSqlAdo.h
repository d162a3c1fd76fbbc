#pragma once

#include "dataaccess/server/ServerBatchEngine.h"

namespace dwexado {

// SQL Server through SQLOLEDB or SQL Server Native Client. A marker in the data source
// ("_NCLI", "_NCLIX", "_SQLL", any letter case) chooses provider and login; the initial
// catalog names the database. One attempt to open; descriptions pass unchanged.
class clsSqlAdo : public ServerBatchEngine {
public:
    struct OpenPlan {
        QString provider;
        QString connectionString;
    };
    // Provider and connection string for a data source and catalog, with the login settings.
    static OpenPlan openPlan(const QString& strDataSource, const QString& strInitialCatalog);

protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    KeyDialect keyDialect() const override { return KeyDialect::Server; }
};

}  // namespace dwexado
