#pragma once

#include "engine/runlog/RunTotals.h"
#include "dataaccess/IcDataAccess.h"
#include "framework/values/ImportStatus.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class CIFile;
class CITable;

// One import or export run in the run-log table IBATCH: its start and end, the files that
// succeeded and failed, its notes and its result. It starts and ends the record of each file
// (CIFile) in run order. The row is written once, at EndBatch. Members report failures to the
// error trap and then give false (or no file record).
class CIBatch {
public:
    static const QString ImportDirection;  // "I"
    static const QString ExportDirection;  // "E"

    // False until AddResult; then whether its status was 0.
    bool IsSuccess() const { return m_isSuccess; }
    // The run's status keeper, handed on to every file record.
    void SetITableHelper(std::shared_ptr<CITable> value) { m_itable = std::move(value); }
    const QString& BatchID() const { return m_batchId; }

    // Opens the run's row (nothing is written yet) for direction "I" or "E".
    bool StartBatch(const QString& strDirection);
    void AddMessage(const QString& strMessage);
    // The run's status. A run that ended before its first file keeps its code as the result.
    void AddResult(framework::ImportStatus peImportStatus);
    // Writes any file record still unwritten, then the run's row with its end, counts and result.
    bool EndBatch();
    // Starts the record of the next file of the run, numbered in the order files start.
    std::shared_ptr<CIFile> StartBatchFile(const QString& strDL_FileID);
    // Counts the current file as succeeded or failed and writes its rows.
    bool EndBatchFile();

    const RunTotals& Totals() const { return m_totals; }
    // Why the last EndBatch did not write the run's row; "" when it did.
    const QString& WriteFailure() const { return m_writeFailure; }
    // File records whose rows are still unwritten after every try.
    std::size_t UnwrittenFiles() const { return m_unwrittenFiles.size(); }

private:
    dwexado::RecordsetPtr m_batch;
    std::shared_ptr<CITable> m_itable;
    std::shared_ptr<CIFile> m_file;
    // File records whose rows could not be written when they ended; tried again at EndBatch.
    std::vector<std::shared_ptr<CIFile>> m_unwrittenFiles;
    RunTotals m_totals;
    QString m_batchId;
    QString m_writeFailure;
    std::optional<framework::ImportStatus> m_runStatus;
    std::int16_t m_runOrder = 0;
    bool m_isSuccess = false;
};

}  // namespace engine
