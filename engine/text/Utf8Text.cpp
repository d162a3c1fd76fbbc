/*
 * Converts between UTF-8 bytes and UTF-16 text. Decode checks well-formedness while it writes
 * straight into the QString's buffer, and reports whether any surrogate pairs came out.
 * EncodeCharacter writes one code point. The shared EncodeText loop pairs surrogates and passes a
 * lone one to a policy: Encode writes U+FFFD for it, EncodeAsStored writes "?".
 */
#include "engine/text/Utf8Text.h"

namespace engine::utf8 {

namespace {

constexpr bool IsContinuation(unsigned char byte)
{
    // Continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80.
    return (byte & 0xC0) == 0x80;
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

Decoding Decode(std::string_view bytes, QString& text)
{
    // A UTF-8 text never has more UTF-16 units than bytes.
    text.resize(qsizetype(bytes.size()));
    // Units are written in place, and the string is shrunk to the written length once decoding
    // ends.
    char16_t* const begin = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = begin;
    bool pairs = false;
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
            continue;
        }
        const std::ptrdiff_t left = end - in;
        // C0 and C1 are excluded because they could only encode U+0000-U+007F (overlong). C3 A9
        // gives (0x03 << 6) | 0x29 = U+00E9.
        if (lead >= 0xC2 && lead <= 0xDF) {
            if (left < 2 || !IsContinuation(in[1]))
                return Decoding::NotUtf8;
            *out++ = char16_t(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            // A sequence that the end of the bytes cuts short counts as not UTF-8.
            if (left < 3 || !IsContinuation(in[1]) || !IsContinuation(in[2]))
                return Decoding::NotUtf8;
            // E0 would be overlong below A0; ED above 9F would be a surrogate.
            if ((lead == 0xE0 && in[1] < 0xA0) || (lead == 0xED && in[1] > 0x9F))
                return Decoding::NotUtf8;
            *out++ = char16_t(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
            in += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            if (left < 4 || !IsContinuation(in[1]) || !IsContinuation(in[2]) || !IsContinuation(in[3]))
                return Decoding::NotUtf8;
            // F0 would be overlong below 90; F4 above 8F would pass U+10FFFF.
            if ((lead == 0xF0 && in[1] < 0x90) || (lead == 0xF4 && in[1] > 0x8F))
                return Decoding::NotUtf8;
            // F0 9F 98 80 gives 0x1F000 | 0x600 | 0 = U+1F600, written as two UTF-16 units.
            const char32_t code = (char32_t(lead & 0x07) << 18) | (char32_t(in[1] & 0x3F) << 12)
                                  | (char32_t(in[2] & 0x3F) << 6) | char32_t(in[3] & 0x3F);
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
            pairs = true;
            in += 4;
        } else {
            // A continuation byte without its lead, C0, C1 (overlong) or F5 and above.
            return Decoding::NotUtf8;
        }
    }
    text.resize(out - begin);
    return pairs ? Decoding::Utf8WithPairs : Decoding::Utf8;
}

char* EncodeCharacter(char32_t code, char* out)
{
    if (code < 0x80) {
        *out++ = char(code);
        return out;
    }
    // U+00E9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9 below.
    if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
    } else if (code < 0x10000) {
        // U+FFFD itself takes three bytes, so the replacement stays inside this branch.
        if (QChar::isSurrogate(code))
            code = kReplacement;
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    return out;
}

namespace {

// Writes the UTF-8 of text at out, a surrogate without its pair as lone(out).
template <typename Lone>
char* EncodeText(QStringView text, char* out, Lone&& lone)
{
    const char16_t* const data = text.utf16();
    const qsizetype size = text.size();
    // Three bytes per unit is enough: a pair takes four bytes for two units.
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i];
        if (unit < 0x80) {
            *out++ = char(unit);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
            out = EncodeCharacter(QChar::surrogateToUcs4(unit, data[i + 1]), out);
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            out = lone(out);
        } else {
            out = EncodeCharacter(unit, out);
        }
    }
    return out;
}

}  // namespace

char* Encode(QStringView text, char* out)
{
    return EncodeText(text, out, [](char* at) { return EncodeCharacter(kReplacement, at); });
}

char* EncodeAsStored(QStringView text, char* out)
{
    return EncodeText(text, out, [](char* at) {
        *at = '?';
        return at + 1;
    });
}

}  // namespace engine::utf8
