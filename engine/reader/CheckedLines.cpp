#include "engine/reader/CheckedLines.h"

#include "engine/text/Utf8Text.h"
#include "framework/values/basApplication.h"
#include "platform/system/AsciiText.h"
#include "platform/system/ShortCopy.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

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
}  // namespace

QString CheckedLines::Utf8Value::Text() const
{
    TARNWELL_EXPECTS(lines == nullptr || lines->m_generation == generation);
    const auto size = qsizetype(bytes.size());
    return ascii ? QString::fromLatin1(bytes.data(), size) : QString::fromUtf8(bytes.data(), size);
}

std::size_t CheckedLines::Utf8Value::Characters() const
{
    if (ascii)
        return bytes.size();
    // Every character begins with a byte that is no continuation byte (10xxxxxx).
    return std::size_t(std::count_if(bytes.begin(), bytes.end(),
                                     [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

void CheckedLines::Reset(std::size_t columns)
{
    m_columns = columns;
    TARNWELL_IF_CHECKED(++m_generation);
    m_blocks.clear();
    m_blockFree = m_blockEnd = nullptr;
    m_line = m_at = nullptr;
    m_lineRoom = 0;
    m_numbers.Clear();
    m_lines.Clear();
}

void CheckedLines::MoveLine(std::size_t bytes)
{
    const std::size_t written = std::size_t(m_at - m_line);
    const std::size_t size = std::max(kBlockBytes, RoundedToHeads(written + bytes + m_lineRoom));
    auto block = std::make_unique_for_overwrite<char[]>(size + kWriteAhead);
    // The heads and the values put so far; what the line left of the block it outgrew stays unused.
    if (written > 0)
        std::memcpy(block.get(), m_line, written);
    m_blocks.push_back(std::move(block));
    m_line = m_blockFree = m_blocks.back().get();
    m_blockEnd = m_line + size;
    m_at = m_line + written;
}

void CheckedLines::RefuseTooLongValue() const
{
    std::vector<std::optional<Utf8Value>> values;
    WrittenValues(values);
    // A value of more bytes than a head tells is too long by far: its head does not tell the
    // bytes the line took.
    std::size_t told = 0;
    for (std::size_t column = 0; column < m_columns; ++column) {
        Head head;
        std::memcpy(&head, m_line + column * sizeof(Head), sizeof head);
        if (head != kNone)
            told += BytesOf(head);
    }
    if (told != std::size_t(m_at - m_line) - m_columns * sizeof(Head))
        throw std::length_error("a value of a checked line is too long");
    for (const std::optional<Utf8Value>& value : values) {
        if (!value)
            continue;
        if (value->Characters() > kMaxValueLength)
            throw std::length_error("a value of a checked line is too long");
    }
}

void CheckedLines::Put(std::size_t column, const Given& value)
{
    Put(column, value, ReadValue{});
}

void CheckedLines::Put(std::size_t column, const Given& value, const ReadValue& read)
{
    if (value.IsNone())
        return PutNone(column);
    if (value.IsAscii())
        return PutAscii(column, value.Bytes(), read);
    MakeRoom(value.MostBytes() + kReadBytes);
    char* const end = EncodeText(value.Characters(), m_at);
    Head head = Head(end - m_at);
    // A byte a character, and a character a byte: nothing but ASCII.
    if (std::size_t(head) == value.Size())
        head |= kAscii;
    m_at = end;
    SetHead(column, PutRead(head, read));
}

void CheckedLines::Append(std::int32_t lineNumber, std::span<const Given> values, std::span<const ReadValue> read)
{
    BeginLine();
    const std::size_t given = std::min(values.size(), m_columns);
    for (std::size_t column = 0; column < given; ++column)
        Put(column, values[column], column < read.size() ? read[column] : ReadValue{});
    for (std::size_t column = given; column < m_columns; ++column)
        PutNone(column);
    KeepLine(lineNumber);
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

void CheckedLines::WrittenValues(std::vector<std::optional<Utf8Value>>& values) const
{
    ReadEvery(LineValues(*this, m_line, m_line + m_columns * sizeof(Head)), values);
}

void CheckedLines::ReadEvery(LineValues line, std::vector<std::optional<Utf8Value>>& values) const
{
    values.resize(m_columns);
    for (std::optional<Utf8Value>& value : values)
        value = line.Next();
}

std::optional<CheckedLines::Utf8Value> CheckedLines::Value(std::size_t line, std::size_t column) const
{
    LineValues values = ValuesOf(line);
    values.Pass(column);
    return values.Next();
}

std::optional<QString> CheckedLines::Text(std::size_t line, std::size_t column) const
{
    if (const std::optional<Utf8Value> value = Value(line, column))
        return value->Text();
    return std::nullopt;
}

QString CheckedLines::LoggedText(std::size_t line, std::size_t columns, const QString& delimiter) const
{
    QString text;
    for (std::size_t column = 0; column < columns; ++column)
        text = framework::basApplication::AppendString(text, TrimmedText(line, column), delimiter);
    return text;
}

void CheckedLines::Values(std::size_t line, std::vector<std::optional<Utf8Value>>& values) const
{
    ReadEvery(ValuesOf(line), values);
}

}  // namespace engine
