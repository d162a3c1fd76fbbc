/*
 * Names the free-table dialect's class and narrows the VAL() form to integer keys alone.
 */
#include "dataaccess/freetable/clsF26Str.h"

namespace dwexado {

QString clsF26Str::className() const
{
    return QStringLiteral("clsF26Str");
}

bool clsF26Str::writesThroughVal(adodb::DataTypeEnum type) const
{
    return type == adodb::DataTypeEnum::Integer;
}

}  // namespace dwexado
