/*
 * Registers the ODBC backend once. It opens each session by translating the request into an ODBC
 * connection string and connecting an OdbcSession with the request's time-out.
 */
#include "platform/adodb/odbc/OdbcProvider.h"

#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/odbc/OdbcConnectionString.h"
#include "platform/adodb/odbc/OdbcSession.h"

namespace adodb {

void RegisterOdbcProvider()
{
    auto& registry = ProviderRegistry::instance();
    // An already registered backend is left in place.
    if (!registry.Registered(ProviderRegistry::Backend::Odbc))
        registry.Register(ProviderRegistry::Backend::Odbc, std::make_shared<odbc::OdbcProvider>());
}

namespace odbc {

std::unique_ptr<ProviderSession> OdbcProvider::Open(const ConnectionRequest& request)
{
    return std::make_unique<OdbcSession>(OdbcConnectionString::translate(request), request.timeoutSeconds);
}

}  // namespace odbc
}  // namespace adodb
