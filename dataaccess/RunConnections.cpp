#include "dataaccess/RunConnections.h"

#include <utility>

namespace dwexado {

RunConnections::RunConnections(std::shared_ptr<IcDataAccess> engine) : m_engine(std::move(engine))
{
    if (!m_engine)
        return;
    // A run inside another keeps its connections with the outer run's.
    m_outer = m_engine->KeepConnectionsIn(&m_kept);
    if (m_outer)
        m_engine->KeepConnectionsIn(m_outer);
}

RunConnections::~RunConnections()
{
    // The engine lets go of the kept connections before they are closed with m_kept.
    if (m_engine && !m_outer)
        m_engine->KeepConnectionsIn(nullptr);
}

}  // namespace dwexado
