#include "dataaccess/mysql/clsMySqlAdo.h"

#include "dataaccess/settings/LoginSettings.h"
#include "platform/adodb/odbc/OdbcConnectionString.h"

namespace dwexado {

QString clsMySqlAdo::className() const
{
    return QStringLiteral("clsMySqlAdo");
}

QString clsMySqlAdo::connectionString(const QString& strDataSource, const QString& strInitialCatalog)
{
    // The string goes to the ODBC driver as it stands: login values are braced the ODBC way
    // when they hold ';' or braces, so they cannot add keywords.
    using adodb::odbc::OdbcConnectionString;
    const LoginSettings::Login login = LoginSettings::mySql();
    return QStringLiteral("Driver={MySQL ODBC 3.51 Driver};SERVER=") + strDataSource + QStringLiteral(";USER=")
           + OdbcConnectionString::quote(login.name) + QStringLiteral(";PASSWORD=")
           + OdbcConnectionString::quote(login.password) + QStringLiteral(";DATABASE=")
           + strInitialCatalog + QStringLiteral(";OPTION=64;OPTION=3;OPTION=1024;");
}

ConnectionPtr clsMySqlAdo::openSteps(const QString& strDataSource, const QString& strInitialCatalog) const
{
    return openConnectionWith(std::nullopt, 15, connectionString(strDataSource, strInitialCatalog));
}

}  // namespace dwexado
