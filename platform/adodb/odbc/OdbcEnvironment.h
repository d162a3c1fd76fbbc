#pragma once

#include "platform/adodb/odbc/OdbcHandle.h"

#include <QString>

namespace adodb::odbc {

// The process's one ODBC environment (ODBC 3 behaviour). Before it is made, the driver list is
// pointed at the project's own odbcinst.ini in the program folder's odbc/ folder, unless
// ODBCSYSINI already chooses one.
class OdbcEnvironment {
public:
    static SQLHENV handle();

    // The folder ODBCSYSINI is set to when the environment does not set it (empty when the
    // program folder holds no odbc/odbcinst.ini).
    static QString programDriverFolder();

private:
    OdbcEnvironment();
    OdbcHandle m_env;
};

}  // namespace adodb::odbc
