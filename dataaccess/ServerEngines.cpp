#include "dataaccess/ServerEngines.h"

#include "dataaccess/access/clsAccAdo.h"
#include "dataaccess/ifx/clsIfxAdo.h"
#include "dataaccess/mysql/clsMySqlAdo.h"
#include "dataaccess/sqlserver/clsSqlAdo.h"
#include "platform/adodb/ProviderRegistry.h"
#include "platform/adodb/odbc/OdbcProvider.h"

namespace dwexado {

namespace {
template <class Engine>
void registerEngine(com::ClassRegistry& registry, const char* className)
{
    registry.registerClass(QStringLiteral("IDwexADO.") + QLatin1String(className), Engine::classId(),
                           [] { return std::make_shared<Engine>(); });
}
}  // namespace

void registerServerEngines(com::ClassRegistry& registry)
{
    // The server engines reach their databases through the ODBC backend; a backend already
    // in place (a test's fake) stays.
    if (!adodb::ProviderRegistry::instance().Registered(adodb::ProviderRegistry::Backend::Odbc))
        adodb::RegisterOdbcProvider();
    registerEngine<clsSqlAdo>(registry, "clsSqlAdo");
    registerEngine<clsMySqlAdo>(registry, "clsMySqlAdo");
    registerEngine<clsIfxAdo>(registry, "clsIfxAdo");
    registerEngine<clsAccAdo>(registry, "clsAccAdo");
}

}  // namespace dwexado
