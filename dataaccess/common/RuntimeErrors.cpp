/*
 * Builds a run time error under the component's name.
 */
#include "dataaccess/common/RuntimeErrors.h"

namespace dwexado {

com::ComError runtimeError(std::int32_t number)
{
    return com::ComError(number, QStringLiteral("IDwexADO"));
}

}  // namespace dwexado
