#include "engine/CheckedLines.h"

#include "engine/Utf8Text.h"
#include "platform/system/AsciiText.h"
#include "platform/system/ShortCopy.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
// One MiB of values a block: few enough blocks for a large file, little waste for a small one.
constexpr std::size_t kBlockBytes = std::size_t(1) << 20;

// Writes a text as UTF-8 at out (room for utf8::MaxEncodedBytes of it); the end of what it wrote.
// Most values are plain ASCII, copied a byte a character; any other is encoded.
char* EncodeText(QStringView text, char* out)
{
    if (sys::ascii::CopyIfAscii(text, out))
        return out + text.size();
    return utf8::EncodeAsStored(text, out);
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

std::size_t CheckedLines::MostBytes(std::span<const Given> values)
{
    std::size_t most = 0;
    for (const Given& value : values)
        most += value.MostBytes();
    return most;
}

void CheckedLines::Append(std::int32_t lineNumber, std::span<const Given> values, std::span<const ReadValue> read)
{
    Append(lineNumber, values, read, MostBytes(values));
}

void CheckedLines::Append(std::int32_t lineNumber, std::span<const Given> values, std::span<const ReadValue> read,
                          std::size_t valueBytes)
{
    const std::size_t given = std::min(values.size(), m_columns);
    const std::size_t heads = m_columns * sizeof(Head);
    const std::size_t readGiven = std::min(read.size(), given);
    // Room for the most the values and what was read of them may take; what they do not take is
    // given back, all of it when a value is too long.
    const std::size_t most = heads + readGiven * kReadBytes + valueBytes;
    char* const begin = Allocate(most);
    char* at = begin + heads;
    for (std::size_t column = 0; column < given; ++column) {
        const Given& value = values[column];
        if (value.Size() > kMaxValueLength) {
            m_blockFree += RoundedToHeads(most);
            throw std::length_error("a value of a checked line is too long");
        }
        Head head = kNone;
        if (value.IsAscii()) {
            sys::CopyShort(at, value.Bytes().data(), value.Size());
            head = Head(value.Size()) | kAscii;
            at += value.Size();
        } else if (!value.IsNone()) {
            char* const end = EncodeText(value.Characters(), at);
            head = Head(end - at);
            // A byte a character, and a character a byte: nothing but ASCII.
            if (std::size_t(head) == value.Size())
                head |= kAscii;
            at = end;
        }
        if (head != kNone && column < readGiven && read[column].kind != ReadValue::Kind::None) {
            const ReadValue& checked = read[column];
            if (checked.kind == ReadValue::Kind::Day)
                std::memcpy(at, &checked.day, kReadBytes);
            else
                std::memcpy(at, &checked.number, kReadBytes);
            head |= Head(checked.kind) << kReadShift;
            at += kReadBytes;
        }
        std::memcpy(begin + column * sizeof(Head), &head, sizeof head);
    }
    for (std::size_t column = given; column < m_columns; ++column)
        std::memcpy(begin + column * sizeof(Head), &kNone, sizeof kNone);
    m_blockFree += RoundedToHeads(most) - RoundedToHeads(std::size_t(at - begin));
    m_lines.PushBack(begin);
    m_numbers.PushBack(lineNumber);
}

void CheckedLines::Append(std::int32_t lineNumber, std::span<const std::optional<QStringView>> values,
                          std::span<const ReadValue> read)
{
    std::vector<Given> given(values.size());
    for (std::size_t column = 0; column < values.size(); ++column) {
        if (values[column])
            given[column] = Given(*values[column]);
    }
    Append(lineNumber, given, read);
}

std::optional<CheckedLines::Utf8Value> CheckedLines::Value(std::size_t line, std::size_t column) const
{
    const char* const begin = m_lines[line];
    const char* at = begin + m_columns * sizeof(Head);
    for (std::size_t i = 0;; ++i) {
        Head head = 0;
        std::memcpy(&head, begin + i * sizeof(Head), sizeof head);
        if (head == kNone) {
            if (i == column)
                return std::nullopt;
            continue;
        }
        const Utf8Value value = ValueAt(at, head);
        if (i == column)
            return value;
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
        if (head == kNone)
            out[column].reset();
        else
            out[column].emplace(ValueAt(at, head));
    }
}

}  // namespace engine
