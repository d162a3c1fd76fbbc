/*
 * Opens Visual FoxPro data through MSDASQL with the FoxPro ODBC driver string, and reshapes the
 * driver's error text: the driver prefix is cut out, and a failed open gets a fixed suffix.
 */
#include "dataaccess/vfp/clsVfpAdo.h"

#include "dataaccess/common/KeyValueRules.h"

namespace dwexado {

namespace {
const QString driverPrefix = QStringLiteral("[Microsoft][ODBC Visual FoxPro Driver]");
}

QString clsVfpAdo::className() const
{
    return QStringLiteral("clsVfpAdo");
}

QString clsVfpAdo::odbcConnectionString(const QString& strDataSource, const QString& sourceType)
{
    // The catalog argument plays no part; only the data source and source type reach the string.
    return QStringLiteral("DRIVER={Microsoft Visual FoxPro Driver};SourceDB=") + dataSourceValue(strDataSource)
        + QStringLiteral(";SourceType=") + sourceType
        + QStringLiteral(";Exclusive=No;BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;");
}

ConnectionPtr clsVfpAdo::openSteps(const QString& strDataSource, const QString&) const
{
    // Any ".DBC" in the path, in any letter case, chooses the container type, so C:\Data\Sales.dbc
    // gives DBC and C:\Data gives DBF.
    const bool container = strDataSource.toUpper().contains(QLatin1String(".DBC"));
    return openConnectionWith(QStringLiteral("MSDASQL"), 15,
                              odbcConnectionString(strDataSource, container ? QStringLiteral("DBC") : QStringLiteral("DBF")));
}

QString clsVfpAdo::cleanDescription(const QString& description) const
{
    // Every occurrence of the prefix in its exact letter case is removed, and the rest of the text
    // stays.
    return QString(description).remove(driverPrefix, Qt::CaseSensitive);
}

QString clsVfpAdo::openFailureDescription(const QString& description) const
{
    return description + QStringLiteral(" Open Dwex Data Connection");
}

QString clsVfpAdo::deleteKeyLiteral(const QString& value, adodb::DataTypeEnum type) const
{
    if (type == adodb::DataTypeEnum::Boolean)
        throw KeyValueRules::refused();
    return AdoEngine::deleteKeyLiteral(value, type);
}

}  // namespace dwexado
