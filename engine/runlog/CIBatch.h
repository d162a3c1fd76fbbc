#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/RunTotals.h"
#include "framework/values/ImportStatus.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class CIFile;
class CITable;
class LogRowsTransaction;

// One import or export run in the run-log table IBATCH: its start and end, the files that
// succeeded and failed, its notes and its result. It starts and ends the record of each file
// (CIFile) in run order. The row is written at EndBatch, or first with the first file whose data
// it commits (CommitBatchFile) so that no stored file stands without its run. Members report
// failures to the error trap and then give false (or no file record).
class CIBatch {
public:
    static const QString ImportDirection;  // "I"
    static const QString ExportDirection;  // "E"

    // The run's wait, within which the run's rows and its files' rows wait for whatever holds the
    // staging database when they are written.
    explicit CIBatch(StagingWait lockWait) : m_lockWait(std::move(lockWait)) {}

    // False until AddResult; then whether its status was 0.
    bool IsSuccess() const { return m_isSuccess; }
    // The run's status keeper, handed on to every file record.
    void SetITableHelper(std::shared_ptr<CITable> value) { m_itable = std::move(value); }
    const QString& BatchID() const { return m_batchId; }

    // Opens the run's row (nothing is written yet) for direction "I" or "E"; a row that cannot be
    // opened leaves its reason in WriteFailure, and EndBatch then writes nothing.
    bool StartBatch(const QString& strDirection);
    void AddMessage(const QString& strMessage);
    // The run's status. A run that ended before its first file keeps its code as the result.
    void AddResult(framework::ImportStatus peImportStatus);
    // Writes any file record still unwritten and the run's row with its end, counts and result,
    // and what `alongside` writes, in one transaction: all of it lands or none, and what did not
    // stays to be written by the next EndBatch.
    bool EndBatch(const std::function<void(LogRowsTransaction&)>& alongside = {});
    // Starts the record of the next file of the run, numbered in the order files start.
    std::shared_ptr<CIFile> StartBatchFile(const QString& strDL_FileID);
    // Counts the current file as succeeded or failed and writes its rows.
    bool EndBatchFile();
    // Counts the current file as EndBatchFile does and keeps its rows to be written with the
    // run's at EndBatch: for a file that found another import holding the staging database for
    // longer than the wait, whose rows that import keeps from being written too.
    void KeepBatchFile();
    // Writes the current file's rows, the run's row with the counts of the files stored so far
    // (and no end), and the file definition's status row with tableStatus, on the transaction of
    // the file's staging writes and commits it: the file's data and its log land together or not
    // at all, and the log reads true however the run ends after it. The commit waits within the
    // run's wait, calling waiting before each further try. Then counts the file as EndBatchFile
    // does. Raises what the writes or the commit raise; the file then stays current with its
    // rows still to be written.
    void CommitBatchFile(StagingTransaction& data, framework::ImportStatus tableStatus,
                         const std::function<void()>& waiting = {});

    const RunTotals& Totals() const { return m_totals; }
    // Files whose data and log rows were committed together.
    std::int32_t FilesCommitted() const { return m_filesCommitted; }
    // Why the last EndBatch did not write the run's row, or why StartBatch could not open it; ""
    // when it did.
    const QString& WriteFailure() const { return m_writeFailure; }
    // File records whose rows are still unwritten after every try.
    std::size_t UnwrittenFiles() const { return m_unwrittenFiles.size(); }
    // Whether any row of the run stands in the database: a file's, or the run's own.
    bool HasWrittenRows() const { return m_rowsWritten; }

private:
    void CountFile(const CIFile& file);
    // The totals with the file counted in.
    static RunTotals Counted(RunTotals totals, const CIFile& file);
    // Writes the run's row as it stands: added the first time, changed after.
    void WriteBatchRow(LogRowsTransaction& log);

    dwexado::RecordsetPtr m_batch;
    std::shared_ptr<CITable> m_itable;
    std::shared_ptr<CIFile> m_file;
    // File records whose rows could not be written when they ended; tried again at EndBatch.
    std::vector<std::shared_ptr<CIFile>> m_unwrittenFiles;
    RunTotals m_totals;
    QString m_batchId;
    QString m_writeFailure;
    std::optional<framework::ImportStatus> m_runStatus;
    StagingWait m_lockWait;
    std::int16_t m_runOrder = 0;
    std::int32_t m_filesCommitted = 0;
    // Whether the run's row stands in the database (written with the first file committed): its
    // end is then written as an update of it.
    bool m_batchStored = false;
    bool m_rowsWritten = false;
    bool m_isSuccess = false;
};

}  // namespace engine
