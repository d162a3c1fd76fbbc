#include "engine/runlog/ImportFileLog.h"

#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIFile.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/LineLogging.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

#include <utility>

namespace engine {

namespace {

namespace app = framework::basApplication;
using framework::ImportStatus;

const QString kCrLf = QStringLiteral("\r\n");

// Whether an error of this number is a value its column refuses: too large, too long, of the
// wrong type.
bool IsValueRefusal(std::int32_t number)
{
    return number == com::errors::Overflow || number == com::errors::DataOverflow
           || number == com::errors::DataConversion;
}

}  // namespace

bool ImportFileLog::Start(std::shared_ptr<CIBatch> batch, const QString& fileId)
{
    m_batch = std::move(batch);
    m_file = m_batch->StartBatchFile(fileId);
    if (!m_file)
        return false;
    m_file->ReadEmptyLines();
    return true;
}

void ImportFileLog::SetImportStatusResult(ImportStatus status)
{
    switch (status) {
    case ImportStatus::Success:
        if (m_status != ImportStatus::Success)
            m_status = ImportStatus::Partial;
        break;
    case ImportStatus::Failed:
    case ImportStatus::FailingFields:
        if (m_status == ImportStatus::Success)
            m_status = ImportStatus::Partial;
        break;
    default: break;
    }
}

void ImportFileLog::NoteRejectedLines()
{
    if (m_file->Totals().fail > 0)
        SetImportStatusResult(ImportStatus::FailingFields);
}

void ImportFileLog::AddInvalidLine(const QString& message, const QString& lineText, std::int32_t lineNumber,
                                   ImportStatus status, std::int16_t failures)
{
    app::AddInvalidLine(*m_file, message, lineText, lineNumber, false, status);
    app::AddLineError(*m_file, status, failures);
    SetImportStatusResult(status);
}

bool ImportFileLog::RejectLine(const QString& message, const std::exception& failure, const QString& lineText,
                               std::int32_t lineNumber)
{
    // A value its column refuses is the line's fault, not the run's: the run log says why, and
    // the run goes on without the error trap (and its message box) hearing of it.
    const auto* error = dynamic_cast<const com::ComError*>(&failure);
    if (error && IsValueRefusal(error->number()) && !error->description().isEmpty()) {
        AddInvalidLine(message + kCrLf + error->description(), lineText, lineNumber, ImportStatus::FailingFields, 1);
        return true;
    }
    AddInvalidLine(message, lineText, lineNumber, ImportStatus::FailingFields, 1);
    return false;
}

void ImportFileLog::AddFileFailure(const QString& message)
{
    app::AddInvalidLine(*m_file, message, QString(), -1, false, ImportStatus::Failed);
    app::AddLineError(*m_file, ImportStatus::Failed, -1);
    SetImportStatusResult(ImportStatus::FailingFields);
}

void ImportFileLog::End(const QString& message, ImportStatus status, FileRecord written)
{
    m_status = status;
    framework::runReported(QStringLiteral("EndFileImport"), m_reportedAs, [&] {
        m_file->EndFileLine(status);
        m_file->AddMessage(message);
        m_file->AddResult(status);
        if (written == FileRecord::WithTheRun)
            m_batch->KeepBatchFile();
        else
            m_batch->EndBatchFile();
    });
    m_file.reset();
}

void ImportFileLog::Commit(StagingTransaction& transaction, const QString& imported, const QString& noneImported,
                           const std::function<void()>& waiting)
{
    const RunTotals before = m_file->Totals();
    m_file->EndFileLine(m_status);
    // A file whose every line was refused stored nothing: its notes say so, not that it was
    // imported.
    const RunTotals& counted = m_file->Totals();
    m_file->AddMessage(counted.total > 0 && counted.fail == counted.total ? noneImported : imported);
    m_file->AddResult(m_status);
    try {
        m_batch->CommitBatchFile(transaction, m_status, waiting);
    } catch (const std::exception&) {
        // Nothing of the file was stored: its ending is taken back, to end anew as a file that
        // failed, its log written alone.
        transaction.End();
        m_file->ReopenEnding(before);
        throw;
    }
    m_file.reset();
}

}  // namespace engine
