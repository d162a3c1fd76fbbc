#pragma once

#include "dataaccess/vfp/clsVfpAdo.h"

namespace dwexado {

// Visual FoxPro data over the FoxPro OLE DB provider: the same members as clsVfpAdo but for
// the open (another provider, no time-out set, one connection string for containers and free
// tables alike). MultiRecordSets runs the text on the caller's connection as clsVfpAdo does.
class clsVfp7Ado : public clsVfpAdo {
protected:
    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
};

}  // namespace dwexado
