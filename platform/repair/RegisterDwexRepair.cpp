/*
 * Registers the FoxPro provider, then crepair by ProgID and class id with a factory making a new
 * instance each time, and _crepair as not creatable.
 */
#include "platform/repair/RegisterDwexRepair.h"

#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/repair/crepair.h"

void RegisterDwexRepair()
{
    using dwexrepair::crepair;
    adodb::RegisterFoxProProvider();
    auto& registry = com::ClassRegistry::instance();
    registry.registerClass(crepair::ProgId, crepair::ClassId, [] { return std::make_shared<crepair>(); });
    registry.registerNonCreatable(QStringLiteral("dwexrepair._crepair"), dwexrepair::_crepair::InterfaceId);
}
