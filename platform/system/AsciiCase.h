#pragma once

#include <QChar>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

// Letter case of plain ASCII text, the one place it is written: A to Z and a to z change by their
// bit 0x20, no other character changes. For ASCII this is what the simple case mapping
// (sys::characters::AppendCased) gives, at a fraction of its cost; a text with any character
// beyond ASCII is cased by that mapping instead. Callers: the field formatter's upper and lower
// case and proper names (basApplication), the filter form of the engine's hash indexes
// (FilterKey) and the id keys packed from a line's bytes (PackedIdKeys), which must make the same
// key of a text as FilterKey does.
namespace sys::ascii {

// The character in upper (or lower) case when it is an ASCII letter; any other as it is.
template <typename Char>
constexpr Char Cased(Char c, bool upper)
{
    using Unit = std::make_unsigned_t<Char>;
    const Unit first = upper ? Unit('a') : Unit('A');
    return Char(Unit(c) ^ (Unit(Unit(c) - first) < 26 ? 0x20 : 0));
}
inline QChar Upper(QChar c)
{
    return QChar(Cased(c.unicode(), true));
}
inline QChar Lower(QChar c)
{
    return QChar(Cased(c.unicode(), false));
}

// Eight bytes in one word with their ASCII letters cased, each byte on its own. Every byte must be
// below 0x80: of any other the result means nothing. Added to, a byte reaches 0x80 from the first
// letter that changes on, and again from the one after the last, without a carry into the next.
constexpr std::uint64_t CasedEight(std::uint64_t eight, bool upper)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kTops = 0x8080808080808080ull;
    const std::uint64_t fromFirst = std::uint64_t(upper ? 0x80 - 'a' : 0x80 - 'A') * kOnes;
    const std::uint64_t pastLast = std::uint64_t(upper ? 0x80 - 'z' - 1 : 0x80 - 'Z' - 1) * kOnes;
    const std::uint64_t letters = (eight + fromFirst) & ~(eight + pastLast) & kTops;
    return eight ^ (letters >> 2);
}
// Whether a word of eight bytes holds one of 0x80 or above.
constexpr bool BeyondAscii(std::uint64_t eight)
{
    return (eight & 0x8080808080808080ull) != 0;
}

// The fewer than eight bytes at from, count of them (at least one), with their ASCII letters cased,
// written at out, which may be their own memory; whether they are plain ASCII (else nothing is
// written). They are read and written as two words of a fixed size that overlap in the middle, as
// sys::CopyShort copies: a word of a fixed size needs no call, and the bytes both words hold are
// cased alike.
inline bool CasedShort(const char* from, std::size_t count, char* out, bool upper)
{
    const auto caseTwo = [&](auto first) {
        constexpr std::size_t size = sizeof first;
        decltype(first) last;
        std::memcpy(&first, from, size);
        std::memcpy(&last, from + count - size, size);
        const std::size_t shift = 8 * (count - size);
        const std::uint64_t eight = CasedEight(std::uint64_t(first) | std::uint64_t(last) << shift, upper);
        if (BeyondAscii(std::uint64_t(first) | std::uint64_t(last)))
            return false;
        first = decltype(first)(eight);
        last = decltype(last)(eight >> shift);
        std::memcpy(out, &first, size);
        std::memcpy(out + count - size, &last, size);
        return true;
    };
    if (count >= 4)
        return caseTwo(std::uint32_t{});
    if (count >= 2)
        return caseTwo(std::uint16_t{});
    const auto byte = static_cast<unsigned char>(*from);
    if (byte >= 0x80)
        return false;
    *out = char(Cased(byte, upper));
    return true;
}

// Writes the value with its ASCII letters in upper (or lower) case at out, which may be the
// value's own memory; whether the value is plain ASCII. When it is not, what is written means
// nothing: the pass stops at the first group of eight holding a character beyond ASCII, and
// what it wrote before is each character in its ASCII case or as it was.
template <typename Char>
[[gnu::always_inline]] inline bool Cased(std::basic_string_view<Char> value, Char* out, bool upper)
{
    static_assert(sizeof(Char) <= 2);
    if constexpr (sizeof(Char) == 1) {
        // Bytes eight at a time, the last eight of a longer value overlapping those before
        // them (cased again alike); a value of fewer than eight as a short group.
        const std::size_t size = value.size();
        if (size < 8)
            return size == 0 || CasedShort(value.data(), size, out, upper);
        for (std::size_t at = 0;; at += 8) {
            at = std::min(at, size - 8);
            std::uint64_t eight = 0;
            std::memcpy(&eight, value.data() + at, 8);
            if (BeyondAscii(eight))
                return false;
            eight = CasedEight(eight, upper);
            std::memcpy(out + at, &eight, 8);
            if (at + 8 == size)
                return true;
        }
    } else {
        // Eight units at a time without a branch a unit, the first eight holding one beyond
        // ASCII ending the pass.
        using Unit = std::make_unsigned_t<Char>;
        for (std::size_t at = 0; at < value.size();) {
            const std::size_t end = std::min(value.size(), at + 8);
            Unit all = 0;
            for (; at < end; ++at) {
                all |= Unit(value[at]);
                out[at] = Cased(value[at], upper);
            }
            if (all >= 0x80)
                return false;
        }
        return true;
    }
}

}  // namespace sys::ascii
