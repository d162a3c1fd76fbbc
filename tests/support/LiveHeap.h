#pragma once

// Bytes the process holds on the heap now: what is allocated and not yet freed, whichever
// allocator the build uses. Freed memory the allocator keeps for reuse does not count.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define TARNWELL_LIVE_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWELL_LIVE_HEAP_FROM_SANITIZER 1
#endif
#endif

#if defined(TARNWELL_LIVE_HEAP_FROM_SANITIZER)
// The sanitizer runtime's own count; its header is not installed with every compiler.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testsupport {

inline std::size_t LiveHeapBytes()
{
#if defined(TARNWELL_LIVE_HEAP_FROM_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks in the arenas, and the large ones mapped apart
#endif
}

}  // namespace testsupport
