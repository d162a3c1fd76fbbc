#pragma once

#include <QString>

class QTextDocument;

namespace framework {

// Reads stored notes into a notes box's document: RTF with paragraphs, bold, italic, underline,
// font, size and colour. Control words it does not know are skipped, and so are the groups it
// does not show (font and colour tables aside: style sheets, document information, pictures,
// fields' instructions, any "\*" group); none of them ever turns up as text. 8-bit characters
// are read in the code page the text names (1252 when it names none), never the machine's own.
class RtfReader {
public:
    // True when the text is RTF; any other text is shown as it stands.
    static bool isRtf(const QString& text);
    // Replaces the document's content with the text.
    static void read(const QString& text, QTextDocument& document);
};

}  // namespace framework
