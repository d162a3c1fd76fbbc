#include "tests/support/mariadb/MariaDbTestServer.h"

#include "tests/support/odbc/LoopbackPort.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

QString findProgram(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

bool portAccepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

QString sqlText(const QString& value)
{
    QString escaped = value;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'\'', QStringLiteral("''"));
    return u'\'' + escaped + u'\'';
}

// Each server keeps its temporary tables in its own folder: servers of tests that run side
// by side would otherwise clean up each other's files in /tmp.
QStringList tmpdirOption(const QTemporaryDir& folder)
{
    QDir().mkpath(folder.filePath(QStringLiteral("tmp")));
    return {QStringLiteral("--tmpdir=") + folder.filePath(QStringLiteral("tmp"))};
}

QStringList userOption()
{
    // The server refuses to run as root unless told to.
    return ::geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

}  // namespace

MariaDbTestServer::MariaDbTestServer(const Login& login, const QString& database)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return;
    }
    if (!install())
        return;
    const QString initFile = m_folder.filePath(QStringLiteral("init.sql"));
    QFile init(initFile);
    if (!init.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write ") + initFile;
        return;
    }
    const QString account = sqlText(login.user) + QStringLiteral("@'127.0.0.1'");
    // The installer may have made the account already (root from 127.0.0.1 does).
    const QString sql = QStringLiteral("CREATE USER IF NOT EXISTS %1;\n"
                                       "ALTER USER %1 IDENTIFIED BY %2;\n"
                                       "GRANT ALL PRIVILEGES ON *.* TO %1 WITH GRANT OPTION;\n"
                                       "CREATE DATABASE IF NOT EXISTS `%3`;\n")
                            .arg(account, sqlText(login.password), database);
    init.write(sql.toUtf8());
    init.close();
    m_port = testsupport::freeLoopbackPort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free loopback port");
        return;
    }
    m_running = launch(initFile) && waitUntilReady(60000);
    if (!m_running)
        stop();
}

MariaDbTestServer::~MariaDbTestServer()
{
    stop();
}

QString MariaDbTestServer::socketPath() const
{
    return m_folder.filePath(QStringLiteral("mysqld.sock"));
}

bool MariaDbTestServer::install()
{
    const QString program = findProgram(QStringLiteral("mariadb-install-db"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("mariadb-install-db is not installed (scripts/setup installs mariadb-server)");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{QStringLiteral("--no-defaults"),
                                       QStringLiteral("--datadir=") + m_folder.filePath(QStringLiteral("data")),
                                       QStringLiteral("--auth-root-authentication-method=normal"),
                                       QStringLiteral("--skip-test-db")}
                               + tmpdirOption(m_folder) + userOption());
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        m_error = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

bool MariaDbTestServer::launch(const QString& initFile)
{
    const QString program = findProgram(QStringLiteral("mariadbd"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("mariadbd is not installed (scripts/setup installs mariadb-server)");
        return false;
    }
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->setStandardOutputFile(m_folder.filePath(QStringLiteral("server.out")));
    // The server goes with the test program, even when the test program is killed.
    m_server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server->start(program,
                    QStringList{QStringLiteral("--no-defaults"),
                                QStringLiteral("--datadir=") + m_folder.filePath(QStringLiteral("data")),
                                QStringLiteral("--socket=") + socketPath(),
                                QStringLiteral("--port=%1").arg(m_port),
                                QStringLiteral("--bind-address=127.0.0.1"),
                                QStringLiteral("--skip-name-resolve"),
                                QStringLiteral("--pid-file=") + m_folder.filePath(QStringLiteral("mysqld.pid")),
                                QStringLiteral("--log-error=") + m_folder.filePath(QStringLiteral("error.log")),
                                QStringLiteral("--init-file=") + initFile,
                                QStringLiteral("--innodb-buffer-pool-size=16M"),
                                QStringLiteral("--character-set-server=utf8mb4")}
                        + tmpdirOption(m_folder) + userOption());
    if (!m_server->waitForStarted(10000)) {
        m_error = QStringLiteral("mariadbd did not start: ") + m_server->errorString();
        return false;
    }
    return true;
}

bool MariaDbTestServer::waitUntilReady(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (m_server->state() != QProcess::Running) {
            QFile log(m_folder.filePath(QStringLiteral("error.log")));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("mariadbd stopped: ") + QString::fromLocal8Bit(log.readAll().right(2000));
            return false;
        }
        if (portAccepts(m_port)) {
            try {
                runSql(QStringLiteral("SELECT 1"));
                return true;
            } catch (const std::runtime_error&) {
                // The init file may still be running.
            }
        }
        QThread::msleep(100);
    }
    m_error = QStringLiteral("mariadbd was not ready in time");
    return false;
}

QString MariaDbTestServer::runSql(const QString& sql) const
{
    QString client = findProgram(QStringLiteral("mariadb"));
    if (client.isEmpty())
        throw std::runtime_error("the mariadb client is not installed");
    QProcess process;
    process.start(client, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + socketPath(),
                                      QStringLiteral("--user=root"), QStringLiteral("--batch"),
                                      QStringLiteral("--skip-column-names"), QStringLiteral("--execute=") + sql});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        throw std::runtime_error("the mariadb client did not finish");
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

void MariaDbTestServer::stop()
{
    m_running = false;
    if (!m_server)
        return;
    if (m_server->state() != QProcess::NotRunning) {
        m_server->terminate();
        if (!m_server->waitForFinished(30000)) {
            m_server->kill();
            m_server->waitForFinished(5000);
        }
    }
    m_server.reset();
}

}  // namespace testsupport
