#pragma once

#include "dataaccess/server/ServerBatchEngine.h"

namespace dwexado {

// MySQL through the MySQL ODBC driver: the server as data source, the database as initial
// catalog, the login from the library's settings. One attempt to open; descriptions pass
// unchanged; key values quoted with quotes and backslashes doubled.
class clsMySqlAdo : public ServerBatchEngine {
public:
    // The connection string for a server and database, with the login settings.
    static QString connectionString(const QString& strDataSource, const QString& strInitialCatalog);

protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    KeyDialect keyDialect() const override { return KeyDialect::MySql; }
};

}  // namespace dwexado
