#pragma once

// What the process holds on the heap and in memory, for tests of what a task gives back when it
// ends.

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// Bytes allocated and not yet freed, whichever allocator the build uses. Freed memory the
// allocator keeps for reuse does not count.
inline std::size_t LiveHeapBytes()
{
#if defined(TARNWELL_LIVE_HEAP_FROM_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks in the arenas, and the large ones mapped apart
#endif
}

// Resident memory of the process, in KiB.
inline long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Makes and frees about `mebibytes` MiB of small blocks, as a large import leaves them, and
// returns one block made after them. While it is held the top of the heap is in use, so the
// C library keeps the freed blocks until they are handed back on purpose.
inline std::unique_ptr<char[]> FreedSmallBlocks(std::size_t mebibytes)
{
    constexpr std::size_t kBlock = 96;
    std::vector<std::unique_ptr<char[]>> blocks(mebibytes * 1024 * 1024 / (kBlock + 16));
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(kBlock);
        block[0] = 1;  // touched, so the page is resident
    }
    auto top = std::make_unique<char[]>(kBlock);
    top[0] = 1;
    return top;
}

}  // namespace testsupport
