#pragma once

// What a test that measures the program's own stack needs to know of a sanitizer build.

#include <cstddef>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// A thread stack that holds what the plain build fits in `bytes`: AddressSanitizer surrounds
// every local with guard zones and makes frames several times larger.
constexpr std::size_t StackOfPlainSize(std::size_t bytes)
{
    return kAddressSanitizer ? bytes * 16 : bytes;
}

}  // namespace testsupport
