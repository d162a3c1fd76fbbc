/*
 * Converts UTF-16 blocks to UTF-8. Each block's units pass through one take step, which pairs
 * surrogates, writes UTF-8 and counts line feeds. A unit's first byte, or a high surrogate, that a
 * block leaves unfinished is kept in the members until the next call. Each U+FFFD written records
 * its line in a sorted deque. HadUndecodable then consumes that deque from the front, so a line
 * must be converted before it is asked about.
 */
#include "engine/text/Utf16Stream.h"

#include "engine/text/Utf8Text.h"

#include <QChar>

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

char16_t Utf16Stream::Unit(unsigned char first, unsigned char second) const
{
    // Bytes 0x00 0x41 give U+0041 big-endian and U+4100 little-endian.
    return m_bigEndian ? char16_t((first << 8) | second) : char16_t((second << 8) | first);
}

char* Utf16Stream::Undecodable(char* out)
{
    // A line with several replacements is recorded once; m_line never falls, so the deque stays
    // sorted.
    if (m_undecodable.empty() || m_undecodable.back() != m_line)
        m_undecodable.push_back(m_line);
    return utf8::EncodeCharacter(kReplacement, out);
}

bool Utf16Stream::HadUndecodable(std::int64_t lineNumber)
{
    // Lines below the one asked about were skipped by the caller and are dropped.
    while (!m_undecodable.empty() && m_undecodable.front() < lineNumber)
        m_undecodable.pop_front();
    if (m_undecodable.empty() || m_undecodable.front() != lineNumber)
        return false;
    m_undecodable.pop_front();
    return true;
}

void Utf16Stream::Convert(std::string_view block, bool last, std::vector<char>& out)
{
    // Each unit gives at most three bytes (a pair four for its two), and a replacement three
    // more for a surrogate or a byte left over from the block before or at the end.
    out.resize(3 * (block.size() / 2 + 4));
    char* at = out.data();
    const auto* in = reinterpret_cast<const unsigned char*>(block.data());
    const auto* const end = in + block.size();
    const auto take = [&](char16_t unit) {
        // A high surrogate followed by anything but a low one becomes U+FFFD, and the unit is then
        // handled on its own.
        if (m_high) {
            const char16_t high = *m_high;
            m_high.reset();
            if (QChar::isLowSurrogate(unit)) {
                at = utf8::EncodeCharacter(QChar::surrogateToUcs4(high, unit), at);
                return;
            }
            at = Undecodable(at);
        }
        if (QChar::isHighSurrogate(unit)) {
            m_high = unit;
        } else if (QChar::isLowSurrogate(unit)) {
            at = Undecodable(at);
        } else {
            at = utf8::EncodeCharacter(unit, at);
            // The line feed is written before m_line rises, so it belongs to the line it ends.
            if (unit == u'\n')
                ++m_line;
        }
    };
    // The byte held from the previous block joins this block's first byte; an empty block leaves
    // it waiting.
    if (m_oddByte && in < end) {
        take(Unit(*m_oddByte, *in++));
        m_oddByte.reset();
    }
    for (; end - in >= 2; in += 2)
        take(Unit(in[0], in[1]));
    if (in < end)
        m_oddByte = *in;
    // A waiting high surrogate and a waiting odd byte can both be left at the end, and each gives
    // its own U+FFFD.
    if (last) {
        if (m_high)
            at = Undecodable(at);
        if (m_oddByte)
            at = Undecodable(at);
        m_high.reset();
        m_oddByte.reset();
    }
    out.resize(std::size_t(at - out.data()));
}

}  // namespace engine
