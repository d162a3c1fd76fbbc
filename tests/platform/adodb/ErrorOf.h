#pragma once

#include "platform/component/ComError.h"

#include <cstdint>
#include <optional>

namespace adodb::suite {

// The error a call raises, or nothing when it succeeds.
template <class Call>
std::optional<com::ComError> ErrorOf(Call&& call)
{
    try {
        call();
    } catch (const com::ComError& e) {
        return e;
    }
    return std::nullopt;
}

template <class Call>
std::int32_t ErrorNumberOf(Call&& call)
{
    const auto error = ErrorOf(std::forward<Call>(call));
    return error ? error->number() : 0;
}

}  // namespace adodb::suite
