#pragma once

#include "platform/system/Contract.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Where the fields of a delimited line end, as a scan of the line finds its delimiters.
//
// Its contract, which the scan and the fields' readers rely on:
// - The place before the first field is a sentinel (one before the line, -1), so the field of
//   every index is read the same way: from after the end of the field before it to its own end.
// - A scan hands over the delimiters of sixteen bytes at a time (at most kMostFoundAtOnce), and
//   writes each one's place without a test of its own: the places after the last field's end
//   are spare room for them. Delimiters beyond the fields the line should have are written into
//   that room, again and again, and never read; only their count is.
// - Field(index) is read for an index below the count of fields the layout was made for, and
//   only after End closed the line.
class FieldEnds {
public:
    // The most delimiters a scan finds at once: those among sixteen bytes.
    static constexpr std::size_t kMostFoundAtOnce = 16;

    // Room for the fields of lines of that many fields.
    void Reset(std::size_t fields)
    {
        m_places.assign(fields + 1 + kMostFoundAtOnce, 0);
        m_places.front() = kBeforeLine;
        m_fields = fields;
    }
    // A new line's scan begins.
    void Begin()
    {
        m_found = 0;
        TARNWELL_IF_CHECKED(m_closed = 0);
    }
    // The delimiters among sixteen bytes of the line from at: at plus the place of each bit set
    // in places (of sixteen bits).
    void Found(std::size_t at, std::uint32_t places)
    {
        TARNWELL_EXPECTS(places >> kMostFoundAtOnce == 0);
        std::size_t* const first = Ends() + std::min(m_found, m_fields);
        std::size_t* end = first;
        for (; places != 0; places &= places - 1)
            *end++ = at + std::size_t(std::countr_zero(places));
        m_found += std::size_t(end - first);
    }
    // The line, of size bytes, is scanned: its last field ends at its end. How many fields it has.
    std::size_t End(std::size_t size)
    {
        Ends()[std::min(m_found, m_fields)] = size;
        TARNWELL_IF_CHECKED(m_closed = m_found + 1);
        return m_found + 1;
    }
    // The field of that index of the line closed, which has the fields Reset made room for.
    std::string_view Field(std::string_view line, std::size_t index) const
    {
        TARNWELL_EXPECTS(m_places.front() == kBeforeLine);
        TARNWELL_EXPECTS(index < m_fields && m_closed == m_fields);
        const std::size_t begin = m_places[index] + 1;
        return std::string_view(line.data() + begin, m_places[index + 1] - begin);
    }

private:
    static constexpr std::size_t kBeforeLine = std::size_t(-1);
    std::size_t* Ends() { return m_places.data() + 1; }

    // The sentinel, the end of each field, then the spare room.
    std::vector<std::size_t> m_places;
    std::size_t m_fields = 0;
    std::size_t m_found = 0;
    TARNWELL_IF_CHECKED(std::size_t m_closed = 0;)
};

}  // namespace engine
