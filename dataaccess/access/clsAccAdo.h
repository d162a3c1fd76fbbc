#pragma once

#include "dataaccess/common/AdoEngine.h"

namespace dwexado {

// Access database files through the Jet provider (opened by the MDB Tools driver): a data
// source holding ':' (a drive-letter path) or '/', or naming an existing file; anything else
// as an ODBC data source name. One attempt to open; descriptions unchanged; key values by
// the Access literal forms (bare numbers, #dates#, 1/0, quoted text).
class clsAccAdo : public AdoEngine {
protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    KeyDialect keyDialect() const override { return KeyDialect::Access; }
};

}  // namespace dwexado
