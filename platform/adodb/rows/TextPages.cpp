#include "platform/adodb/rows/TextPages.h"

#include <algorithm>

namespace adodb {

namespace {
constexpr std::size_t kFirstPage = 512;
}  // namespace

char* TextPages::AllocateInNewPage(std::size_t length, std::uint64_t& location)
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
    return Take(m_pages.back(), length, location);
}

void TextPages::Clear()
{
    m_pages.clear();
    m_used = 0;
}

}  // namespace adodb
