#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sys {

// Copies size bytes. Most texts a row holds are short: they are copied as two blocks of a fixed
// size that overlap in the middle, which needs no call, and never touch a byte beyond them.
inline void CopyShort(char* to, const char* from, std::size_t size)
{
    const auto copyTwo = [&](auto block) {
        constexpr std::size_t length = sizeof block;
        std::memcpy(&block, from, sizeof block);
        decltype(block) last;
        std::memcpy(&last, from + size - length, sizeof last);
        std::memcpy(to, &block, sizeof block);
        std::memcpy(to + size - length, &last, sizeof last);
    };
    if (size >= 32)
        std::memcpy(to, from, size);
    else if (size >= 16)
        copyTwo(std::array<std::uint64_t, 2>{});
    else if (size >= 8)
        copyTwo(std::uint64_t{});
    else if (size >= 4)
        copyTwo(std::uint32_t{});
    else if (size >= 2)
        copyTwo(std::uint16_t{});
    else if (size == 1)
        *to = *from;
}

}  // namespace sys
