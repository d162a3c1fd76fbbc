#pragma once

#include "dataaccess/common/SqlBuilder.h"
#include "dataaccess/common/SqlLiteral.h"

namespace dwexado {

// The SQL Server dialect: numbers (3, 6, 131) bare, logicals as 1 or 0 followed by a blank,
// every other type between quotes. Under IN a value that does not open with a quote is quoted.
class clsSqlStr : public SqlBuilder {
protected:
    QString className() const override;
    KeyDialect selectDialect() const override { return KeyDialect::Server; }
    QString operand(const QString& value, adodb::DataTypeEnum type, bool inList) const override;
    virtual bool writesBare(adodb::DataTypeEnum type) const;
};

}  // namespace dwexado
