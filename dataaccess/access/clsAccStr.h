#pragma once

#include "dataaccess/common/SqlBuilder.h"

namespace dwexado {

// The Access dialect: numbers (3, 131) bare, logicals as 1 or 0, dates (7, 133) between "#"
// signs, every other type between quotes; no blank between the operator and the value.
class clsAccStr : public SqlBuilder {
protected:
    QString className() const override;
    KeyDialect selectDialect() const override { return KeyDialect::Access; }
    QString operand(const QString& value, adodb::DataTypeEnum type, bool inList) const override;
    QString operatorGap() const override { return QString(); }
};

}  // namespace dwexado
