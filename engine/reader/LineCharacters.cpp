#include "engine/reader/LineCharacters.h"

#include "engine/text/Utf8Text.h"

namespace engine {

bool LineCharacters::TakeDecoded(std::string_view bytes, bool cutByPositions)
{
    m_bytes = bytes;
    const utf8::Decoding decoding = utf8::Decode(bytes, m_text);
    const bool decoded = decoding != utf8::Decoding::NotUtf8;
    m_textMade = true;
    m_pairs = decoding == utf8::Decoding::Utf8WithPairs;
    if (!decoded) {
        // A line in a Windows code page: one byte, one character.
        m_text.resize(0);
        m_text.append(QLatin1StringView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    if (m_pairs && cutByPositions) {
        m_unitOfCharacter.clear();
        for (qsizetype unit = 0; unit < m_text.size(); ++unit) {
            if (!m_text[unit].isLowSurrogate())
                m_unitOfCharacter.push_back(unit);
        }
        m_unitOfCharacter.push_back(m_text.size());
    }
    return decoded;
}

const QString& LineCharacters::Text()
{
    if (!m_textMade) {
        m_text.resize(0);
        m_text.append(QLatin1StringView(m_bytes.data(), qsizetype(m_bytes.size())));
        m_textMade = true;
    }
    return m_text;
}

QStringView LineCharacters::Cut(qsizetype start, qsizetype length) const
{
    if (!m_pairs)
        return QStringView(m_text).mid(start, length);
    // Character positions become positions of units; one beyond the line stays beyond it, and a
    // negative length still reaches to the line's end.
    const auto unit = [&](qsizetype character) {
        const auto characters = qsizetype(m_unitOfCharacter.size()) - 1;
        if (character <= 0)
            return character;
        if (character >= characters)
            return m_text.size() + (character - characters);
        return m_unitOfCharacter[std::size_t(character)];
    };
    const qsizetype from = unit(start);
    return QStringView(m_text).mid(from, length < 0 ? length : unit(start + length) - from);
}

}  // namespace engine
