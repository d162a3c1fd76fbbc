#pragma once

#include <QString>
#include <QStringView>
#include <string_view>

namespace engine::utf8 {

// What decoding a line's bytes as UTF-8 found.
enum class Decoding {
    NotUtf8,        // the bytes are not well-formed UTF-8
    Utf8,           // decoded, every character one UTF-16 unit
    Utf8WithPairs,  // decoded, with characters beyond U+FFFF (two UTF-16 units each)
};

// Decodes bytes as UTF-8 into text, replacing what it held. Well-formed means no overlong form,
// no surrogate and nothing beyond U+10FFFF; on NotUtf8 text holds no meaningful value.
Decoding Decode(std::string_view bytes, QString& text);

// The most bytes Encode writes for a text of the given UTF-16 units.
constexpr qsizetype MaxEncodedBytes(qsizetype units)
{
    return 3 * units;
}

// Writes the UTF-8 of one character at out (four bytes at most) and returns the end of what it
// wrote; a surrogate code is no character and is written as U+FFFD.
char* EncodeCharacter(char32_t code, char* out);

// Writes the UTF-8 of text at out, which has room for MaxEncodedBytes of it, and returns the end of
// what it wrote. A surrogate without its pair is no character: it is written as U+FFFD.
char* Encode(QStringView text, char* out);
// Encode as a text column's store writes a text: a surrogate without its pair is written as "?".
char* EncodeAsStored(QStringView text, char* out);

}  // namespace engine::utf8
