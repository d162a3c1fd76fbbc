#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A data source name of the SQLite ODBC driver over a fresh database file, written into a
// temporary odbc.ini that ODBCINI names for the object's lifetime.
class TemporaryDsn {
public:
    // The name gets a number of its own: the driver manager keeps data source names it read.
    explicit TemporaryDsn(const QString& prefix = QStringLiteral("TarnwellTest"));
    ~TemporaryDsn();
    TemporaryDsn(const TemporaryDsn&) = delete;
    TemporaryDsn& operator=(const TemporaryDsn&) = delete;

    const QString& name() const { return m_name; }
    QString databasePath() const;
    // Runs SQL on the database file through the sqlite3 shell (fixtures and checks) and returns
    // what it printed; raises std::runtime_error when the shell fails.
    QString runSql(const QString& sql) const;

private:
    QTemporaryDir m_folder;
    QString m_name;
    QByteArray m_previousOdbcIni;
    bool m_hadOdbcIni = false;
};

}  // namespace testsupport
