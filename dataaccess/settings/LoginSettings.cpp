/*
 * Reads the SQL Server and MySQL logins. For each value an environment variable wins, then the
 * settings file, then the default. read opens the file at most once per call and takes both values
 * from the same section, each under its own key.
 */
#include "dataaccess/settings/LoginSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace dwexado {

QString LoginSettings::defaultFilePath()
{
    // Without a QCoreApplication, the folder is the resolved path of /proc/self/exe without its
    // last part: /opt/app/bin/prog gives /opt/app/bin.
    const QString folder = QCoreApplication::instance() != nullptr
                               ? QCoreApplication::applicationDirPath()
                               : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    return QDir(folder).filePath(QStringLiteral("IDwexADO.ini"));
}

LoginSettings::Login LoginSettings::read(const QString& section, const char* loginVariable,
                                         const char* passwordVariable, const QString& defaultName)
{
    // The variable counts whenever it is set; set to empty text, it names no existing file, so the
    // defaults apply.
    const QString file = qEnvironmentVariableIsSet("IDWEXADO_SETTINGS") ? qEnvironmentVariable("IDWEXADO_SETTINGS")
                                                                         : defaultFilePath();
    std::optional<QSettings> settings;
    // A missing file leaves settings empty, so each value comes from its environment variable or
    // its fallback.
    if (QFileInfo::exists(file))
        settings.emplace(file, QSettings::IniFormat);
    const auto value = [&](const char* variable, const QString& key, const QString& fallback) {
        // A variable that is set but empty still wins over the file and the default.
        if (qEnvironmentVariableIsSet(variable))
            return qEnvironmentVariable(variable);
        if (!settings)
            return fallback;
        const QVariant stored = settings->value(section + u'/' + key, fallback);
        // An unquoted value with commas reads as a list; the setting is the whole text.
        if (stored.typeId() == QMetaType::QStringList)
            return stored.toStringList().join(u',');
        return stored.toString();
    };
    // The password falls back to empty text, so no built-in password ever applies.
    return {value(loginVariable, QStringLiteral("LoginName"), defaultName),
            value(passwordVariable, QStringLiteral("Password"), QString())};
}

LoginSettings::Login LoginSettings::sqlServer()
{
    return read(QStringLiteral("SqlServer"), "IDWEXADO_SQLSERVER_LOGIN", "IDWEXADO_SQLSERVER_PASSWORD",
                QStringLiteral("DWEXADO"));
}

LoginSettings::Login LoginSettings::mySql()
{
    return read(QStringLiteral("MySql"), "IDWEXADO_MYSQL_LOGIN", "IDWEXADO_MYSQL_PASSWORD", QStringLiteral("root"));
}

}  // namespace dwexado
