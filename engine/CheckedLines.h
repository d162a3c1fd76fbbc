#pragma once

#include "platform/system/SegmentedArray.h"

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// The lines of a file that passed the reader's checks, as it prepared them: each line's number
// and one value per element, none for a skipped element. The values are packed one after
// another in large blocks, so a file of a million lines costs a few allocations, not one a field.
class CheckedLines {
public:
    // The longest value a line keeps (a value is never longer than its element's 16-bit length).
    static constexpr std::size_t kMaxValueLength = 0xFFFE;

    // Empties the set for lines of the given number of values.
    void Reset(std::size_t columns);
    // Adds a line; a value longer than kMaxValueLength raises std::length_error and adds nothing.
    void Append(std::int32_t lineNumber, std::span<const std::optional<QStringView>> values);

    std::size_t Count() const { return m_numbers.Size(); }
    bool IsEmpty() const { return Count() == 0; }
    std::size_t Columns() const { return m_columns; }
    std::int32_t LineNumber(std::size_t line) const { return m_numbers[line]; }
    // The value of a column of a line; nothing for a skipped element.
    std::optional<QStringView> Value(std::size_t line, std::size_t column) const;
    // Every value of a line, in column order, in one pass.
    void Values(std::size_t line, std::vector<std::optional<QStringView>>& values) const;

private:
    static constexpr char16_t kNone = 0xFFFF;

    char16_t* Allocate(std::size_t length);

    std::size_t m_columns = 0;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    std::size_t m_blockFree = 0;
    char16_t* m_blockEnd = nullptr;
    sys::SegmentedArray<std::int32_t> m_numbers;
    // Where each line begins in a block: the length of each of its values (kNone for none),
    // then the values one after another.
    sys::SegmentedArray<const char16_t*> m_texts;
};

}  // namespace engine
