/*
 * Returns the next word span at or after an offset, so a text is walked by passing the end of the
 * previous span.
 */
#include "platform/spelling/WordParser.h"

namespace spelling {

namespace {
bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}
}  // namespace

std::optional<WordSpan> WordParser::next(const QString& text, qsizetype from)
{
    // A negative offset is treated as 0.
    qsizetype i = std::max<qsizetype>(from, 0);
    const qsizetype size = text.size();
    while (i < size) {
        while (i < size && !isWordChar(text.at(i)))
            ++i;
        if (i >= size)
            break;
        const qsizetype start = i;
        bool hasDigit = false;
        while (i < size) {
            const QChar c = text.at(i);
            if (isWordChar(c)) {
                hasDigit = hasDigit || c.isDigit();
                ++i;
            } else if (isApostrophe(c) && i + 1 < size && isWordChar(text.at(i + 1))) {
                ++i;
            } else {
                break;
            }
        }
        // A run holding a digit is passed over and the search goes on after it, e.g. "2nd street"
        // yields "street".
        if (!hasDigit)
            return WordSpan{start, i - start};
    }
    return std::nullopt;
}

}  // namespace spelling
