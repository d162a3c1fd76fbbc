#include "platform/adodb/TextPages.h"

#include <algorithm>

namespace adodb {

namespace {
// Location word: length in bits 0-19, offset in bits 20-39, page in bits 40-62.
constexpr unsigned kOffsetShift = TextPages::kLengthBits;
constexpr unsigned kPageShift = 2 * TextPages::kLengthBits;
constexpr std::size_t kFirstPage = 512;

std::size_t PageOf(std::uint64_t location) { return std::size_t((location & ~TextPages::kFreeBit) >> kPageShift); }
std::size_t OffsetOf(std::uint64_t location) { return std::size_t(location >> kOffsetShift) & TextPages::kMaxLength; }
}  // namespace

char* TextPages::Allocate(std::size_t length, std::uint64_t& location)
{
    if (length == 0) {
        location = 0;  // the empty text needs no room (and a full page no offset past its end)
        return nullptr;
    }
    if (m_pages.empty() || m_pages.back().capacity - m_pages.back().used < length) {
        // Each page doubles the last up to the limit; a text never straddles two pages.
        const std::size_t next = m_pages.empty() ? kFirstPage : std::min(m_pages.back().capacity * 2, kPageLimit);
        const std::size_t capacity = std::max(next, length);
        m_pages.push_back(Page{std::make_unique_for_overwrite<char[]>(capacity), capacity, 0});
    }
    Page& page = m_pages.back();
    location = (std::uint64_t(m_pages.size() - 1) << kPageShift) | (std::uint64_t(page.used) << kOffsetShift) | length;
    char* at = page.bytes.get() + page.used;
    page.used += length;
    m_used += length;
    return at;
}

char* TextPages::Writable(std::uint64_t location)
{
    return m_pages[PageOf(location)].bytes.get() + OffsetOf(location);
}

std::string_view TextPages::At(std::uint64_t location) const
{
    if (Length(location) == 0)
        return {};
    return {m_pages[PageOf(location)].bytes.get() + OffsetOf(location), Length(location)};
}

void TextPages::Clear()
{
    m_pages.clear();
    m_used = 0;
}

}  // namespace adodb
