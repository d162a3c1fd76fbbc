#pragma once

#include "dataaccess/vfp/clsVfpStr.h"

namespace dwexado {

// The FoxPro free-table dialect: as Visual FoxPro, but only 3 (adInteger) goes through VAL();
// currency and numeric keys have no form and are refused.
class clsF26Str : public clsVfpStr {
protected:
    QString className() const override;
    bool writesThroughVal(adodb::DataTypeEnum type) const override;
};

}  // namespace dwexado
