/*
 * Fills the process-wide class registry with the IDwexADO classes. It first puts the FoxPro and
 * ODBC providers in place, then records the two interfaces as names that cannot be created. It
 * then registers seven engine classes and six text builder classes, each under the ProgID
 * "IDwexADO.<class name>" with its class id and a factory.
 */
#include "dataaccess/RegisterIDwexADO.h"

#include "dataaccess/access/clsAccAdo.h"
#include "dataaccess/access/clsAccStr.h"
#include "dataaccess/foxprooledb/clsVfp7Ado.h"
#include "dataaccess/freetable/clsF26Ado.h"
#include "dataaccess/freetable/clsF26Str.h"
#include "dataaccess/mysql/clsMySqlAdo.h"
#include "dataaccess/mysql/clsMySqlStr.h"
#include "dataaccess/odbcdatasource/clsIfxAdo.h"
#include "dataaccess/odbcdatasource/clsIfxStr.h"
#include "dataaccess/sqlserver/clsSqlAdo.h"
#include "dataaccess/sqlserver/clsSqlStr.h"
#include "dataaccess/vfp/clsVfpAdo.h"
#include "dataaccess/vfp/clsVfpStr.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/adodb/odbc/OdbcProvider.h"
#include "platform/component/ClassRegistry.h"

namespace dwexado {
namespace {

// Every creatable class goes through here, so all share the "IDwexADO." prefix and the same
// factory shape. The lambda captures nothing and makes a new default-constructed object on each
// call, so no instance is shared between callers.
template <class Class>
void registerCreatable(com::ClassRegistry& registry, const char* className, const char* classId)
{
    // The class name is joined as Latin-1, so only plain ASCII class names are expected.
    registry.registerClass(QStringLiteral("IDwexADO.") + QLatin1String(className), QLatin1String(classId),
                           [] { return std::make_shared<Class>(); });
}

void registerAll(com::ClassRegistry& registry)
{
    // The FoxPro engines reach their databases through the embedded FoxPro provider, the
    // server engines through the ODBC backend.
    adodb::RegisterFoxProProvider();
    // Both providers are registered unconditionally on every call, before any class.
    adodb::RegisterOdbcProvider();

    // The interfaces get a name and an id but no factory.
    registry.registerNonCreatable(QStringLiteral("IDwexADO.IcDataAccess"),
                                  QStringLiteral("{D9D93A12-C5ED-11D4-A638-00A0CC24E694}"));
    registry.registerNonCreatable(QStringLiteral("IDwexADO.IcStrBuild"),
                                  QStringLiteral("{D9D93A14-C5ED-11D4-A638-00A0CC24E694}"));

    registerCreatable<clsVfpAdo>(registry, "clsVfpAdo", "{D9D93A67-C5ED-11D4-A638-00A0CC24E694}");
    registerCreatable<clsVfp7Ado>(registry, "clsVfp7Ado", "{56AFA41A-69E4-48CF-9E77-73F234C7FCEB}");
    registerCreatable<clsF26Ado>(registry, "clsF26Ado", "{0D6BEF19-F041-11D4-A639-00A0CC24E694}");
    registerCreatable<clsSqlAdo>(registry, "clsSqlAdo", "{D9D93A65-C5ED-11D4-A638-00A0CC24E694}");
    registerCreatable<clsMySqlAdo>(registry, "clsMySqlAdo", "{F13B298E-B96B-401B-B363-10DA152A131E}");
    registerCreatable<clsIfxAdo>(registry, "clsIfxAdo", "{306F2632-C762-11D4-A638-00A0CC24E694}");
    registerCreatable<clsAccAdo>(registry, "clsAccAdo", "{229F6EBD-39A2-44C3-B3C3-BB8BAA6E49CF}");

    // The builders follow; clsVfp7Ado has no matching builder registered here, so there are six
    // builders for seven engines.
    registerCreatable<clsVfpStr>(registry, "clsVfpStr", "{D9D93A18-C5ED-11D4-A638-00A0CC24E694}");
    registerCreatable<clsF26Str>(registry, "clsF26Str", "{0D6BEF17-F041-11D4-A639-00A0CC24E694}");
    registerCreatable<clsSqlStr>(registry, "clsSqlStr", "{D9D93A16-C5ED-11D4-A638-00A0CC24E694}");
    registerCreatable<clsMySqlStr>(registry, "clsMySqlStr", "{6D05DEC0-1F04-4829-9C1C-1C827A4D6EDD}");
    registerCreatable<clsIfxStr>(registry, "clsIfxStr", "{306F2634-C762-11D4-A638-00A0CC24E694}");
    registerCreatable<clsAccStr>(registry, "clsAccStr", "{DF4704DB-6238-4702-A0DF-DC5A27F43A3D}");
}

}  // namespace
}  // namespace dwexado

void RegisterIDwexADO()
{
    // Each call hands the same names, ids and factories to the single registry instance.
    dwexado::registerAll(com::ClassRegistry::instance());
}
