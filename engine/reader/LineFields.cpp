#include "engine/reader/LineFields.h"

namespace engine {

void LineFields::SetLayout(const QString& fileType, const QString& delimiter)
{
    m_fixedWidth = fileType == QLatin1String("SDF");
    m_delimiter = fileType == QLatin1String("FDELIMETED") ? delimiter : QStringLiteral("|");
    // The definition's words for a tab and for no delimiter at all, as the import resolves them.
    if (m_delimiter == QLatin1String("<TAB>"))
        m_delimiter = QStringLiteral("\t");
    else if (m_delimiter.isEmpty())
        m_delimiter = QStringLiteral(",");
    // A delimiter of one character below 0x100 is found among a line's bytes as it is scanned.
    m_delimiterByte.reset();
    if (!m_fixedWidth && m_delimiter.size() == 1 && m_delimiter.front().unicode() < 0x100)
        m_delimiterByte = static_cast<unsigned char>(m_delimiter.front().unicode());
}

std::size_t LineFields::Split(QStringView line)
{
    m_parts.clear();
    qsizetype from = 0;
    for (qsizetype at = line.indexOf(m_delimiter); at >= 0; at = line.indexOf(m_delimiter, from)) {
        m_parts.push_back(line.sliced(from, at - from));
        from = at + m_delimiter.size();
    }
    m_parts.push_back(line.sliced(from));
    return m_parts.size();
}

}  // namespace engine
