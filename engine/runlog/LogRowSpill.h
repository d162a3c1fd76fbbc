#pragma once

#include <QTemporaryFile>
#include <cstdint>
#include <memory>

namespace adodb {
class Recordset;
}  // namespace adodb

namespace engine {

// Rows of a run-log set moved out of memory into a temporary file of their own, and added back
// into sets a part at a time when they are written. Every value of a row is kept as the set reads
// it (Null, logical, number, text, date; Null too for a value never set), so a row added back is
// written as the row taken would have been. The file is made at the first Take and removed by
// Clear or with the spill. Failures raise com::ComError. Not copyable.
class LogRowSpill {
public:
    LogRowSpill();
    ~LogRowSpill();
    LogRowSpill(const LogRowSpill&) = delete;
    LogRowSpill& operator=(const LogRowSpill&) = delete;

    // Moves every row of the set, in its order, to the end of the file and leaves the set
    // without them. The set must hold only rows added and not yet written. All or nothing: when
    // the file cannot be made or written, the set and the file stay as they were.
    void Take(adodb::Recordset& rows);
    // The rows taken and not cleared.
    std::int64_t Count() const { return m_count; }
    // The next AddNextInto starts again at the first row taken.
    void Rewind();
    // Adds the rows that follow those added before, at most `most`, to the set as new rows;
    // gives how many (0 once every row was added).
    std::int64_t AddNextInto(adodb::Recordset& rows, std::int64_t most);
    // Forgets every row and removes the file.
    void Clear();

private:
    std::unique_ptr<QTemporaryFile> m_file;
    std::int64_t m_count = 0;
    // Where the next row to add back stands in the file, and its number from 0.
    qint64 m_readAt = 0;
    std::int64_t m_readRow = 0;
};

}  // namespace engine
