#include "platform/adodb/odbc/OdbcProvider.h"

#include "platform/adodb/ProviderRegistry.h"
#include "platform/adodb/odbc/OdbcConnectionString.h"
#include "platform/adodb/odbc/OdbcSession.h"

namespace adodb {

void RegisterOdbcProvider()
{
    ProviderRegistry::instance().Register(ProviderRegistry::Backend::Odbc, std::make_shared<odbc::OdbcProvider>());
}

namespace odbc {

std::unique_ptr<ProviderSession> OdbcProvider::Open(const ConnectionRequest& request)
{
    return std::make_unique<OdbcSession>(OdbcConnectionString::translate(request), request.timeoutSeconds);
}

}  // namespace odbc
}  // namespace adodb
