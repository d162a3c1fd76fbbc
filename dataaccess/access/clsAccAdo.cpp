#include "dataaccess/access/clsAccAdo.h"

#include "platform/adodb/recordset/Connection.h"

#include <QFileInfo>

namespace dwexado {

namespace {

bool IsAccessFilePath(const QString& strDataSource)
{
    // A drive-letter path holds a colon, a path of this system a "/"; a bare file name is a
    // path when that file exists. Any other text names an ODBC data source.
    return strDataSource.contains(u':') || strDataSource.contains(u'/') || QFileInfo(strDataSource).isFile();
}

}  // namespace

QString clsAccAdo::className() const
{
    return QStringLiteral("clsAccAdo");
}

ConnectionPtr clsAccAdo::openSteps(const QString& strDataSource, const QString&) const
{
    // This engine sets the time-out after the connection string, and tries once.
    auto cn = std::make_shared<adodb::Connection>();
    if (IsAccessFilePath(strDataSource)) {
        cn->SetProvider(QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
        cn->SetConnectionString(QStringLiteral("Data Source=") + strDataSource
                                + QStringLiteral(";Persist Security Info=False"));
    } else {
        cn->SetConnectionString(QStringLiteral("DSN=") + strDataSource);
    }
    cn->SetConnectionTimeout(15);
    cn->Open(QString(), QString(), QString(), static_cast<int>(adodb::ConnectOptionEnum::Unspecified));
    return cn;
}

}  // namespace dwexado
