/*
 * Opens a connection from "DSN=" and the caller's data source name alone, passing no provider and
 * a time-out of 15; the initial catalog is ignored.
 */
#include "dataaccess/odbcdatasource/clsIfxAdo.h"

namespace dwexado {

QString clsIfxAdo::className() const
{
    return QStringLiteral("clsIfxAdo");
}

ConnectionPtr clsIfxAdo::openSteps(const QString& strDataSource, const QString&) const
{
    return openConnectionWith(std::nullopt, 15, QStringLiteral("DSN=") + strDataSource);
}

}  // namespace dwexado
