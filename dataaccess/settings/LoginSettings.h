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
    struct Login {
        QString name;
        QString password;
    };

    // Read afresh on every call (the file once for both values), so a changed file counts at
    // the next connection.
    static Login sqlServer();  // name defaults to "DWEXADO", password to empty
    static Login mySql();      // name defaults to "root", password to empty

    // The settings file read when IDWEXADO_SETTINGS is not set.
    static QString defaultFilePath();

private:
    static Login read(const QString& section, const char* loginVariable, const char* passwordVariable,
                      const QString& defaultName);
};

}  // namespace dwexado
