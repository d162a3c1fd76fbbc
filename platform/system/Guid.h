#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace sys {

using GuidBytes = std::array<std::uint8_t, 16>;
// The 36 characters of a memory-order text as their ASCII bytes, held in place: a caller that
// copies them on (a new row's key) needs no string for them.
using GuidText = std::array<char, 36>;

// GUID services: a time-ordered (sequential) GUID and a random one, and the text form
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case, braces) of the platform.
class Guid {
public:
    using RandomSource = std::function<std::uint64_t()>;

    // A time-based (version 1) GUID structure whose bytes, in memory order, rise with time:
    // each new one sorts after the last, even many within one clock tick.
    static GuidBytes newSequential();
    // The memory-order characters of a new one, made in one call: an import makes one for
    // every new row.
    static GuidText newSequentialChars();
    // A random (version 4) UUID, in the same memory layout.
    static GuidBytes newRandom();

    // The platform's text of the GUID structure in these bytes: the first three fields read as
    // little-endian numbers, with braces, upper case (38 characters).
    static QString toText(const GuidBytes& bytes);
    // The bytes in memory order as hexadecimal groups 8-4-4-4-12, upper case, no braces.
    static QString toMemoryOrderText(const GuidBytes& bytes);
    // The same characters as ASCII bytes, without a string.
    static GuidText toMemoryOrderChars(const GuidBytes& bytes);

    // Tests may fix the random source; an empty source restores the system's.
    static void setRandomSource(RandomSource source);
};

}  // namespace sys
