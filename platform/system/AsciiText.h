#pragma once

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sys::ascii {

// Texts of plain ASCII are stored as their bytes; a million rows of a dozen texts each pass
// through these, eight characters at a time where the processor allows it, the last eight
// (or four) overlapping the ones before rather than taken one by one.

// Whether every character of text is below 0x80.
inline bool IsAscii(QStringView text)
{
    const char16_t* chars = text.utf16();
    const std::size_t size = std::size_t(text.size());
#if defined(__SSE2__)
    if (size >= 8) {
        __m128i any = _mm_setzero_si128();
        for (std::size_t i = 0; i + 8 < size; i += 8)
            any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i)));
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + size - 8)));
        // A bit at 0x80 or above in any character leaves some character unequal to zero.
        const __m128i high = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    if (size >= 4 && size <= 8) {
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        std::memcpy(&first, chars, sizeof first);
        std::memcpy(&last, chars + size - 4, sizeof last);
        return ((first | last) & 0xFF80FF80FF80FF80u) == 0;
    }
    char16_t high = 0;
    for (std::size_t i = 0; i < size; ++i)
        high |= chars[i];
    return high < 0x80;
}

// Writes the characters of an ASCII text (IsAscii) as bytes: text.size() of them.
inline void CopyAscii(QStringView text, char* out)
{
    const char16_t* chars = text.utf16();
    const std::size_t size = std::size_t(text.size());
#if defined(__SSE2__)
    const auto copyEight = [&](std::size_t at) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(wide, wide));
    };
    const auto copyFour = [&](std::size_t at) {
        const __m128i wide = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars + at));
        const std::int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(wide, wide));
        std::memcpy(out + at, &bytes, sizeof bytes);
    };
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8)
            copyEight(i);
        copyEight(size - 8);
        return;
    }
    if (size >= 4) {
        copyFour(0);
        copyFour(size - 4);
        return;
    }
#endif
    for (std::size_t i = 0; i < size; ++i)
        out[i] = char(chars[i]);
}

// IsAscii and CopyAscii in one pass: writes text.size() bytes to out and tells whether they
// are the text's characters, every one below 0x80. When not, the bytes written mean nothing.
inline bool CopyIfAscii(QStringView text, char* out)
{
    const char16_t* chars = text.utf16();
    const std::size_t size = std::size_t(text.size());
#if defined(__SSE2__)
    if (size >= 8) {
        __m128i any = _mm_setzero_si128();
        const auto copyEight = [&](std::size_t at) {
            const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
            any = _mm_or_si128(any, wide);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(wide, wide));
        };
        for (std::size_t i = 0; i + 8 < size; i += 8)
            copyEight(i);
        copyEight(size - 8);
        const __m128i high = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF;
    }
    if (size >= 4) {
        const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars));
        const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(chars + size - 4));
        const std::int32_t firstBytes = _mm_cvtsi128_si32(_mm_packus_epi16(first, first));
        const std::int32_t lastBytes = _mm_cvtsi128_si32(_mm_packus_epi16(last, last));
        std::memcpy(out, &firstBytes, sizeof firstBytes);
        std::memcpy(out + size - 4, &lastBytes, sizeof lastBytes);
        const std::uint64_t any = std::uint64_t(_mm_cvtsi128_si64(_mm_or_si128(first, last)));
        return (any & 0xFF80FF80FF80FF80u) == 0;
    }
#endif
    char16_t high = 0;
    for (std::size_t i = 0; i < size; ++i) {
        high |= chars[i];
        out[i] = char(chars[i]);
    }
    return high < 0x80;
}

// Whether the first text.size() bytes are plain ASCII, each the character at its place.
inline bool SameAscii(const char* bytes, QStringView text)
{
    const char16_t* chars = text.utf16();
    const std::size_t size = std::size_t(text.size());
#if defined(__SSE2__)
    // Characters above 0xFF pack to 0xFF, which no ASCII byte equals.
    const auto sameEight = [&](std::size_t at) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + at));
        const __m128i mine = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + at));
        const __m128i equal = _mm_cmpeq_epi8(_mm_packus_epi16(wide, wide), mine);
        return (_mm_movemask_epi8(equal) & 0xFF) == 0xFF && (_mm_movemask_epi8(mine) & 0xFF) == 0;
    };
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8)
            if (!sameEight(i))
                return false;
        return sameEight(size - 8);
    }
#endif
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80 || byte != chars[i])
            return false;
    }
    return true;
}

}  // namespace sys::ascii
