/*
 * Names the MySQL dialect's class and writes only integer and numeric keys bare, so currency is
 * left to the quoted form.
 */
#include "dataaccess/mysql/clsMySqlStr.h"

namespace dwexado {

QString clsMySqlStr::className() const
{
    return QStringLiteral("clsMySqlStr");
}

bool clsMySqlStr::writesBare(adodb::DataTypeEnum type) const
{
    return type == adodb::DataTypeEnum::Integer || type == adodb::DataTypeEnum::Numeric;
}

}  // namespace dwexado
