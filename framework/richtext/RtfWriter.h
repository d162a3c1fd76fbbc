#pragma once

#include <QString>

class QTextDocument;

namespace framework {

// Writes a notes box's document as RTF, the form notes are stored in: paragraphs, bold, italic,
// underline, font, size and colour. Letters outside ASCII go out as Unicode escapes, so the text
// reads the same on any machine whatever its code page. The same document always gives the same
// text, which is what the change tracker compares.
class RtfWriter {
public:
    static QString write(const QTextDocument& document);
};

}  // namespace framework
