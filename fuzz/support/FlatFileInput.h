#pragma once

#include "fuzz/support/FuzzCheck.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>

namespace fuzz {

// A flat file and its settings as the reader's and the import's targets take them from the input:
// the first line chooses the layout ("F" fixed width, otherwise the delimiter ",", "|", ";" or
// "T" for a tab), by a digit after it the first line to read, and by a third character and any
// text after it what a target makes of them; the rest is the file, byte for byte, or by the third
// character "U" after a UTF-8 byte-order mark, by "L" or "B" its text (read as UTF-8) in UTF-16,
// little- or big-endian, after its byte-order mark.
struct FlatFileInput {
    bool fixedWidth = true;
    QString delimiter;  // the definition's word for it: ",", "|", ";" or "<TAB>"
    int firstLine = 1;
    char option = '-';
    QString optionText;  // the first line after its third character, as text
    QByteArray body;

    static FlatFileInput Read(const QByteArray& input)
    {
        const HeadAndBody parts = SplitHead(input);
        FlatFileInput file;
        const char layout = parts.head.isEmpty() ? 'F' : parts.head[0];
        file.fixedWidth = layout == 'F';
        file.delimiter = layout == 'T'   ? QStringLiteral("<TAB>")
                         : layout == '|' ? QStringLiteral("|")
                         : layout == ';' ? QStringLiteral(";")
                                         : QStringLiteral(",");
        if (parts.head.size() > 1 && parts.head[1] >= '1' && parts.head[1] <= '9')
            file.firstLine = parts.head[1] - '0';
        if (parts.head.size() > 2)
            file.option = parts.head[2];
        file.optionText = QString::fromLatin1(parts.head.mid(3));
        file.body = parts.body;
        return file;
    }

    // The file a target writes.
    QByteArray File() const
    {
        if (option == 'U')
            return QByteArray("\xEF\xBB\xBF") + body;
        if (option != 'L' && option != 'B')
            return body;
        const bool bigEndian = option == 'B';
        QByteArray file = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : QString::fromUtf8(body)) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xFF);
            file += bigEndian ? high : low;
            file += bigEndian ? low : high;
        }
        return file;
    }

    // The text of each line of a file as a stream reader must read it, without its line break:
    // the file's leading UTF-8 byte-order mark is no text (a second one is); a file with a UTF-16
    // byte-order mark is read as UTF-16, what cannot be decoded being U+FFFD; otherwise each line
    // is read as UTF-8 when it is well-formed UTF-8, a byte a character when not. Decoded with Qt's own converters.
    static QStringList LineTexts(const QByteArray& file)
    {
        QStringList texts;
        const auto add = [&](const QString& line) {
            texts << (line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line);
        };
        if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) {
            QByteArray units = file.mid(2);
            const bool odd = units.size() % 2 != 0;
            if (odd)
                units.chop(1);
            QStringDecoder decoder(file.startsWith("\xFE") ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                                   QStringDecoder::Flag::ConvertInitialBom);
            QString text = decoder.decode(units);
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                    ++i;
                else if (text[i].isSurrogate())
                    text[i] = QChar(QChar::ReplacementCharacter);
            }
            if (odd)
                text += QChar(QChar::ReplacementCharacter);
            QStringList lines = text.split(QLatin1Char('\n'));
            if (lines.back().isEmpty())
                lines.removeLast();
            for (const QString& line : lines)
                add(line);
            return texts;
        }
        QList<QByteArray> lines = (file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file).split('\n');
        if (lines.back().isEmpty())
            lines.removeLast();
        for (const QByteArray& line : lines) {
            // Past the file's first bytes a byte-order mark is text (U+FEFF), at a line's start too.
            QStringDecoder utf8(QStringDecoder::Utf8,
                                QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            const QString text = utf8.decode(line);
            add(utf8.hasError() ? QString::fromLatin1(line) : text);
        }
        return texts;
    }

    // The lines a stream reader finds in the file from the first line to read on.
    int LinesToRead() const
    {
        const auto lines = static_cast<int>(LineTexts(File()).size());
        return std::max(0, lines - (firstLine - 1));
    }
};

}  // namespace fuzz
