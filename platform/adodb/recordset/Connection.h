#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/component/ClassRegistry.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace adodb {

class ProviderSession;
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

// A connection to one database through the provider the registry chooses.
class Connection : public com::ComObject, public std::enable_shared_from_this<Connection> {
public:
    Connection();
    ~Connection() override;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString Provider() const { return m_provider; }
    void SetProvider(const QString& provider);
    QString ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString& connectionString);
    int ConnectionTimeout() const { return m_timeout; }
    void SetConnectionTimeout(int seconds);

    // Empty arguments use the properties set before. Raises 3705 when already open.
    void Open(const QString& connectionString = {}, const QString& userId = {}, const QString& password = {},
              int options = static_cast<int>(ConnectOptionEnum::Unspecified));
    // Runs a statement. With ExecuteNoRecords (128) returns null; otherwise a server-side,
    // forward-only, read-only set of the statement's rows.
    RecordsetPtr Execute(const QString& commandText, std::int64_t* recordsAffected = nullptr,
                         int options = static_cast<int>(ExecuteOptionEnum::Unspecified));
    // Raises 3704 when already closed. Client-side sets opened on it stay usable.
    void Close();
    ObjectStateEnum State() const;

    // The open session; raises 3704 when closed. For the layer's own classes.
    std::shared_ptr<ProviderSession> Session() const;
    // Changes each time the connection opens or closes, so a server-side set can tell that
    // the session it read from has gone.
    std::uint64_t Generation() const { return m_generation; }

private:
    QString m_provider;
    QString m_connectionString;
    int m_timeout = 15;
    std::shared_ptr<ProviderSession> m_session;
    std::uint64_t m_generation = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

}  // namespace adodb
