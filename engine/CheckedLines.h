#pragma once

#include "platform/system/SegmentedArray.h"

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The lines of a file that passed the reader's checks, as it prepared them: each line's number
// and one value per element, none for a skipped element, each value kept as UTF-8. The values are
// packed one after another in large blocks, so a file of a million lines costs a few allocations,
// not one a field.
class CheckedLines {
public:
    // The longest value a line keeps, in UTF-16 units (a value is never longer than its element's
    // 16-bit length).
    static constexpr std::size_t kMaxValueLength = 0xFFFE;

    // One value as kept: its UTF-8 bytes, and whether they are plain ASCII (a byte a character).
    struct Utf8Value {
        std::string_view bytes;
        bool ascii = false;

        // The value's characters.
        QString Text() const;
    };
    // The characters of a line of plain ASCII and the line's bytes, one for one: a value that
    // stands on those characters is copied from the bytes at the same place, without encoding.
    struct AsciiLine {
        QStringView text;
        std::string_view bytes;
    };

    // Empties the set for lines of the given number of values.
    void Reset(std::size_t columns);
    // Adds a line, each value encoded once as UTF-8 (or copied from the ASCII line it stands on);
    // a value longer than kMaxValueLength raises std::length_error and adds nothing.
    void Append(std::int32_t lineNumber, std::span<const std::optional<QStringView>> values,
                const std::optional<AsciiLine>& line = std::nullopt);

    std::size_t Count() const { return m_numbers.Size(); }
    bool IsEmpty() const { return Count() == 0; }
    std::size_t Columns() const { return m_columns; }
    std::int32_t LineNumber(std::size_t line) const { return m_numbers[line]; }
    // The value of a column of a line; nothing for a skipped element.
    std::optional<Utf8Value> Value(std::size_t line, std::size_t column) const;
    // The same value's characters.
    std::optional<QString> Text(std::size_t line, std::size_t column) const;
    // Every value of a line, in column order, in one pass.
    void Values(std::size_t line, std::vector<std::optional<Utf8Value>>& values) const;

private:
    // Each value's place at the head of its line: its length in bytes, kNone for none, and
    // kAscii set for plain ASCII.
    using Head = std::uint32_t;
    static constexpr Head kNone = 0xFFFFFFFF;
    static constexpr Head kAscii = Head(1) << 31;

    char* Allocate(std::size_t bytes);

    std::size_t m_columns = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockFree = 0;
    char* m_blockEnd = nullptr;
    sys::SegmentedArray<std::int32_t> m_numbers;
    // Where each line begins in a block: the head of each of its values, then the values' bytes
    // one after another.
    sys::SegmentedArray<const char*> m_lines;
};

}  // namespace engine
