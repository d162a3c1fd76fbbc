/*
 * Registers the connection and record-set classes with the component registry under their program
 * and class ids, each with a factory that makes a new shared object per request.
 */
#include "platform/adodb/recordset/AdoRegistration.h"

#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ClassRegistry.h"

namespace adodb {

void RegisterADODB()
{
    auto& registry = com::ClassRegistry::instance();
    registry.registerClass(QStringLiteral("ADODB.Connection"), QStringLiteral("{00000514-0000-0010-8000-00AA006D2EA4}"),
                           [] { return std::make_shared<Connection>(); });
    registry.registerClass(QStringLiteral("ADODB.Recordset"), QStringLiteral("{00000535-0000-0010-8000-00AA006D2EA4}"),
                           [] { return std::make_shared<Recordset>(); });
}

}  // namespace adodb
