#include "engine/CheckedLines.h"

#include "engine/Utf8Text.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace engine {

namespace {
// One MiB of values a block: few enough blocks for a large file, little waste for a small one.
constexpr std::size_t kBlockBytes = std::size_t(1) << 20;

// Copies size bytes. Most values are short: they are copied as two blocks of a fixed size that
// overlap in the middle, which needs no call, and never touch a byte beyond them.
void CopyBytes(char* to, const char* from, std::size_t size)
{
    const auto copyTwo = [&](auto block) {
        constexpr std::size_t length = sizeof block;
        std::memcpy(&block, from, sizeof block);
        decltype(block) last;
        std::memcpy(&last, from + size - length, sizeof last);
        std::memcpy(to, &block, sizeof block);
        std::memcpy(to + size - length, &last, sizeof last);
    };
    if (size >= 32)
        std::memcpy(to, from, size);
    else if (size >= 16)
        copyTwo(std::array<std::uint64_t, 2>{});
    else if (size >= 8)
        copyTwo(std::uint64_t{});
    else if (size >= 4)
        copyTwo(std::uint32_t{});
    else if (size >= 2)
        copyTwo(std::uint16_t{});
    else if (size == 1)
        *to = *from;
}

// Writes a text as UTF-8 at out (room for utf8::MaxEncodedBytes of it); the end of what it wrote.
char* EncodeText(QStringView text, char* out)
{
    const char16_t* const data = text.utf16();
    const qsizetype size = text.size();
    // Most text is ASCII, a byte a character; the rest is encoded from the first other one on.
    qsizetype i = 0;
    for (; i < size && data[i] < 0x80; ++i)
        out[i] = char(data[i]);
    return i < size ? utf8::EncodeAsStored(text.sliced(i), out + i) : out + i;
}

// Where a value stands in the characters of an ASCII line; -1 when it stands elsewhere.
qsizetype PlaceIn(QStringView line, QStringView value)
{
    const std::less_equal<const char16_t*> notAfter;
    if (value.isEmpty() || !notAfter(line.utf16(), value.utf16())
        || !notAfter(value.utf16() + value.size(), line.utf16() + line.size()))
        return -1;
    return value.utf16() - line.utf16();
}

constexpr std::size_t RoundedToHeads(std::size_t bytes)
{
    return (bytes + sizeof(std::uint32_t) - 1) & ~(sizeof(std::uint32_t) - 1);
}
}  // namespace

QString CheckedLines::Utf8Value::Text() const
{
    const auto size = qsizetype(bytes.size());
    return ascii ? QString::fromLatin1(bytes.data(), size) : QString::fromUtf8(bytes.data(), size);
}

void CheckedLines::Reset(std::size_t columns)
{
    m_columns = columns;
    m_blocks.clear();
    m_blockFree = 0;
    m_blockEnd = nullptr;
    m_numbers.Clear();
    m_lines.Clear();
}

char* CheckedLines::Allocate(std::size_t bytes)
{
    bytes = RoundedToHeads(bytes);
    if (bytes > m_blockFree) {
        // A line never straddles two blocks, so its values stay one run of bytes.
        m_blockFree = std::max(kBlockBytes, bytes);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_blockFree));
        m_blockEnd = m_blocks.back().get() + m_blockFree;
    }
    char* const at = m_blockEnd - m_blockFree;
    m_blockFree -= bytes;
    return at;
}

void CheckedLines::Append(std::int32_t lineNumber, std::span<const std::optional<QStringView>> values,
                          const std::optional<AsciiLine>& line)
{
    const std::size_t given = std::min(values.size(), m_columns);
    const std::size_t heads = m_columns * sizeof(Head);
    // The most bytes the values take: a value of the ASCII line a byte a character, any other
    // the most its encoding may take; what they do not take is given back.
    std::size_t most = heads;
    for (std::size_t column = 0; column < given; ++column) {
        const std::optional<QStringView>& value = values[column];
        if (!value)
            continue;
        if (std::size_t(value->size()) > kMaxValueLength)
            throw std::length_error("a value of a checked line is too long");
        most += line && PlaceIn(line->text, *value) >= 0 ? std::size_t(value->size())
                                                         : std::size_t(utf8::MaxEncodedBytes(value->size()));
    }
    char* const begin = Allocate(most);
    char* at = begin + heads;
    for (std::size_t column = 0; column < m_columns; ++column) {
        Head head = kNone;
        if (column < given && values[column]) {
            const QStringView value = *values[column];
            const qsizetype place = line ? PlaceIn(line->text, value) : -1;
            char* const end = place >= 0 ? (CopyBytes(at, line->bytes.data() + place, std::size_t(value.size())),
                                            at + value.size())
                                         : EncodeText(value, at);
            head = Head(end - at);
            // A byte a character, and a character a byte: nothing but ASCII.
            if (qsizetype(head) == value.size())
                head |= kAscii;
            at = end;
        }
        std::memcpy(begin + column * sizeof(Head), &head, sizeof head);
    }
    m_blockFree += RoundedToHeads(most) - RoundedToHeads(std::size_t(at - begin));
    m_lines.PushBack(begin);
    m_numbers.PushBack(lineNumber);
}

std::optional<CheckedLines::Utf8Value> CheckedLines::Value(std::size_t line, std::size_t column) const
{
    const char* const begin = m_lines[line];
    const char* at = begin + m_columns * sizeof(Head);
    for (std::size_t i = 0;; ++i) {
        Head head = 0;
        std::memcpy(&head, begin + i * sizeof(Head), sizeof head);
        if (i == column) {
            if (head == kNone)
                return std::nullopt;
            return Utf8Value{std::string_view(at, head & ~kAscii), (head & kAscii) != 0};
        }
        if (head != kNone)
            at += head & ~kAscii;
    }
}

std::optional<QString> CheckedLines::Text(std::size_t line, std::size_t column) const
{
    if (const std::optional<Utf8Value> value = Value(line, column))
        return value->Text();
    return std::nullopt;
}

void CheckedLines::Values(std::size_t line, std::vector<std::optional<Utf8Value>>& values) const
{
    const char* const begin = m_lines[line];
    const char* at = begin + m_columns * sizeof(Head);
    values.resize(m_columns);
    std::optional<Utf8Value>* const out = values.data();
    for (std::size_t column = 0; column < m_columns; ++column) {
        Head head = 0;
        std::memcpy(&head, begin + column * sizeof(Head), sizeof head);
        if (head == kNone) {
            out[column].reset();
            continue;
        }
        const std::size_t size = head & ~kAscii;
        out[column].emplace(Utf8Value{std::string_view(at, size), (head & kAscii) != 0});
        at += size;
    }
}

}  // namespace engine
