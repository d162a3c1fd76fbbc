#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// The characters of the line being read. A line beyond ASCII is decoded as it is taken: as UTF-8
// when its bytes are well-formed UTF-8, else a byte a character (a file written in a Windows code
// page). An ASCII line is read on its bytes, and widened only when its characters are asked for.
// Lengths and positions in a line count characters, so a line that holds characters of two
// UTF-16 units knows where each character begins.
class LineCharacters {
public:
    // An ASCII line, whose bytes last until the next line is taken.
    void TakeAscii(std::string_view bytes)
    {
        m_bytes = bytes;
        m_textMade = m_pairs = false;
    }
    // A line beyond ASCII, decoded now; whether it was well-formed UTF-8. cutByPositions tells
    // that its fields are cut by their characters' positions (a fixed-width line).
    bool TakeDecoded(std::string_view bytes, bool cutByPositions);

    // The line's bytes.
    std::string_view Bytes() const { return m_bytes; }
    // The line's characters, made of its bytes when first asked for.
    const QString& Text();
    // Whether the line holds characters of two UTF-16 units, and so is shorter in characters
    // than in units.
    bool Pairs() const { return m_pairs; }
    // The characters from the one at start (0 the first), length of them or, when length is
    // negative, to the line's end: a fixed-width field of a line beyond ASCII.
    QStringView Cut(qsizetype start, qsizetype length) const;

private:
    std::string_view m_bytes;
    bool m_textMade = false;  // m_text holds the line's characters
    QString m_text;
    // Whether m_text holds characters of two UTF-16 units: m_unitOfCharacter then gives where
    // each begins (of a line cut by positions).
    bool m_pairs = false;
    std::vector<qsizetype> m_unitOfCharacter;
};

}  // namespace engine
