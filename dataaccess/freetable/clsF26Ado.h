#pragma once

#include "dataaccess/vfp/clsVfpAdo.h"

namespace dwexado {

// A folder of free FoxPro tables over the FoxPro ODBC driver: always "SourceType=DBF", one
// attempt to open, and nothing added to the description of a failed open.
class clsF26Ado : public clsVfpAdo {
protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    int openStepAttempts() const override { return 1; }
    QString openFailureDescription(const QString& description) const override { return description; }
};

}  // namespace dwexado
