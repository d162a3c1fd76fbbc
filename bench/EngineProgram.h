#pragma once

#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/CDwexKey.h"
#include "framework/CEnvironment.h"
#include "framework/Globals.h"
#include "platform/component/ClassRegistry.h"

#include <QString>
#include <memory>

namespace bench {

// The program's globals on a program folder of its own, with both shipped databases laid out
// from the schema files in dataScripts: the environment, the key maker and the FoxPro
// data-access object, as the engine finds them in a run.
inline void StartEngineProgram(const QString& folder, const QString& dataScripts)
{
    datalayout::DataLayout(folder, dataScripts).Run();
    gobjEnvironment = std::make_shared<CEnvironment>(folder);
    gobjKey = std::make_shared<CDwexKey>();
    RegisterIDwexADO();
    gobjDataAccess =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
}

}  // namespace bench
