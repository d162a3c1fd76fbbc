/*
 * Turns a data source and catalog into an SQL Server provider name and connection string, then
 * opens one connection with them. openPlan reads a marker in the upper-cased data source to pick
 * Native Client with the stored login, SQLOLEDB with the stored login, or SQLOLEDB with Windows
 * authentication. openSteps hands that plan to the inherited opener.
 */
#include "dataaccess/sqlserver/clsSqlAdo.h"

#include "dataaccess/settings/LoginSettings.h"
#include "platform/adodb/provider/ConnectionString.h"

namespace dwexado {

namespace {
// Login values are the settings' text: braced or quoted when they hold ';' or braces, so a
// login can never add keywords to the string.
QString loginValue(const QString& value)
{
    return adodb::ConnectionString::QuoteValue(value);
}
}  // namespace

QString clsSqlAdo::className() const
{
    return QStringLiteral("clsSqlAdo");
}

clsSqlAdo::OpenPlan clsSqlAdo::openPlan(const QString& strDataSource, const QString& strInitialCatalog)
{
    // The server is trimmed and upper-cased before the markers are sought, so the name written
    // into the string is upper case too: " srv01_ncli " becomes "SRV01_NCLI".
    QString server = strDataSource.trimmed().toUpper();
    if (server.contains(QLatin1String("_NCLI"))) {
        // A trailing X asks for the Express instance: "SRV01_NCLIX" becomes "SRV01\SQLEXPRESS",
        // while "SRV01_NCLI" loses its marker and becomes "SRV01".
        if (server.endsWith(u'X'))
            server.replace(QLatin1String("_NCLIX"), QLatin1String("\\SQLEXPRESS"));
        else
            server.remove(QLatin1String("_NCLI"));
        // The login is read only on the two marked paths; each of its values goes through
        // loginValue.
        const LoginSettings::Login login = LoginSettings::sqlServer();
        return {QStringLiteral("SQLNCLI"),
                QStringLiteral("Server=") + server + QStringLiteral(";Database=") + strInitialCatalog
                    + QStringLiteral(";PersistSensitive=no;Trusted_Connection=no;UID=") + loginValue(login.name)
                    + QStringLiteral(";PWD=") + loginValue(login.password) + QStringLiteral(";Network Library=dbmssocn")};
    }
    if (server.contains(QLatin1String("_SQLL"))) {
        server.remove(QLatin1String("_SQLL"));
        const LoginSettings::Login login = LoginSettings::sqlServer();
        return {QStringLiteral("SQLOLEDB"),
                QStringLiteral("Persist Security Info=false;User ID=") + loginValue(login.name)
                    + QStringLiteral(";Password=") + loginValue(login.password)
                    + QStringLiteral(";Initial Catalog=") + strInitialCatalog + QStringLiteral(";Data Source=") + server
                    + QStringLiteral(";Network Library=dbmssocn")};
    }
    // With no marker, integrated security is used and the login settings are not read at all.
    return {QStringLiteral("SQLOLEDB"),
            QStringLiteral("Persist Security Info=false;Integrated Security=sspi;Initial Catalog=") + strInitialCatalog
                + QStringLiteral(";Data Source=") + server + QStringLiteral(";Network Library=dbmssocn")};
}

ConnectionPtr clsSqlAdo::openSteps(const QString& strDataSource, const QString& strInitialCatalog) const
{
    // The plan is built first and its provider and string are then passed on as they are, so
    // openPlan is the only place that decides the login.
    const OpenPlan plan = openPlan(strDataSource, strInitialCatalog);
    return openConnectionWith(plan.provider, 15, plan.connectionString);
}

}  // namespace dwexado
