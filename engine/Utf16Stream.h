#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Turns the bytes of a UTF-16 file, handed over a block at a time, into UTF-8, so that its lines
// are read as the lines of a UTF-8 file are. A unit or a surrogate pair split between two blocks
// waits for the next one; what cannot be decoded (a surrogate without its pair, an odd byte at the
// end of the file) becomes U+FFFD.
class Utf16Stream {
public:
    explicit Utf16Stream(bool bigEndian) : m_bigEndian(bigEndian) {}

    // Replaces out with the UTF-8 of the block's bytes; last says no block follows.
    void Convert(std::string_view block, bool last, std::vector<char>& out);

private:
    char16_t Unit(unsigned char first, unsigned char second) const;

    bool m_bigEndian;
    std::optional<unsigned char> m_oddByte;  // the first byte of a unit the block before split
    std::optional<char16_t> m_high;          // a high surrogate waiting for its low one
};

}  // namespace engine
