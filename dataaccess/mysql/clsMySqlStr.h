#pragma once

#include "dataaccess/sqlserver/clsSqlStr.h"

namespace dwexado {

// The MySQL dialect: as SQL Server, but currency goes between quotes and a backslash inside a
// quoted value is doubled as well.
class clsMySqlStr : public clsSqlStr {
protected:
    QString className() const override;
    KeyDialect selectDialect() const override { return KeyDialect::MySql; }
    bool writesBare(adodb::DataTypeEnum type) const override;
};

}  // namespace dwexado
