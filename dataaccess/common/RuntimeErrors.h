#pragma once

#include "platform/component/ComError.h"

#include <cstdint>

namespace dwexado {

// One of the run time's own errors that the builders and engines meet (com::errors), raised under
// the component's name with the run time's text, as the run time raises it: no source or
// description of a member's own is added.
com::ComError runtimeError(std::int32_t number);

}  // namespace dwexado
