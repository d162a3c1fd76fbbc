#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace adodb {

// The texts of one column as UTF-8 bytes, packed one after another in pages. A text is found
// by a location word (page, offset, length); pages grow from small to kPageLimit, so a set of
// a few rows costs a few hundred bytes and a large one a page at a time.
class TextPages {
public:
    static constexpr unsigned kLengthBits = 20;
    static constexpr std::size_t kPageLimit = std::size_t(1) << kLengthBits;
    // The longest text a page takes; longer ones are the caller's to keep elsewhere.
    static constexpr std::size_t kMaxLength = kPageLimit - 1;
    // Locations use the low 63 bits; the top bit is the caller's.
    static constexpr std::uint64_t kFreeBit = std::uint64_t(1) << 63;

    // Room for length bytes (at most kMaxLength); location is set to where they are.
    char* Allocate(std::size_t length, std::uint64_t& location)
    {
        if (length == 0 || m_pages.empty() || m_pages.back().capacity - m_pages.back().used < length)
            return AllocateInNewPage(length, location);
        return Take(m_pages.back(), length, location);
    }
    // The bytes at a location, writable in place (for a text no longer than the one there).
    char* Writable(std::uint64_t location) { return m_pages[PageOf(location)].bytes.get() + OffsetOf(location); }
    std::string_view At(std::uint64_t location) const
    {
        if (Length(location) == 0)
            return {};
        return {m_pages[PageOf(location)].bytes.get() + OffsetOf(location), Length(location)};
    }

    static std::size_t Length(std::uint64_t location) { return std::size_t(location & kMaxLength); }
    // The same place holding a shorter text.
    static std::uint64_t Shortened(std::uint64_t location, std::size_t length)
    {
        return (location & ~std::uint64_t(kMaxLength)) | length;
    }

    // Bytes handed out so far, in use or not.
    std::size_t Used() const { return m_used; }
    void Clear();

private:
    struct Page {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    // Allocate where the last page has no room, or for the empty text.
    char* AllocateInNewPage(std::size_t length, std::uint64_t& location);
    // Location word: length in bits 0-19, offset in bits 20-39, page in bits 40-62.
    static constexpr unsigned kOffsetShift = kLengthBits;
    static constexpr unsigned kPageShift = 2 * kLengthBits;
    static std::size_t PageOf(std::uint64_t location) { return std::size_t((location & ~kFreeBit) >> kPageShift); }
    static std::size_t OffsetOf(std::uint64_t location) { return std::size_t(location >> kOffsetShift) & kMaxLength; }
    char* Take(Page& page, std::size_t length, std::uint64_t& location)
    {
        location = (std::uint64_t(m_pages.size() - 1) << kPageShift) | (std::uint64_t(page.used) << kOffsetShift) | length;
        char* at = page.bytes.get() + page.used;
        page.used += length;
        m_used += length;
        return at;
    }

    std::vector<Page> m_pages;
    std::size_t m_used = 0;
};

}  // namespace adodb
