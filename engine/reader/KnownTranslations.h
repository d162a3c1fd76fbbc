#pragma once

#include "engine/reader/CheckedLines.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The values an element's translation gave the ASCII fields it read last, each as it passed every
// step of the element unchanged, with what the element's check read of it: a field read again
// takes its value without being widened, translated and checked again. The values of a few fields
// are kept, the oldest giving way; a value given lasts until the next field is kept.
class KnownTranslations {
public:
    // How many bytes past a plain ASCII value's end may be read, of no meaning: a short value is
    // then copied as a block of a fixed size.
    static constexpr std::size_t ReadablePastValue = CheckedLines::kShortCopyBytes;

    struct Known {
        CheckedLines::Given value;
        CheckedLines::ReadValue checked;
    };

    // The value kept for the field's bytes, or nothing when the field is not among those kept.
    const Known* Find(std::string_view field) const
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (SameBytes(m_entries[i].field, field))
                return &m_entries[i].known;
        }
        return nullptr;
    }
    // Keeps the value the field passed as (its translation's characters, or its own), and what
    // the check read of it; gives them as kept.
    const Known& Keep(std::string_view field, QStringView value, const CheckedLines::ReadValue& checked);
    // Forgets every field: the element's steps changed.
    void Clear() { m_count = m_next = 0; }

private:
    // Whether two texts hold the same bytes. Most fields translated are codes of a few bytes,
    // compared here a byte at a time rather than by a call.
    static bool SameBytes(std::string_view kept, std::string_view field)
    {
        constexpr std::size_t kShort = 8;
        if (kept.size() != field.size())
            return false;
        if (field.size() > kShort)
            return kept == field;
        for (std::size_t i = 0; i < field.size(); ++i) {
            if (kept[i] != field[i])
                return false;
        }
        return true;
    }

    struct Entry {
        std::string field;
        std::string bytes;   // a plain ASCII value, then ReadablePastValue bytes
        QString characters;  // any other value
        Known known;
    };
    static constexpr std::size_t kKept = 4;

    std::array<Entry, kKept> m_entries;
    std::size_t m_count = 0;
    std::size_t m_next = 0;  // the place the next field kept takes
};

}  // namespace engine
