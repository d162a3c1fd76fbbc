#pragma once

#include <QString>

namespace framework {

// Whether the staging database holds a table of this name. The staging tables live inside the
// staging database's one file here, so its catalog, not a file per table, tells; names compare
// without letter case, as the database compares them. Raises what the open or the read raises.
bool StagingTableExists(const QString& table);

}  // namespace framework
