#pragma once

#include "platform/adodb/provider/Provider.h"

#include <QString>
#include <map>
#include <memory>
#include <mutex>

namespace adodb {

// Chooses the backend of a connection from its Provider and connection string:
//  - "MSDASQL" whose DRIVER names "Microsoft Visual FoxPro Driver", and "VFPOLEDB.1"
//    (also "VFPOLEDB"), go to the embedded FoxPro provider (foxpro/);
//  - an unset provider, other "MSDASQL" strings, "SQLOLEDB", "SQLNCLI" and
//    "Microsoft.Jet.OLEDB.4.0" go to the ODBC backend (odbc/);
//  - anything else raises 3706, and so does a backend that has not been registered.
// Each provider's library registers it (RegisterFoxProProvider, RegisterOdbcProvider), so the
// layer itself links neither SQLite nor unixODBC.
// Tests replace a backend for a while with ScopedProvider (testing/FakeProvider.h).
class ProviderRegistry {
public:
    enum class Backend { FoxPro, Odbc };

    static ProviderRegistry& instance();

    // Raises 3706 for a provider name the layer does not know.
    static Backend Route(const QString& provider, const QString& connectionString);

    void Register(Backend backend, std::shared_ptr<Provider> provider);
    // The provider now registered for a backend; null when none is.
    std::shared_ptr<Provider> Registered(Backend backend) const;
    // The provider for a connection; raises 3706 when its backend is not registered.
    std::shared_ptr<Provider> Resolve(const QString& provider, const QString& connectionString) const;

private:
    ProviderRegistry();
    mutable std::mutex m_mutex;
    std::map<Backend, std::shared_ptr<Provider>> m_providers;
};

}  // namespace adodb
