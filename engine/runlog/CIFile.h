#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/run/IFileReadLog.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CILine.h"
#include "engine/runlog/RunTotals.h"
#include "framework/values/ImportStatus.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class CITable;
class LogRowsTransaction;

// One file of an import or export run in the run-log table ifile: its lines read, the lines
// that failed (logged through its line record in iline) and its result. The batch record makes
// and ends it (CIBatch::StartBatchFile, EndBatchFile); in between the reader, the writer and the
// per-file import or export log into it, and at the end of the file call EndFileLine, AddMessage
// and AddResult, in this order.
//
// The counts always add up: success + fail = total, where total is the lines read (at least
// every logged line) and fail the logged lines that failed, each counted once however many
// failures it gets. A file that failed as a whole (status 2 or 6) counts every line, and at
// least one, as failed. The file row and its line rows are written in one transaction when the
// batch ends the file (for an imported file, the transaction of its staging writes): both land
// or neither does, and rows whose write failed stay pending for the next EndBatch.
class CIFile : public IFileReadLog {
public:
    // The run's wait, within which EndBatch waits for whatever holds the staging database.
    explicit CIFile(StagingWait lockWait) : m_lockWait(std::move(lockWait)) {}

    // The lines read; only the reader sets it, so an exported file keeps 0.
    void SetTotalLineNumber(std::int32_t value) override { m_totals.total = value; }
    // "RF" (the default), "WF" or "DI": for the lines logged from now on.
    void SetValidationType(const QString& value) override;
    // False until AddResult; then whether its status was 0.
    bool IsSuccess() const { return m_isSuccess; }
    // The line record from StartFileLine to EndFileLine, otherwise null.
    CILine* ILineHelper() const { return m_line.get(); }
    void SetITableHelper(std::shared_ptr<CITable> value) { m_itable = std::move(value); }
    const std::shared_ptr<CITable>& ITableHelper() const { return m_itable; }
    // The ifileid.
    const QString& FileId() const { return m_fileId; }

    // Opens the file's row (nothing is written yet): a new id, the batch id, the file
    // definition id, the run order and the definition's flat-file path.
    bool StartBatch(const QString& strBatchID, const QString& strDL_FileID, std::int16_t intRunOrder);
    void AddMessage(const QString& strMessage) override;
    // Sets the result code from the counts and the success flag from the status.
    void AddResult(framework::ImportStatus peImportStatus);
    // Stamps the end once and writes the file row and its line rows, together or not at all.
    bool EndBatch();
    // The same rows written on a transaction the caller commits (raises what a write raises);
    // once it is committed, RowsWritten lets them go. Until then they stay to be written.
    void WriteRows(LogRowsTransaction& transaction);
    void RowsWritten();
    // Takes the file's ending back to the totals it had before (its counts and notes), when the
    // transaction its ending was written on did not commit: the file then ends anew.
    void ReopenEnding(const RunTotals& before);

    // Starts the line record for lines of intRequiredFieldNumber fields.
    bool StartFileLine(std::int16_t intRequiredFieldNumber) override;
    bool AddFileLine(const QString& strLineText, std::int32_t lngLineNumber) override;
    void AddFileLineMessage(const QString& strMessage) override;
    void AddFileLineResult(framework::ImportStatus peImportStatus, std::int16_t intFailNumber) override;
    // Settles the counts for the file's ending and ends the line record.
    bool EndFileLine(framework::ImportStatus peImportStatus);

    // The import name of a staging column, through the run's status keeper; the name itself
    // without one.
    QString GetImpFieldName(const QString& strFieldName) override;

    // Reads the empty iline set the file's first lines go into now, while the staging database's
    // connection is at rest: an import calls it before its staging transaction takes that
    // connection, where a read beside the transaction would open a second connection and read
    // the whole schema again.
    void ReadEmptyLines();

    const RunTotals& Totals() const { return m_totals; }
    // Whether rows of the file (its own or its lines) wait to be written.
    bool HasUnwrittenRows() const;

private:
    CILine& Line() const;
    void StampEnd();
    // Writes the count of failed lines into the file's row, when a line's result changed it
    // since the row's counts were last written.
    void WriteFailCount();

    dwexado::RecordsetPtr m_file;
    std::unique_ptr<CILine> m_line;
    // The empty iline set the file's first lines go into, when read ahead (ReadEmptyLines).
    dwexado::RecordsetPtr m_emptyLines;
    // Line records ended and not yet written.
    std::vector<std::unique_ptr<CILine>> m_endedLines;
    std::shared_ptr<CITable> m_itable;
    RunTotals m_totals;
    QString m_fileId;
    QString m_validationType = QStringLiteral("RF");
    StagingWait m_lockWait;
    bool m_isSuccess = false;
    bool m_endStamped = false;
    // Whether the row's fail is behind the count of failed lines.
    bool m_failUnwritten = false;
    // Whether the line logged last is a line of the file whose first failure is still to count.
    bool m_lineFailureToCount = false;
};

}  // namespace engine
