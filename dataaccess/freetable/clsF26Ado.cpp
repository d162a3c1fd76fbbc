#include "dataaccess/freetable/clsF26Ado.h"

namespace dwexado {

QString clsF26Ado::className() const
{
    return QStringLiteral("clsF26Ado");
}

ConnectionPtr clsF26Ado::openSteps(const QString& strDataSource, const QString&) const
{
    // The source type is never read from the path: a container path still opens as free tables.
    return openConnectionWith(QStringLiteral("MSDASQL"), 15, odbcConnectionString(strDataSource, QStringLiteral("DBF")));
}

}  // namespace dwexado
