#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Turns the bytes of a UTF-16 file, handed over a block at a time, into UTF-8, so that its lines
// are read as the lines of a UTF-8 file are. A unit or a surrogate pair split between two blocks
// waits for the next one; what cannot be decoded (a surrogate without its pair, an odd byte at the
// end of the file) becomes U+FFFD, and the line it stood in is remembered, so that the reader can
// say so.
class Utf16Stream {
public:
    explicit Utf16Stream(bool bigEndian) : m_bigEndian(bigEndian) {}

    // Replaces out with the UTF-8 of the block's bytes; last says no block follows.
    void Convert(std::string_view block, bool last, std::vector<char>& out);
    // Whether the line of that number (the first line is 1; each line feed ends one) held
    // something that could not be decoded. Asked of the lines in their order, any line skipped;
    // what was converted of the lines before it is forgotten.
    bool HadUndecodable(std::int64_t lineNumber);

private:
    char16_t Unit(unsigned char first, unsigned char second) const;
    // Writes U+FFFD at out for what could not be decoded in the current line; the end of it.
    char* Undecodable(char* out);

    bool m_bigEndian;
    std::optional<unsigned char> m_oddByte;  // the first byte of a unit the block before split
    std::optional<char16_t> m_high;          // a high surrogate waiting for its low one
    std::int64_t m_line = 1;                 // the line of the next unit
    std::deque<std::int64_t> m_undecodable;  // the lines converted with a U+FFFD of their own, in order
};

}  // namespace engine
