#pragma once

#include "platform/adodb/provider/Provider.h"

namespace adodb {

// Registers the ODBC backend in the layer's provider registry: an unset provider, MSDASQL
// strings, the SQL Server providers and the Jet provider then open through unixODBC. A provider
// already in place (a test's fake) stays.
void RegisterOdbcProvider();

namespace odbc {

// The record-set layer's backend over unixODBC.
class OdbcProvider : public Provider {
public:
    std::unique_ptr<ProviderSession> Open(const ConnectionRequest& request) override;
};

}  // namespace odbc
}  // namespace adodb
