#pragma once

#include "engine/run/StagingTransaction.h"
#include "framework/values/ImportStatus.h"

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class CIBatch;
class CIFile;

// Writes one imported file's run log: opens the file's record in the run's batch, logs the lines
// the import refuses, keeps the status the file ends with, and ends the record, written alone,
// kept to be written with the run's rows, or written on the transaction of the file's staging
// writes and committed with them. The reader logs into the same record (File).
class ImportFileLog {
public:
    // When the file's record is written as it ends: at once, or with the run's own rows.
    enum class FileRecord { Now, WithTheRun };

    // reportedAs: the class the error trap is told a failed ending of the record came from.
    explicit ImportFileLog(QString reportedAs) : m_reportedAs(std::move(reportedAs)) {}

    // Opens the record of the file definition fileId in batch, with the empty line set its first
    // lines go into read ahead; false when the batch made no record.
    bool Start(std::shared_ptr<CIBatch> batch, const QString& fileId);
    // Whether the record is open: from Start to the file's end.
    bool IsOpen() const { return m_file != nullptr; }
    // The open record.
    CIFile& File() const { return *m_file; }

    // 0 at first; 1 once a line failed a check (or the reader rejected one); at the end the
    // status the record was ended with.
    framework::ImportStatus Status() const { return m_status; }
    // Takes a line's status into the file's: any failure makes it a partial success.
    void SetImportStatusResult(framework::ImportStatus status);
    // Lines the reader rejected are failed lines of the file: it is no plain success.
    void NoteRejectedLines();

    // Logs a refused line with its text and number, its status and its count of failures.
    void AddInvalidLine(const QString& message, const QString& lineText, std::int32_t lineNumber,
                        framework::ImportStatus status, std::int16_t failures);
    // Logs a line refused for failure; true when the failure is the line's own (a value its
    // column refuses) and its description is logged with message, false when the failure is
    // still to be reported.
    bool RejectLine(const QString& message, const std::exception& failure, const QString& lineText,
                    std::int32_t lineNumber);
    // Logs a fault of the file's lines as a whole, of no line of its own.
    void AddFileFailure(const QString& message);

    // Ends the record with message and status, written as written says, and lets it go.
    void End(const QString& message, framework::ImportStatus status, FileRecord written = FileRecord::Now);
    // Ends the record with the file's status (noneImported when every line counted was refused,
    // otherwise imported) on the transaction of the file's staging writes and commits both,
    // calling waiting before each further try. Raises what the commit raises, the transaction
    // then ended and the record's ending taken back, so that the file may end anew.
    void Commit(StagingTransaction& transaction, const QString& imported, const QString& noneImported,
                const std::function<void()>& waiting);

private:
    std::shared_ptr<CIBatch> m_batch;
    std::shared_ptr<CIFile> m_file;
    framework::ImportStatus m_status = framework::ImportStatus::Success;
    QString m_reportedAs;
};

}  // namespace engine
