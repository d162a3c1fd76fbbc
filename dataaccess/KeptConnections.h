#pragma once

#include "dataaccess/IcDataAccess.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dwexado {

// The open connections of a run, by data source and catalog. One lent out is not lent again until
// it comes back; one that came back is lent to the next that asks for the same database. Holds
// no other state of a connection: whoever gives one back has made sure it is at rest (no
// transaction, no statement under way). Closes those it holds when it ends. Not copyable.
class KeptConnections {
public:
    KeptConnections() = default;
    ~KeptConnections();
    KeptConnections(const KeptConnections&) = delete;
    KeptConnections& operator=(const KeptConnections&) = delete;

    // A connection to the database that came back, now lent again; null when none waits.
    ConnectionPtr Lend(const QString& strDataSource, const QString& strInitialCatalog);
    // Counts a connection just opened to the database as lent, so that it comes back here.
    void Lent(const QString& strDataSource, const QString& strInitialCatalog, const ConnectionPtr& cn);
    // Whether cn is lent from here.
    bool IsLent(const ConnectionPtr& cn) const;
    // Takes a lent connection back, to be lent again.
    void GiveBack(const ConnectionPtr& cn);
    // A lent connection that is not to be lent again: forgotten here, its closing left to the caller.
    void Forget(const ConnectionPtr& cn);

private:
    using Database = std::pair<QString, QString>;
    // A lent connection is only looked at, not held: one its holder dropped unclosed is gone,
    // and the place it stood in may be taken by another.
    struct Loan {
        std::weak_ptr<adodb::Connection> connection;
        Database database;
    };
    // The loan of cn; null when cn is not lent from here.
    const Loan* LoanOf(const ConnectionPtr& cn) const;

    std::map<Database, std::vector<ConnectionPtr>> m_waiting;
    std::map<const adodb::Connection*, Loan> m_lent;
};

}  // namespace dwexado
