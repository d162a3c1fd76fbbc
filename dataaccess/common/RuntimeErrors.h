#pragma once

#include "platform/component/ComError.h"

namespace dwexado {

// The run time's own errors that the builders meet, raised under the component's name as the
// run time raises them: no source or description of a member's own is added.
class RuntimeErrors {
public:
    static constexpr std::int32_t Overflow = 6;
    static constexpr std::int32_t SubscriptOutOfRange = 9;
    static constexpr std::int32_t ObjectNotSet = 91;

    static com::ComError overflow();
    static com::ComError subscriptOutOfRange();
    // 91: a member was handed no object where it needs one.
    static com::ComError objectNotSet();
};

}  // namespace dwexado
