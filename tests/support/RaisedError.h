#pragma once

#include "platform/component/ComError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace testsupport {

// The error a call raises; nothing when it returns.
template <class Call>
std::optional<com::ComError> errorRaisedBy(Call&& call)
{
    try {
        std::forward<Call>(call)();
    } catch (const com::ComError& error) {
        return error;
    }
    return std::nullopt;
}

// The number of the error a call raises; 0 when it returns.
template <class Call>
std::int32_t errorNumberRaisedBy(Call&& call)
{
    const std::optional<com::ComError> error = errorRaisedBy(std::forward<Call>(call));
    return error ? error->number() : 0;
}

// The error a call must raise: a test failure, and an error numbered 0, when it returns.
template <class Call>
com::ComError requiredErrorRaisedBy(Call&& call)
{
    if (std::optional<com::ComError> error = errorRaisedBy(std::forward<Call>(call)))
        return *std::move(error);
    ADD_FAILURE() << "no error raised";
    return com::ComError(0, {}, {});
}

}  // namespace testsupport
