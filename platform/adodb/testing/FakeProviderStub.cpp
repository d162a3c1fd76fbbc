// First cut of the fake provider: bodies follow.
#include "platform/adodb/testing/FakeProvider.h"
#include "platform/adodb/AdoErrors.h"

namespace adodb::testing {
// Keeps the inner provider it is given, moved into m_inner, so the fake shares ownership of it.
FakeProvider::FakeProvider(std::shared_ptr<Provider> inner) : m_inner(std::move(inner)) {}
std::unique_ptr<ProviderSession> FakeProvider::Open(const ConnectionRequest&)
{
    // RaiseError never returns, so each call ends in a thrown ComError carrying errors::Fail and
    // no session is produced.
    RaiseError(errors::Fail, QStringLiteral("not implemented"));
}
ScopedProvider::ScopedProvider(std::shared_ptr<Provider>, std::vector<ProviderRegistry::Backend>) {}
ScopedProvider::~ScopedProvider() = default;
}  // namespace adodb::testing
