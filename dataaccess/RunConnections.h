#pragma once

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/KeptConnections.h"

#include <memory>

namespace dwexado {

// The connections of one run. While it lives the engine keeps each connection it opened once its
// user closes it, and lends it to the next that opens the same database: a run opens each of its
// databases once (twice where two users hold one at the same time, as a file's staging
// transaction and a read beside it). A connection is kept only at rest, with no transaction and no
// statement under way on it, so that between two of its users it holds no lock and no read of the
// database, and its next user reads what other writers committed meanwhile. When it ends, every
// kept connection is closed and the engine opens and closes each connection again. A run inside
// another (a driver's whole run around its import) keeps its connections with the outer one.
// Not copyable.
class RunConnections {
public:
    // Keeps nothing with a null engine.
    explicit RunConnections(std::shared_ptr<IcDataAccess> engine);
    ~RunConnections();
    RunConnections(const RunConnections&) = delete;
    RunConnections& operator=(const RunConnections&) = delete;

private:
    std::shared_ptr<IcDataAccess> m_engine;
    KeptConnections m_kept;
    // The outer run's, when this one is inside it.
    KeptConnections* m_outer = nullptr;
};

}  // namespace dwexado
