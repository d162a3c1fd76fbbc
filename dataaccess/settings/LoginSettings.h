#pragma once

#include <QString>

namespace dwexado {

// The login settings of the SQL Server and MySQL engines. They come from the library's
// settings file (IDwexADO.ini in the program folder, or the file IDWEXADO_SETTINGS names),
// and each can be overridden by its environment variable. No password is built in.
//
//   [SqlServer] LoginName, Password   env IDWEXADO_SQLSERVER_LOGIN, IDWEXADO_SQLSERVER_PASSWORD
//   [MySql]     LoginName, Password   env IDWEXADO_MYSQL_LOGIN, IDWEXADO_MYSQL_PASSWORD
class LoginSettings {
public:
    // Read afresh on every call, so a changed file counts at the next connection.
    static QString sqlServerLoginName();  // default "DWEXADO"
    static QString sqlServerPassword();   // default empty
    static QString mySqlLoginName();      // default "root"
    static QString mySqlPassword();       // default empty

    // The settings file read when IDWEXADO_SETTINGS is not set.
    static QString defaultFilePath();

private:
    static QString value(const char* environmentName, const QString& key, const QString& fallback);
};

}  // namespace dwexado
