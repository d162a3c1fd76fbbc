#include "engine/CheckedLines.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
// Two MiB of text a block: few enough blocks for a large file, little waste for a small one.
constexpr std::size_t kBlockLength = std::size_t(1) << 20;

// Copies size characters. Most values are short: they are copied as two blocks of a fixed
// size that overlap in the middle, which needs no call, and never touch a character beyond them.
void CopyText(char16_t* to, const char16_t* from, std::size_t size)
{
    const auto copyTwo = [&](auto block) {
        constexpr std::size_t length = sizeof block / sizeof(char16_t);
        std::memcpy(&block, from, sizeof block);
        decltype(block) last;
        std::memcpy(&last, from + size - length, sizeof last);
        std::memcpy(to, &block, sizeof block);
        std::memcpy(to + size - length, &last, sizeof last);
    };
    if (size >= 16)
        std::memcpy(to, from, size * sizeof(char16_t));
    else if (size >= 8)
        copyTwo(std::array<std::uint64_t, 2>{});
    else if (size >= 4)
        copyTwo(std::uint64_t{});
    else if (size >= 2)
        copyTwo(std::uint32_t{});
    else if (size == 1)
        *to = *from;
}
}  // namespace

void CheckedLines::Reset(std::size_t columns)
{
    m_columns = columns;
    m_blocks.clear();
    m_blockFree = 0;
    m_blockEnd = nullptr;
    m_numbers.Clear();
    m_texts.Clear();
}

char16_t* CheckedLines::Allocate(std::size_t length)
{
    if (length > m_blockFree) {
        // A line never straddles two blocks, so its values stay one run of text.
        m_blockFree = std::max(kBlockLength, length);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(m_blockFree));
        m_blockEnd = m_blocks.back().get() + m_blockFree;
    }
    char16_t* const at = m_blockEnd - m_blockFree;
    m_blockFree -= length;
    return at;
}

void CheckedLines::Append(std::int32_t lineNumber, std::span<const std::optional<QStringView>> values)
{
    std::size_t length = m_columns;
    for (const std::optional<QStringView>& value : values) {
        if (value && std::size_t(value->size()) > kMaxValueLength)
            throw std::length_error("a value of a checked line is too long");
        length += value ? std::size_t(value->size()) : 0;
    }
    char16_t* const line = Allocate(length);
    char16_t* at = line + m_columns;
    const std::size_t given = std::min(values.size(), m_columns);
    for (std::size_t column = 0; column < given; ++column) {
        const std::optional<QStringView>& value = values[column];
        if (!value) {
            line[column] = kNone;
            continue;
        }
        const std::size_t size = std::size_t(value->size());
        CopyText(at, value->utf16(), size);
        at += size;
        line[column] = char16_t(size);
    }
    std::fill(line + given, line + m_columns, kNone);
    m_texts.PushBack(line);
    m_numbers.PushBack(lineNumber);
}

std::optional<QStringView> CheckedLines::Value(std::size_t line, std::size_t column) const
{
    const char16_t* const lengths = m_texts[line];
    if (lengths[column] == kNone)
        return std::nullopt;
    std::size_t offset = m_columns;
    for (std::size_t i = 0; i < column; ++i)
        offset += lengths[i] == kNone ? 0 : lengths[i];
    return QStringView(lengths + offset, qsizetype(lengths[column]));
}

void CheckedLines::Values(std::size_t line, std::vector<std::optional<QStringView>>& values) const
{
    const char16_t* const lengths = m_texts[line];
    const char16_t* text = lengths + m_columns;
    values.resize(m_columns);
    std::optional<QStringView>* const out = values.data();
    for (std::size_t column = 0; column < m_columns; ++column) {
        const char16_t length = lengths[column];
        if (length == kNone) {
            out[column].reset();
            continue;
        }
        out[column].emplace(text, qsizetype(length));
        text += length;
    }
}

}  // namespace engine
