/*
 * Creates the process's single ODBC 3 environment on the first call to handle(). Before that, when
 * ODBCSYSINI is unset, it points the variable at an odbc folder next to this library, if that
 * folder holds odbcinst.ini.
 */
#include "platform/adodb/odbc/OdbcEnvironment.h"

#include "platform/adodb/odbc/OdbcDiagnostics.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <dlfcn.h>

namespace adodb::odbc {

QString OdbcEnvironment::programDriverFolder()
{
    // This library lives in the program folder; its odbc/ folder holds the driver list.
    Dl_info info{};
    // dladdr on a function of this library gives the path of the shared object that holds it. If
    // it fails, the folder is empty and ODBCSYSINI is left alone.
    if (dladdr(reinterpret_cast<void*>(&OdbcEnvironment::handle), &info) == 0 || info.dli_fname == nullptr)
        return {};
    const QDir folder = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir();
    const QString driverFolder = folder.filePath(QStringLiteral("odbc"));
    return QFileInfo::exists(driverFolder + QStringLiteral("/odbcinst.ini")) ? driverFolder : QString();
}

OdbcEnvironment::OdbcEnvironment()
{
    // An ODBCSYSINI the user already set is kept. setenv's overwrite argument of 0 keeps it as
    // well.
    if (std::getenv("ODBCSYSINI") == nullptr) {
        const QString folder = programDriverFolder();
        if (!folder.isEmpty())
            setenv("ODBCSYSINI", QFile::encodeName(folder).constData(), 0);
    }
    m_env = OdbcHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // The ODBC version must be set before any connection handle is allocated under this
    // environment. A failure throws out of the constructor.
    check(SQLSetEnvAttr(m_env.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
          SQL_HANDLE_ENV, m_env.get());
}

SQLHENV OdbcEnvironment::handle()
{
    // A function-local static is built once and its initialisation is thread-safe. If the
    // constructor throws, the next call tries again.
    static const OdbcEnvironment environment;
    return environment.m_env.get();
}

}  // namespace adodb::odbc
