#include "engine/run/EngineGlobals.h"

#include "engine/codes/CCodeHelper.h"
#include "engine/codes/CCodeTranslator.h"

std::shared_ptr<engine::CCodeHelper> gobjCodeHelper;
std::shared_ptr<engine::CCodeTranslator> gobjCodeTranslator;
QString gstrAddAction;
QString gstrUpdAction;
QString gstrRecordSelectFilter;

namespace engine {

void RenewCodeObjects()
{
    // The old pair goes first, so two snapshots of the code tables are never held at once.
    gobjCodeHelper.reset();
    gobjCodeTranslator.reset();
    gobjCodeHelper = std::make_shared<CCodeHelper>();
    gobjCodeTranslator = std::make_shared<CCodeTranslator>();
}

}  // namespace engine
