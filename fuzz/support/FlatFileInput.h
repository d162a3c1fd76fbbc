#pragma once

#include "fuzz/support/FuzzCheck.h"

#include <QByteArray>
#include <QString>
#include <algorithm>

namespace fuzz {

// A flat file and its settings as the reader's and the import's targets take them from the input:
// the first line chooses the layout ("F" fixed width, otherwise the delimiter ",", "|", ";" or
// "T" for a tab), by a digit after it the first line to read, and by a third character and any
// text after it what a target makes of them; the rest is the file, byte for byte.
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

    // The lines a stream reader finds in the file from the first line to read on.
    int LinesToRead() const
    {
        int lines = static_cast<int>(body.count('\n'));
        if (!body.isEmpty() && !body.endsWith('\n'))
            ++lines;
        return std::max(0, lines - (firstLine - 1));
    }
};

}  // namespace fuzz
