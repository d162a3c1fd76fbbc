#pragma once

#include "dataaccess/common/AdoEngine.h"

namespace dwexado {

// Any database behind an ODBC data source name: "DSN=" and the name, through the platform's
// ODBC bridge. The initial catalog is not used. One attempt to open; descriptions unchanged.
class clsIfxAdo : public AdoEngine {
protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    KeyDialect keyDialect() const override { return KeyDialect::Server; }
};

}  // namespace dwexado
