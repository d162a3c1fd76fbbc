#pragma once

#include "platform/adodb/Provider.h"

namespace adodb {

// The embedded FoxPro provider: FoxPro containers and free-table folders kept in SQLite files
// (see FoxProDatabase.h). Reads "SourceDB"/"SourceType" (ODBC driver form) or "Data Source"
// (OLE DB form) from the connection string. Never creates a database.
class FoxProProvider : public Provider {
public:
    FoxProProvider();
    std::unique_ptr<ProviderSession> Open(const ConnectionRequest& request) override;
};

}  // namespace adodb
