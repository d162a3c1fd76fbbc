#pragma once

#include "engine/reader/LineScan.h"
#include "platform/system/Contract.h"

#include <cstddef>
#include <string_view>

namespace engine {

// The fields of a delimited ASCII line, taken in order from the first: each ends at the next
// delimiter, sought from the field's start as the field is taken, and the last at the line's end.
//
// Its contract, which the scan and the reader keep:
// - The line holds as many delimiters as it has fields but one: the scan counted them
//   (LineBytes::sought), and a line of another count is refused before its fields are taken. Every
//   field but the last so ends at a delimiter within the line.
// - kReadablePastLine bytes after the line's end may be read (FileLines::ReadablePastLine): the
//   search reads sixteen bytes at a time, the last of them at most that many bytes past the end.
// - Next is asked once for each field, no more.
class FieldEnds {
public:
    static constexpr std::size_t kReadablePastLine = LineScan::kFindReadsPast;

    FieldEnds() = default;
    // The fields of the line, of the delimiter, which has that many fields.
    FieldEnds(std::string_view line, unsigned char delimiter, std::size_t fields)
        : m_at(line.data()), m_end(line.data() + line.size()), m_left(fields), m_delimiter(delimiter)
    {
        TARNWELL_EXPECTS(fields > 0);
    }
    // The next field of the line.
    [[gnu::always_inline]] std::string_view Next()
    {
        TARNWELL_EXPECTS(m_left > 0);
        const char* const begin = m_at;
        const char* const end = --m_left == 0 ? m_end : LineScan::FindAhead(begin, m_delimiter);
        TARNWELL_EXPECTS(end <= m_end);
        m_at = end + 1;
        return std::string_view(begin, std::size_t(end - begin));
    }

private:
    const char* m_at = nullptr;   // the next field's start
    const char* m_end = nullptr;  // the line's end
    std::size_t m_left = 0;       // the fields not taken yet
    unsigned char m_delimiter = 0;
};

}  // namespace engine
