#pragma once

#include "platform/adodb/provider/Provider.h"

namespace adodb {

// Registers the embedded FoxPro provider in the layer's provider registry: FoxPro driver strings
// and the FoxPro OLE DB provider then open through it. A provider already in place (a test's
// fake) stays.
void RegisterFoxProProvider();

// The embedded FoxPro provider: FoxPro containers and free-table folders kept in SQLite files
// (see FoxProDatabase.h). Reads "SourceDB"/"SourceType" (ODBC driver form) or "Data Source"
// (OLE DB form) from the connection string. Never creates a database.
class FoxProProvider : public Provider {
public:
    std::unique_ptr<ProviderSession> Open(const ConnectionRequest& request) override;
};

}  // namespace adodb
