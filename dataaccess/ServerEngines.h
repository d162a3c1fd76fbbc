#pragma once

#include "platform/component/ClassRegistry.h"

namespace dwexado {

// Registers clsSqlAdo, clsMySqlAdo, clsIfxAdo and clsAccAdo by their ProgIDs
// ("IDwexADO.clsSqlAdo", ...) and class ids.
void registerServerEngines(com::ClassRegistry& registry);

}  // namespace dwexado
