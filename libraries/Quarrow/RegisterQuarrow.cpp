/*
 * Registers factories for the lookup object and the table with the class registry, each making a
 * fresh shared instance under its ProgId and ClassId.
 */
#include "libraries/Quarrow/RegisterQuarrow.h"

#include "libraries/Quarrow/CArray.h"
#include "libraries/Quarrow/CCodeFilePickerRS.h"

void RegisterQuarrow()
{
    using namespace quarrow;
    auto& registry = com::ClassRegistry::instance();
    registry.registerClass(CCodeFilePickerRS::ProgId, CCodeFilePickerRS::ClassId,
                           [] { return std::make_shared<CCodeFilePickerRS>(); });
    registry.registerClass(CArray::ProgId, CArray::ClassId, [] { return std::make_shared<CArray>(); });
}
