/*
 * Adds the picker to the component registry so it can be created by program identifier or class
 * id.
 */
#include "controls/Vindle/RegisterVindle.h"

#include "controls/Vindle/CodeFilePicker.h"
#include "platform/component/ClassRegistry.h"

#include <memory>

namespace vindle {

void RegisterVindle()
{
    com::ClassRegistry::instance().registerClass(CodeFilePicker::ProgId, CodeFilePicker::ClassId,
                                                 [] { return std::make_shared<CodeFilePicker>(); });
}

}  // namespace vindle
