#pragma once

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace adodb::ascii {

// Texts of plain ASCII are stored as their bytes; a million rows of a dozen texts each pass
// through these two, eight characters at a time where the processor allows it.

// Whether every character of text is below 0x80.
inline bool IsAscii(QStringView text)
{
    const char16_t* chars = text.utf16();
    const std::size_t size = std::size_t(text.size());
    std::size_t i = 0;
    char16_t high = 0;
#if defined(__SSE2__)
    __m128i any = _mm_setzero_si128();
    for (; i + 8 <= size; i += 8)
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i)));
    // Any bit at 0x80 or above in some character sets a bit of the mask.
    const __m128i high16 = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high16, _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    for (; i < size; ++i)
        high |= chars[i];
    return high < 0x80;
}

// Writes the characters of an ASCII text (IsAscii) as bytes: text.size() of them.
inline void CopyAscii(QStringView text, char* out)
{
    const char16_t* chars = text.utf16();
    const std::size_t size = std::size_t(text.size());
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= size; i += 8) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(wide, wide));
    }
#endif
    for (; i < size; ++i)
        out[i] = char(chars[i]);
}

}  // namespace adodb::ascii
