#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/runlog/LoggedLines.h"
#include "engine/runlog/RunTotals.h"
#include "framework/values/ImportStatus.h"
#include "platform/adodb/types/ColumnInfo.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace adodb {
class CellRows;
}  // namespace adodb

namespace engine {

class LogRowsTransaction;

// The failed lines of one file in the run-log table iline: one row per logged line with its
// number and text, its messages, its field counts and result, and the validation type under
// which it failed ("RF" read, "WF" write, "DI" data integrity). The rows wait until the file
// record's transaction writes them all through WriteLines, together or not at all:
// a few thousand in memory, the lines before them in a temporary file, so a file of millions of
// failed lines costs no more memory than a few thousand. A line is kept as its values until it is
// written, then made the row of its table's columns the set of iline would make of it, and
// written with the rows around it, many a statement.
// The row of the line added last always stays in memory. Members report failures to the error
// trap and then give false.
class CILine {
public:
    // For lines added from now on.
    void SetValidationType(const QString& value) { m_validationType = value; }
    // The fields per line, each line's total.
    void SetNumberOfFields(std::int32_t value) { m_numberOfFields = value; }
    // True when made; then whether the last status given to AddResult was 0.
    bool IsSuccess() const { return m_isSuccess; }
    void SetFileId(const QString& value) { m_fileId = value; }
    // How many rows wait in memory before the finished ones move to the temporary file; also the
    // most rows of each part the lines are written in. At least 1.
    void SetRowsInMemory(std::int64_t value) { m_rowsInMemory = m_spillAt = std::max<std::int64_t>(value, 1); }
    static constexpr std::int64_t DefaultRowsInMemory = 4096;

    // Reads the columns of iline from an empty set of it, or from the one given (an empty iline
    // set read before); false without a file id.
    bool StartLineRead(dwexado::RecordsetPtr emptyLines = nullptr);
    // Adds a line; the messages and results that follow apply to it. False without a file id.
    // When memory runs out while a line is logged, before it has a result, its row goes.
    bool AddLine(const QString& strLineText, std::int32_t lngLineNumber);
    void AddMessage(const QString& strMessage);
    // Counts a result of the line added last: 0 no failing field, 2 the whole line failed,
    // 3 intFailNumber more failing fields; other statuses leave the counts.
    void AddResult(framework::ImportStatus peImportStatus, std::int16_t intFailNumber);
    // Writes every line added and not yet written into a transaction of the caller's, in parts:
    // the lines moved to the temporary file first, then those in memory. They stay to be written
    // until LinesWritten, which the caller calls once the transaction is committed. Raises.
    void WriteLines(LogRowsTransaction& transaction);
    void LinesWritten();
    // Marks around the field checks of a line; nothing is recorded at field level.
    bool StartFieldLine() { return true; }
    bool EndFieldLine() { return true; }

    // The counts of the line added last.
    const RunTotals& Totals() const { return m_totals; }
    // Lines added and not yet written.
    std::int64_t PendingLines() const;

private:
    // Where each value of a line stands among the columns of iline.
    struct Columns {
        int id = -1, fileId = -1, number = -1, text = -1, result = -1, notes = -1, success = -1, fail = -1, total = -1,
            validType = -1;
    };
    // Raises 91 when the lines were never started (StartLineRead failed).
    void RequireStarted() const;
    void UpdateTotals(framework::ImportStatus peImportStatus, std::int16_t intFailNumber);
    void WriteTotals();
    // Keeps the line added last among the finished ones, and moves the finished lines to the
    // temporary file once enough of them are kept.
    void FinishLastLine();
    // Adds the line as a row of iline's columns.
    void PutLine(adodb::CellRows& rows, const LoggedLineView& line) const;
    // Runs a change of the line added last; undoes it when memory runs out in it.
    template <typename Change>
    void ChangeLastLine(Change&& change);

    std::vector<adodb::ColumnInfo> m_columns;  // of iline, once started
    Columns m_columnOf;
    std::vector<bool> m_paddedText;  // by column: whether it keeps its texts padded
    LoggedLines m_finished;
    std::optional<LoggedLine> m_last;  // the line added last
    std::int64_t m_rowsInMemory = DefaultRowsInMemory;
    // The rows the set holds when the next move is tried: later than m_rowsInMemory after a move
    // failed, so a temporary file that cannot be written is not tried again at every line.
    std::int64_t m_spillAt = DefaultRowsInMemory;
    RunTotals m_totals;
    std::int32_t m_numberOfFields = 0;
    QString m_fileId;
    QString m_validationType;
    bool m_isSuccess = true;
    // Whether the line added last has had no result yet.
    bool m_lastLineAwaitsResult = false;
};

}  // namespace engine
