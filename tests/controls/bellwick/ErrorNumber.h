#pragma once

#include "platform/component/ComError.h"

#include <functional>

// The number of the error an action raises; 0 when it raises none.
inline int errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const com::ComError& error) {
        return error.number();
    }
    return 0;
}
