#pragma once

#include <QString>
#include <optional>

namespace spelling {

// Where one word stands in a text (UTF-16 offsets, as the text boxes count).
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// Finds the words of a text one after another: runs of letters with apostrophes inside them
// ("don't"); runs holding a digit (ids, dates, "2nd") are no words and are passed over.
class WordParser {
public:
    static std::optional<WordSpan> next(const QString& text, qsizetype from);
};

}  // namespace spelling
