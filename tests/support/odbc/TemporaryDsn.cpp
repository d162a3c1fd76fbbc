#include "tests/support/odbc/TemporaryDsn.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace testsupport {

TemporaryDsn::TemporaryDsn(const QString& prefix)
{
    static int made = 0;
    // For example, prefix "TarnwellTest", process 4242 and the third object made give
    // "TarnwellTest4242_3". The counter is shared by all objects in the process.
    m_name = QStringLiteral("%1%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++made);
    if (!m_folder.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    QFile ini(m_folder.filePath(QStringLiteral("odbc.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write odbc.ini");
    ini.write(QStringLiteral("[%1]\nDriver=SQLite3\nDatabase=%2\nTimeout=2000\n").arg(m_name, databasePath()).toUtf8());
    ini.close();
    // Both whether the variable was set and its value are kept, so the destructor can tell an
    // unset variable from an empty one.
    m_hadOdbcIni = qEnvironmentVariableIsSet("ODBCINI");
    m_previousOdbcIni = qgetenv("ODBCINI");
    qputenv("ODBCINI", QFile::encodeName(ini.fileName()));
    runSql(QStringLiteral("PRAGMA user_version = 1;"));  // creates the file
}

TemporaryDsn::~TemporaryDsn()
{
    if (m_hadOdbcIni)
        qputenv("ODBCINI", m_previousOdbcIni);
    else
        qunsetenv("ODBCINI");
}

QString TemporaryDsn::databasePath() const
{
    return m_folder.filePath(QStringLiteral("test.db"));
}

QString TemporaryDsn::runSql(const QString& sql) const
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {databasePath()});
    shell.write(sql.toUtf8());
    // Closing stdin ends the shell's input, so it exits after running the SQL.
    shell.closeWriteChannel();
    // A shell that runs past the timeout and one that exits with a nonzero code both count as
    // failures.
    if (!shell.waitForFinished(30000) || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 failed: " + shell.readAllStandardError().toStdString());
    return QString::fromUtf8(shell.readAllStandardOutput());
}

}  // namespace testsupport
