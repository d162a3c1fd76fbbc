#pragma once

#include "dataaccess/common/SqlBuilder.h"

namespace dwexado {

// The dialect of any ODBC data source: text between quotes, logicals as 1 or 0, every other
// type written bare (so it must be the text of a number).
class clsIfxStr : public SqlBuilder {
protected:
    QString className() const override;
    KeyDialect selectDialect() const override { return KeyDialect::Server; }
    QString operand(const QString& value, adodb::DataTypeEnum type, bool inList) const override;
};

}  // namespace dwexado
