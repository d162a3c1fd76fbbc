#pragma once

#include "dataaccess/common/SqlBuilder.h"

namespace dwexado {

// The Visual FoxPro dialect: numbers through VAL('v'), dates through CTOD('v') and CTOT('v'),
// logicals as .T. or .F.; a type without one of these forms has no condition and is refused.
class clsVfpStr : public SqlBuilder {
protected:
    QString className() const override;
    KeyDialect selectDialect() const override { return KeyDialect::FoxPro; }
    QString operand(const QString& value, adodb::DataTypeEnum type, bool inList) const override;
    // The types whose condition value is written through VAL().
    virtual bool writesThroughVal(adodb::DataTypeEnum type) const;
};

}  // namespace dwexado
