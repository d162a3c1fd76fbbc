#pragma once

#include <QString>
#include <QStringView>
#include <QTemporaryFile>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The values of a logged line's row of iline, in its columns' order: as its line record keeps them
// until the row is written (LoggedLine), or standing where they are kept (LoggedLineView), a line
// in memory or one read back from the file.
template <typename Text>
struct LineValues {
    Text id;
    Text fileId;
    std::int32_t number = 0;
    Text text;
    Text result;
    Text notes;
    std::int32_t success = 0;
    std::int32_t fail = 0;
    std::int32_t total = 0;
    Text validType;
};
using LoggedLine = LineValues<QString>;
using LoggedLineView = LineValues<QStringView>;

inline LoggedLineView ViewOf(const LoggedLine& line)
{
    return {line.id,    line.fileId,  line.number, line.text,  line.result,
            line.notes, line.success, line.fail,   line.total, line.validType};
}

// The finished lines of a line record, in the order they were logged: a few thousand in memory,
// those before them moved into a temporary file of their own, a block of lines a move, each text
// kept as its UTF-16 units (a lone surrogate too), so a line read back is the line kept. The file
// is made at the first move and removed by Clear or with the lines. Failures of the file raise
// com::ComError. Not copyable.
class LoggedLines {
public:
    LoggedLines();
    ~LoggedLines();
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    // Keeps a line in memory; when memory runs out, nothing is kept and the line stays as it was.
    void Add(LoggedLine&& line) { m_lines.push_back(std::move(line)); }
    std::int64_t InMemory() const { return std::int64_t(m_lines.size()); }
    // Every line kept, in memory and in the file.
    std::int64_t Count() const { return InMemory() + m_filed; }
    // Moves the lines in memory to the end of the file, all or nothing: when the file cannot be
    // made or written, the lines and the file stay as they were.
    void MoveToFile();
    // Hands every line to take, those in the file first, in the order they were kept. A view of a
    // line read back stands until the next is handed.
    void ForEach(const std::function<void(const LoggedLineView&)>& take) const;
    // Forgets every line and removes the file.
    void Clear();

private:
    std::vector<LoggedLine> m_lines;
    std::unique_ptr<QTemporaryFile> m_file;
    std::int64_t m_filed = 0;  // the lines in the file
};

}  // namespace engine
