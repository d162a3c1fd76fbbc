#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A private MariaDB server for one test program: a fresh data folder in a temporary folder (a
// copy of one installation kept for every test program of the machine), listening on a loopback
// port and a unix socket inside that folder, stopped and removed when the object goes. Never
// assumes a server is already running.
//
// The test opens both listening sockets itself and hands them to the server (socket
// activation): the port is held from the moment it is chosen, so no other program can take it
// while the server starts, and a client that connects early waits in the queue instead of
// being refused.
class MariaDbTestServer {
public:
    struct Login {
        QString user;
        QString password;
    };

    // Installs and starts the server and returns once it answers on its socket; on failure
    // error() says why and isRunning() is false. The login is created with every privilege
    // from 127.0.0.1, and `database` is created.
    MariaDbTestServer(const Login& login, const QString& database);
    ~MariaDbTestServer();
    MariaDbTestServer(const MariaDbTestServer&) = delete;
    MariaDbTestServer& operator=(const MariaDbTestServer&) = delete;

    // The test program's one server for this login and database: started by the first call,
    // stopped when the tests end. Test suites share it and set up their own tables.
    static MariaDbTestServer& shared(const Login& login, const QString& database);

    bool isRunning() const { return m_running; }
    const QString& error() const { return m_error; }
    int port() const { return m_port; }
    QString socketPath() const;
    QString host() const { return QStringLiteral("127.0.0.1"); }

    // Runs SQL through the server's own client over the socket as the database administrator;
    // returns the client's output, or raises std::runtime_error with its error text.
    QString runSql(const QString& sql) const;

    void stop();

private:
    // Lays out the server's data folder: a copy of the installer's output.
    bool install();
    // The folder where the installer's output for this machine is kept, made if it is not yet;
    // empty, with error() saying why, when the installer fails.
    QString installedDataFolder(const QString& program);
    static bool copyFolder(const QString& from, const QString& to);
    bool launch(const QString& initFile);
    bool waitUntilReady(int timeoutMs);
    QString logTail() const;

    QTemporaryDir m_folder;
    std::unique_ptr<QProcess> m_server;
    int m_port = 0;
    bool m_running = false;
    QString m_error;
};

}  // namespace testsupport
