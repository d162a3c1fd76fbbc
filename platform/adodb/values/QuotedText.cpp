/*
 * Reads one quoted run into value, where a doubled closing character stands for one, and returns
 * the index just after the run's closing character.
 */
#include "platform/adodb/values/QuotedText.h"

namespace adodb {

qsizetype ReadQuoted(const QString& text, qsizetype from, QChar close, QString& value)
{
    value.clear();
    qsizetype i = from;
    while (i < text.size()) {
        if (text[i] == close) {
            // A doubled close adds one close and reading goes on: "it''s'" from 0 gives "it's" and
            // returns 6.
            if (i + 1 < text.size() && text[i + 1] == close) {
                value += close;
                i += 2;
                continue;
            }
            return i + 1;
        }
        value += text[i++];
    }
    // Unclosed: value keeps what was read.
    return -1;
}

}  // namespace adodb
