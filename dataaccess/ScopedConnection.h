#pragma once

#include "dataaccess/IcDataAccess.h"

#include <QString>

namespace dwexado {

// A connection an engine opens for one piece of work and closes on every path. Close() ends
// the work and raises the close's failure; leaving the scope any other way (an error on the
// way) closes the connection and drops a failure of that close, so that the caller hears of
// the error that ended the work. Release() hands the open connection over instead.
class ScopedConnection {
public:
    // Opens through the engine; raises what its OpenConnection raises.
    ScopedConnection(IcDataAccess& engine, const QString& strDataSource, const QString& strInitialCatalog);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    const ConnectionPtr& get() const { return m_connection; }
    adodb::Connection* operator->() const { return m_connection.get(); }

    // Closes through the engine. When the close fails the connection is still held, and
    // leaving the scope tries once more.
    void Close();
    // The connection, left open; the scope no longer closes it.
    ConnectionPtr Release();

private:
    IcDataAccess& m_engine;
    ConnectionPtr m_connection;
};

}  // namespace dwexado
