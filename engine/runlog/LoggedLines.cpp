/*
 * Keeps finished lines in a vector, and MoveToFile appends them to a temporary file as one block:
 * a raw BlockHead followed by the block's UTF-16 units. A number takes two units (low 16 bits,
 * then high), and a text takes its length as a number followed by its units. ForEach reads the
 * blocks back from the start of the file, decoding each with BlockReader into views over a buffer
 * it reuses, then hands over the lines still in memory. m_filed counts the lines in the file and
 * tells ForEach how many to read.
 */
#include "engine/runlog/LoggedLines.h"

#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

#include <QDir>
#include <algorithm>
#include <string_view>

namespace engine {

namespace {

const QString kLoggedLinesSource = QStringLiteral("LoggedLines");

// A block of the file: its lines and the UTF-16 units they take, then the units. A line is its
// numbers, each two units, then its texts, each its length in two units and its units.
struct BlockHead {
    std::int64_t lines = 0;
    std::int64_t units = 0;
};

void PutNumber(std::u16string& out, std::int32_t number)
{
    // The unsigned cast keeps the shift defined for negatives: -1 becomes 0xFFFFFFFF and is stored
    // as the units 0xFFFF, 0xFFFF.
    const auto bits = std::uint32_t(number);
    out.push_back(char16_t(bits & 0xFFFFu));
    out.push_back(char16_t(bits >> 16));
}

void PutText(std::u16string& out, const QString& text)
{
    PutNumber(out, std::int32_t(text.size()));
    // The raw units are copied, not converted, so a lone surrogate survives.
    out.append(reinterpret_cast<const char16_t*>(text.constData()), std::size_t(text.size()));
}

// The units a line takes.
std::size_t UnitsOf(const LoggedLine& line)
{
    // Four numbers and six length prefixes take two units each, 20 in all; texts of sizes 3, 0,
    // 10, 2, 0 and 1 make a line of 36 units.
    std::size_t units = 4 * 2 + 6 * 2;
    for (const QString* text : {&line.id, &line.fileId, &line.text, &line.result, &line.notes, &line.validType})
        units += std::size_t(text->size());
    return units;
}

void PutLine(std::u16string& out, const LoggedLine& line)
{
    // The file order (number, success, fail, total, then the six texts) differs from the struct's
    // field order, and BlockReader::Next must read it in exactly this order.
    for (const std::int32_t number : {line.number, line.success, line.fail, line.total})
        PutNumber(out, number);
    for (const QString* text : {&line.id, &line.fileId, &line.text, &line.result, &line.notes, &line.validType})
        PutText(out, *text);
}

[[noreturn]] void RaiseFileError(const QString& what, const QString& reason)
{
    throw com::ComError(com::errors::PathFileAccess, kLoggedLinesSource,
                        QStringLiteral("The run log's temporary file of lines could not be %1: %2").arg(what, reason));
}

// The temporary file of lines, made and opened in the temporary folder.
std::unique_ptr<QTemporaryFile> OpenLinesFile()
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tarnwell-log-lines-XXXXXX"));
    if (!file->open())
        RaiseFileError(QStringLiteral("made"), file->errorString());
    return file;
}

// Reads the lines of a block back, each in turn; raises when the block does not hold them whole.
class BlockReader {
public:
    explicit BlockReader(std::u16string_view units) : m_units(units) {}

    LoggedLineView Next()
    {
        LoggedLineView line;
        line.number = Number();
        line.success = Number();
        line.fail = Number();
        line.total = Number();
        line.id = Text();
        line.fileId = Text();
        line.text = Text();
        line.result = Text();
        line.notes = Text();
        line.validType = Text();
        return line;
    }

private:
    std::int32_t Number()
    {
        Need(2);
        // Low unit first, as PutNumber writes it.
        const std::uint32_t bits = std::uint32_t(m_units[m_at]) | (std::uint32_t(m_units[m_at + 1]) << 16);
        m_at += 2;
        return std::int32_t(bits);
    }
    QStringView Text()
    {
        const std::int32_t size = Number();
        Need(std::size_t(std::max(size, 0)));
        const QStringView text(m_units.data() + m_at, qsizetype(size));
        m_at += std::size_t(size);
        return text;
    }
    void Need(std::size_t units) const
    {
        // Raises when fewer than `units` units are left after m_at.
        if (m_units.size() - m_at < units)
            RaiseFileError(QStringLiteral("read"), QStringLiteral("a line is damaged."));
    }

