/*
 * Counts a file's lines that were not well-formed in its encoding and keeps the first one's
 * number; UntoldNote words the note at most once until Reset clears the count, the first number
 * and the told flag.
 */
#include "engine/reader/MalformedLines.h"

#include <utility>

namespace engine {

MalformedLines::MalformedLines(QString encoding, QString howRead)
    : m_encoding(std::move(encoding)), m_howRead(std::move(howRead))
{
}

void MalformedLines::Reset()
{
    m_lines.Reset();
    m_first = 0;
    m_told = false;
}

void MalformedLines::Count(std::int32_t lineNumber)
{
    // The counter stops at its largest value instead of wrapping to zero, so only the first line
    // counted ever sets m_first.
    if (m_lines == 0)
        m_first = lineNumber;
    ++m_lines;
}

std::optional<QString> MalformedLines::UntoldNote()
{
    if (m_lines == 0 || m_told)
        return std::nullopt;
    m_told = true;
    if (m_lines == 1)
        return QStringLiteral("1 line was not well-formed %1 and was read %2: line %3.")
            .arg(m_encoding, m_howRead)
            .arg(m_first);
    return QStringLiteral("%1 lines were not well-formed %2 and were read %3; the first was line %4.")
        .arg(m_lines.Value())
        .arg(m_encoding, m_howRead)
        .arg(m_first);
}

}  // namespace engine
