#pragma once

#include "engine/reader/LineCounter.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace engine {

// The lines of a file that were not well-formed in its encoding and were read another way: how
// many, the first one's number, and the note that tells of them in the file's notes, once.
class MalformedLines {
public:
    // encoding names what the lines were not ("UTF-8"), howRead what was made of them instead
    // ("byte by byte, one byte a character").
    MalformedLines(QString encoding, QString howRead);

    void Reset();
    void Count(std::int32_t lineNumber);
    // The note of the lines counted, the first time it is asked for once there are any; nothing
    // before and after that.
    std::optional<QString> UntoldNote();

private:
    QString m_encoding;
    QString m_howRead;
    LineCounter m_lines;
    std::int32_t m_first = 0;
    bool m_told = false;
};

}  // namespace engine
