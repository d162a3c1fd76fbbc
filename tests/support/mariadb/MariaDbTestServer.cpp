#include "tests/support/mariadb/MariaDbTestServer.h"

#include "tests/support/net/TestSocket.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <sys/prctl.h>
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

// Settings the installer and the server must share. A redo log of the default 96 MiB would be
// written in full for every server a test starts; these servers hold a few rows.
QStringList storageOptions()
{
    return {QStringLiteral("--innodb-log-file-size=8M"), QStringLiteral("--innodb-buffer-pool-size=16M")};
}

// A server that is starting or has failed to start may take this long to answer; a server
// that stops is noticed at once.
constexpr int ReadyTimeoutMs = 180000;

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
    m_running = launch(initFile) && waitUntilReady(ReadyTimeoutMs);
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
    const QString data = m_folder.filePath(QStringLiteral("data"));
    const QString installed = installedDataFolder(program);
    if (installed.isEmpty())
        return false;
    if (!copyFolder(installed, data)) {
        m_error = QStringLiteral("cannot copy the installed data folder ") + installed + QStringLiteral(" to ") + data;
        return false;
    }
    return true;
}

QString MariaDbTestServer::installedDataFolder(const QString& program)
{
    // Installing takes seconds, most of them waiting on the disk, and gives the same files each
    // time: every server starts from a copy of one installation, made by the first test program
    // that needs it and kept for the others. It is named after the installer and the options it
    // ran with, so a new installer or other options make a new one.
    const QFileInfo installer(program);
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(installer.canonicalFilePath().toUtf8());
    key.addData(QByteArray::number(installer.size()));
    key.addData(QByteArray::number(installer.lastModified().toMSecsSinceEpoch()));
    key.addData(storageOptions().join(u' ').toUtf8());
    key.addData(QByteArray::number(::geteuid()));
    const QString name = QStringLiteral("tarnwell-mariadb-") + QString::fromLatin1(key.result().toHex().left(16));
    const QString kept = QDir::temp().filePath(name);
    if (QFileInfo::exists(kept))
        return kept;

    // Installed beside where it is kept and moved there whole, so no test program ever copies a
    // half-made installation; of two programs installing at once, the first to move wins and the
    // other uses its installation.
    QTemporaryDir fresh(QDir::temp().filePath(name + QStringLiteral("-XXXXXX")));
    if (!fresh.isValid()) {
        m_error = QStringLiteral("cannot make a temporary folder");
        return {};
    }
    const QString data = fresh.filePath(QStringLiteral("data"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + data,
                                       QStringLiteral("--auth-root-authentication-method=normal"),
                                       QStringLiteral("--skip-test-db")}
                               + storageOptions() + tmpdirOption(m_folder) + userOption());
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        m_error = QStringLiteral("mariadb-install-db failed: ") + QString::fromLocal8Bit(process.readAll());
        return {};
    }
    if (::rename(QFile::encodeName(data).constData(), QFile::encodeName(kept).constData()) != 0
        && !QFileInfo::exists(kept)) {
        m_error = QStringLiteral("cannot keep the installed data folder as ") + kept;
        return {};
    }
    return kept;
}

bool MariaDbTestServer::copyFolder(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    const QFileInfoList entries = source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        const bool copied = entry.isDir() ? copyFolder(entry.filePath(), target)
                                          : QFile::copy(entry.filePath(), target);
        if (!copied)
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
    // Closed again when this returns: the server holds its own copies, and a client waiting for a
    // server that stopped then sees the sockets close instead of waiting on.
    const TestSocket tcp = TestSocket::listeningLoopback();
    const TestSocket local = TestSocket::listeningLocal(socketPath());
    if (!tcp.isValid() || !local.isValid()) {
        m_error = QStringLiteral("cannot listen on the server's sockets: ") + (tcp.isValid() ? local : tcp).error();
        return false;
    }
    m_port = tcp.port();

    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->setStandardOutputFile(m_folder.filePath(QStringLiteral("server.out")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LISTEN_FDS"), QStringLiteral("2"));
    environment.remove(QStringLiteral("LISTEN_FDNAMES"));
    m_server->setProcessEnvironment(environment);
    m_server->setChildProcessModifier([tcpFd = tcp.fd(), localFd = local.fd()] {
        // Between fork and exec, so only async-signal-safe calls. Activated sockets start at
        // descriptor 3; copying both above 4 first keeps one move from overwriting the other.
        const int highTcp = ::fcntl(tcpFd, F_DUPFD, 10);
        const int highLocal = ::fcntl(localFd, F_DUPFD, 10);
        ::dup2(highTcp, 3);
        ::dup2(highLocal, 4);
        ::close(highTcp);
        ::close(highLocal);
        // The server goes with the test program, even when the test program is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    // The server takes the sockets only when LISTEN_PID is its own process id, which the shell
    // knows and keeps through exec.
    m_server->start(QStringLiteral("/bin/sh"),
                    QStringList{QStringLiteral("-c"), QStringLiteral("LISTEN_PID=$$; export LISTEN_PID; exec \"$@\""),
                                QStringLiteral("mariadbd"), program, QStringLiteral("--no-defaults"),
                                QStringLiteral("--datadir=") + m_folder.filePath(QStringLiteral("data")),
                                QStringLiteral("--socket=") + socketPath(), QStringLiteral("--port=%1").arg(m_port),
                                QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--skip-name-resolve"),
                                QStringLiteral("--pid-file=") + m_folder.filePath(QStringLiteral("mysqld.pid")),
                                QStringLiteral("--log-error=") + m_folder.filePath(QStringLiteral("error.log")),
                                QStringLiteral("--init-file=") + initFile,
                                QStringLiteral("--character-set-server=utf8mb4")}
                        + storageOptions() + tmpdirOption(m_folder) + userOption());
    if (!m_server->waitForStarted(60000)) {
        m_error = QStringLiteral("mariadbd did not start: ") + m_server->errorString();
        return false;
    }
    return true;
}

bool MariaDbTestServer::waitUntilReady(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        try {
            // Waits in the socket's queue until the server, done with its start and its init
            // file, takes connections.
            runSql(QStringLiteral("SELECT 1"));
            return true;
        } catch (const std::runtime_error&) {
        }
        // Without an event loop the process learns of its exit only when waited for.
        if (m_server->waitForFinished(100) || m_server->state() == QProcess::NotRunning) {
            m_error = QStringLiteral("mariadbd stopped: ") + logTail();
            return false;
        }
    }
    m_error = QStringLiteral("mariadbd did not answer within %1 s: ").arg(timeoutMs / 1000) + logTail();
    return false;
}

QString MariaDbTestServer::logTail() const
{
    QFile log(m_folder.filePath(QStringLiteral("error.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
}

MariaDbTestServer& MariaDbTestServer::shared(const Login& login, const QString& database)
{
    // Stopped by the test run's own tear-down, while the application object still exists.
    class Servers : public ::testing::Environment {
    public:
        void TearDown() override { running.clear(); }
        std::map<QString, std::unique_ptr<MariaDbTestServer>> running;
    };
    static auto* const servers = static_cast<Servers*>(::testing::AddGlobalTestEnvironment(new Servers));
    const QString key = login.user + u'\n' + login.password + u'\n' + database;
    std::unique_ptr<MariaDbTestServer>& server = servers->running[key];
    if (!server)
        server = std::make_unique<MariaDbTestServer>(login, database);
    return *server;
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
