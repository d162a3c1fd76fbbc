/*
 * Opens Visual FoxPro data through the VFPOLEDB.1 provider, with a connection string that names
 * the data source, an empty password and the MACHINE collating sequence.
 */
#include "dataaccess/foxprooledb/clsVfp7Ado.h"

namespace dwexado {

QString clsVfp7Ado::className() const
{
    return QStringLiteral("clsVfp7Ado");
}

ConnectionPtr clsVfp7Ado::openSteps(const QString& strDataSource, const QString&) const
{
    const QString connectionString = QStringLiteral("Data Source=") + dataSourceValue(strDataSource)
        + QStringLiteral(";Password=\"\";Collating Sequence=MACHINE");
    return openConnectionWith(QStringLiteral("VFPOLEDB.1"), std::nullopt, connectionString);
}

}  // namespace dwexado
