/*
 * Maps a connection's provider name and connection string to one of two backends, then hands out
 * the provider registered for that backend. Route is static and reads only its arguments.
 * Register, Registered and Resolve share the provider map under one mutex, so a backend can be
 * registered or replaced while other threads resolve. Resolve chains the two steps and raises
 * ProviderNotFound both for a name it does not know and for a backend with no provider yet.
 */
#include "platform/adodb/provider/ProviderRegistry.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/provider/ConnectionString.h"

namespace adodb {

namespace {
// True only when the DRIVER value, once trimmed, equals the FoxPro driver's name in any letter
// case, so a value padded with blanks still matches.
bool NamesFoxProDriver(const QString& connectionString)
{
    const QString driver = ConnectionString::Parse(connectionString).ValueOr(QStringLiteral("DRIVER"));
    return driver.trimmed().compare(QStringLiteral("Microsoft Visual FoxPro Driver"), Qt::CaseInsensitive) == 0;
}
}  // namespace

ProviderRegistry::ProviderRegistry() = default;

ProviderRegistry& ProviderRegistry::instance()
{
    // A function-local static is built once, on the first call, and its construction is
    // thread-safe by the language's rules.
    static ProviderRegistry registry;
    return registry;
}

ProviderRegistry::Backend ProviderRegistry::Route(const QString& provider, const QString& connectionString)
{
    // Names are compared trimmed and without case, so " vfpoledb " routes to FoxPro; the message
    // for an unknown name still shows the untrimmed text.
    const QString name = provider.trimmed();
    auto is = [&name](const char* known) { return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; };
    if (is("VFPOLEDB.1") || is("VFPOLEDB"))
        return Backend::FoxPro;
    if (name.isEmpty() || is("MSDASQL") || is("MSDASQL.1")) {
        // The platform's default provider is the ODBC bridge too.
        return NamesFoxProDriver(connectionString) ? Backend::FoxPro : Backend::Odbc;
    }
    if (is("SQLOLEDB") || is("SQLOLEDB.1") || is("SQLNCLI") || is("Microsoft.Jet.OLEDB.4.0"))
        return Backend::Odbc;
    RaiseError(errors::ProviderNotFound,
               QStringLiteral("%1 (%2)").arg(errors::Text(errors::ProviderNotFound), provider));
}

void ProviderRegistry::Register(Backend backend, std::shared_ptr<Provider> provider)
{
    const std::lock_guard lock(m_mutex);
    m_providers[backend] = std::move(provider);
}

std::shared_ptr<Provider> ProviderRegistry::Registered(Backend backend) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_providers.find(backend);
    // The shared pointer is returned as a copy, so the provider stays alive for the caller even if
    // Register replaces it in the meantime.
    return it == m_providers.end() ? nullptr : it->second;
}

std::shared_ptr<Provider> ProviderRegistry::Resolve(const QString& provider, const QString& connectionString) const
{
    const Backend backend = Route(provider, connectionString);
    if (auto found = Registered(backend))
        return found;
    const QString backendName = backend == Backend::FoxPro ? QStringLiteral("FoxPro provider") : QStringLiteral("ODBC bridge");
    RaiseError(errors::ProviderNotFound,
               QStringLiteral("%1 The %2 for provider '%3' is not available.")
                   .arg(errors::Text(errors::ProviderNotFound), backendName,
                        provider.isEmpty() ? QStringLiteral("(default)") : provider));
}

}  // namespace adodb
