#pragma once

// Checked contracts of the fast paths: TARNWELL_EXPECTS(cond) states what a caller must hold to
// when a function is entered. A build with TARNWELL_CHECK_CONTRACTS defined (a Debug build, and
// every sanitized build) checks it and aborts with the file, the line and the condition's text
// when it does not hold; any other build compiles it to nothing, and the condition is not
// evaluated. RelWithDebInfo defines NDEBUG, so a plain assert would never be seen there.

#if defined(TARNWELL_CHECK_CONTRACTS)

#include <cstdio>
#include <cstdlib>

namespace sys::contract {

[[noreturn]] inline void Broken(const char* file, int line, const char* condition)
{
    std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace sys::contract

#define TARNWELL_EXPECTS(cond) \
    ((cond) ? static_cast<void>(0) : ::sys::contract::Broken(__FILE__, __LINE__, #cond))
// Code that only a checked build keeps, such as the bookkeeping a contract is checked against.
#define TARNWELL_IF_CHECKED(...) __VA_ARGS__

#else

#define TARNWELL_EXPECTS(cond) static_cast<void>(0)
#define TARNWELL_IF_CHECKED(...)

#endif
