#pragma once

#include "dataaccess/common/AdoEngine.h"

namespace dwexado {

// Access database files through the Jet provider (a data source holding ':'), anything else
// as an ODBC data source name. One attempt to open; descriptions unchanged; key values by
// the Access literal forms (bare numbers, #dates#, 1/0, quoted text).
class clsAccAdo : public AdoEngine {
public:
    static QString classId() { return QStringLiteral("{229F6EBD-39A2-44C3-B3C3-BB8BAA6E49CF}"); }

protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    KeyDialect keyDialect() const override { return KeyDialect::Access; }
};

}  // namespace dwexado
