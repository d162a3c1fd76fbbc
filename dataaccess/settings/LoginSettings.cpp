#include "dataaccess/settings/LoginSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace dwexado {

QString LoginSettings::defaultFilePath()
{
    const QString folder = QCoreApplication::instance() != nullptr
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir(folder).filePath(QStringLiteral("IDwexADO.ini"));
}

QString LoginSettings::value(const char* environmentName, const QString& key, const QString& fallback)
{
    if (qEnvironmentVariableIsSet(environmentName))
        return qEnvironmentVariable(environmentName);
    const QString file = qEnvironmentVariableIsSet("IDWEXADO_SETTINGS") ? qEnvironmentVariable("IDWEXADO_SETTINGS")
                                                                         : defaultFilePath();
    if (!QFileInfo::exists(file))
        return fallback;
    const QSettings settings(file, QSettings::IniFormat);
    const QVariant stored = settings.value(key, fallback);
    // An unquoted value with commas reads as a list; the setting is the whole text.
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(u',');
    return stored.toString();
}

QString LoginSettings::sqlServerLoginName()
{
    return value("IDWEXADO_SQLSERVER_LOGIN", QStringLiteral("SqlServer/LoginName"), QStringLiteral("DWEXADO"));
}

QString LoginSettings::sqlServerPassword()
{
    return value("IDWEXADO_SQLSERVER_PASSWORD", QStringLiteral("SqlServer/Password"), QString());
}

QString LoginSettings::mySqlLoginName()
{
    return value("IDWEXADO_MYSQL_LOGIN", QStringLiteral("MySql/LoginName"), QStringLiteral("root"));
}

QString LoginSettings::mySqlPassword()
{
    return value("IDWEXADO_MYSQL_PASSWORD", QStringLiteral("MySql/Password"), QString());
}

}  // namespace dwexado
