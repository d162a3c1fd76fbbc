#include "dataaccess/ScopedConnection.h"

#include "platform/component/ComError.h"

#include <utility>

namespace dwexado {

ScopedConnection::ScopedConnection(IcDataAccess& engine, const QString& strDataSource,
                                   const QString& strInitialCatalog)
    : m_engine(engine), m_connection(engine.OpenConnection(strDataSource, strInitialCatalog))
{
}

ScopedConnection::~ScopedConnection()
{
    if (!m_connection)
        return;
    try {
        m_engine.CloseConnection(m_connection);
    } catch (const com::ComError&) {
        // The caller is told of the failure that ended the work, not of this close.
    }
}

void ScopedConnection::Close()
{
    m_engine.CloseConnection(m_connection);
    m_connection.reset();
}

ConnectionPtr ScopedConnection::Release()
{
    return std::exchange(m_connection, nullptr);
}

}  // namespace dwexado
