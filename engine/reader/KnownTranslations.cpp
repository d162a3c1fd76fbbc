/*
 * Keeps fields' values in a ring of kKept entries, the oldest overwritten first. An ASCII value is
 * copied into zero-padded bytes and any other into a QString, and the Known returned points into
 * that entry.
 */
#include "engine/reader/KnownTranslations.h"

#include "platform/system/AsciiText.h"

#include <algorithm>

namespace engine {

const KnownTranslations::Known& KnownTranslations::Keep(std::string_view field, QStringView value,
                                                        const CheckedLines::ReadValue& checked)
{
    Entry& entry = m_entries[m_next];
    // With kKept 4, the fifth Keep reuses entry 0 while m_count stays 4.
    m_next = (m_next + 1) % kKept;
    m_count = std::min(m_count + 1, kKept);
    entry.field.assign(field);
    const std::size_t size = std::size_t(value.size());
    entry.bytes.assign(size + ReadablePastValue, '\0');
    if (sys::ascii::CopyIfAscii(value, entry.bytes.data())) {
        entry.known.value = CheckedLines::Given::Ascii(std::string_view(entry.bytes.data(), size));
    } else {
        entry.characters = value.toString();
        entry.known.value = CheckedLines::Given(QStringView(entry.characters));
    }
    entry.known.checked = checked;
    return entry.known;
}

}  // namespace engine