    std::u16string_view m_units;
    std::size_t m_at = 0;
};

}  // namespace

LoggedLines::LoggedLines() = default;
LoggedLines::~LoggedLines() = default;

void LoggedLines::MoveToFile()
{
    // No file is made for an empty move.
    if (m_lines.empty())
        return;
    std::size_t size = 0;
    for (const LoggedLine& line : m_lines)
        size += UnitsOf(line);
    std::u16string units;
    // The buffer is sized once from UnitsOf, so PutLine's appends do not reallocate.
    units.reserve(size);
    for (const LoggedLine& line : m_lines)
        PutLine(units, line);
    if (!m_file)
        m_file = OpenLinesFile();
    // The new block starts at the file's end, which is also where a failed write is cut back to.
    const qint64 end = m_file->size();
    const BlockHead head{std::int64_t(m_lines.size()), std::int64_t(units.size())};
    const auto bytes = qint64(units.size() * sizeof(char16_t));
    if (!m_file->seek(end) || m_file->write(reinterpret_cast<const char*>(&head), sizeof head) != sizeof head
        || m_file->write(reinterpret_cast<const char*>(units.data()), bytes) != bytes || !m_file->flush()) {
        // What was written of these lines goes: they stay in memory.
        const QString reason = m_file->errorString();
        // Cutting back to end drops any partial block, so every block in the file stays whole, and
        // m_filed and m_lines are left untouched.
        m_file->resize(end);
        RaiseFileError(QStringLiteral("written"), reason);
    }
    m_filed += head.lines;
    m_lines.clear();
}

void LoggedLines::ForEach(const std::function<void(const LoggedLineView&)>& take) const
{
    if (m_file && m_filed > 0) {
        // Reading starts from 0 on each call, so ForEach can be repeated; because the read moves
        // the file position, MoveToFile seeks to the end before it writes.
        if (!m_file->seek(0))
            RaiseFileError(QStringLiteral("read"), m_file->errorString());
        // Room for the largest block read so far, read into as it stands.
        std::unique_ptr<char16_t[]> units;
        std::size_t room = 0;
        for (std::int64_t read = 0; read < m_filed;) {
            BlockHead head;
            // A short head, or one claiming no lines or a negative unit count, raises before
            // anything is allocated from it.
            if (m_file->read(reinterpret_cast<char*>(&head), sizeof head) != sizeof head || head.lines <= 0
                || head.units < 0)
                RaiseFileError(QStringLiteral("read"), QStringLiteral("a block of lines is damaged."));
            if (std::size_t(head.units) > room) {
                room = std::size_t(head.units);
                // The buffer grows only to the largest block; the read fills exactly head.units
                // units, and the views handed out point into this buffer.
                units = std::make_unique_for_overwrite<char16_t[]>(room);
            }
            const auto bytes = qint64(std::size_t(head.units) * sizeof(char16_t));
            if (m_file->read(reinterpret_cast<char*>(units.get()), bytes) != bytes)
                RaiseFileError(QStringLiteral("read"), QStringLiteral("a block of lines is damaged."));
            BlockReader block(std::u16string_view(units.get(), std::size_t(head.units)));
            for (std::int64_t line = 0; line < head.lines; ++line)
                take(block.Next());
            // Reading stops once m_filed lines are read, not at the end of the file.
            read += head.lines;
        }
    }
    for (const LoggedLine& line : m_lines)
        take(ViewOf(line));
}

void LoggedLines::Clear()
{
    m_lines.clear();
    // Destroying the QTemporaryFile removes the file, since auto-remove is its default.
    m_file.reset();
    m_filed = 0;
}

}  // namespace engine
