#include "engine/runlog/CIBatch.h"

#include "engine/StagingTransaction.h"
#include "engine/runlog/CIFile.h"
#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "engine/runlog/RunLogWrite.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"
#include "platform/system/LocalTime.h"

#include <limits>
#include <utility>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CIBatch");

}  // namespace

using framework::ImportStatus;

const QString CIBatch::ImportDirection = QStringLiteral("I");
const QString CIBatch::ExportDirection = QStringLiteral("E");

bool CIBatch::StartBatch(const QString& strDirection)
{
    return RunLogWrite(QStringLiteral("StartBatch"), kClassName, m_writeFailure, [&] {
        m_runOrder = 0;
        m_rowsWritten = false;
        m_totals = RunTotals{};
        const QDateTime start = sys::LocalTime::now();
        m_batchId = mdlMainFunc::NewSequentialID();
        m_batch = OpenEmptyLogSet(QStringLiteral("IBATCH"), QStringLiteral("IBATCHID"));
        m_batch->AddNew();
        adodb::Fields& fields = m_batch->Fields();
        fields[QStringLiteral("IBATCHID")].SetValue(m_batchId);
        fields[QStringLiteral("rundate")].SetValue(start.date());
        fields[QStringLiteral("runstart")].SetValue(start);
        fields[QStringLiteral("result")].SetValue(QString());
        m_totals.WriteNotes(fields);
        m_totals.WriteCounts(fields);
        fields[QStringLiteral("direction")].SetValue(strDirection);
        m_batch->Update();
        return true;
    });
}

void CIBatch::AddMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddMessage"), kClassName,
                           [&] { AddNote(m_totals, m_batch, strMessage); });
}

void CIBatch::AddResult(ImportStatus peImportStatus)
{
    m_isSuccess = false;
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        if (!WriteResult(m_batch, framework::basApplication::GetImportStatus(peImportStatus)))
            return;
        m_runStatus = peImportStatus;
        m_isSuccess = framework::basApplication::GetSuccessStatus(peImportStatus);
    });
}

bool CIBatch::EndBatch(const std::function<void(LogRowsTransaction&)>& alongside)
{
    // A run whose row could not be opened has none to write: it keeps the reason its start gave
    // (a staging database that cannot be opened), told to the error trap already.
    if (!m_batch && !m_writeFailure.isEmpty())
        return false;
    return RunLogWrite(QStringLiteral("EndBatch"), kClassName, m_writeFailure, [&] {
        adodb::Recordset& batch = RequireSet(m_batch, kClassName);
        adodb::Fields& fields = batch.Fields();
        fields[QStringLiteral("runend")].SetValue(sys::LocalTime::now());
        m_totals.WriteCounts(fields);
        // The counts of a run without a file say nothing: such a run keeps the status it was given.
        const QString result = m_totals.total == 0 && m_runStatus
                                   ? framework::basApplication::GetImportStatus(*m_runStatus)
                                   : m_totals.EndStatus();
        fields[QStringLiteral("result")].SetValue(result);
        batch.Update();
        // The run's end lands whole or not at all: a log is never left with files counted in a run
        // row that lacks them, or a run row without the files that could not be written before.
        // A run row written with a file's data already takes the run's end. It is read before the
        // log's transaction takes the staging database's connection: a read beside the
        // transaction would open a second connection, and read the whole schema again.
        dwexado::RecordsetPtr stored;
        if (m_batchStored) {
            stored = OpenLogRow(QStringLiteral("IBATCH"), QStringLiteral("IBATCHID"), m_batchId);
            if (stored->IsEOF())
                throw com::ComError(com::errors::NoCurrentRecord, kClassName,
                                    QStringLiteral("The run's row %1 is no longer stored.").arg(m_batchId));
        }
        LogRowsTransaction log(m_lockWait);
        for (const std::shared_ptr<CIFile>& file : m_unwrittenFiles)
            file->WriteRows(log);
        if (stored) {
            adodb::Fields& row = stored->Fields();
            for (int column = 0; column < fields.Count(); ++column)
                row[column].SetValue(fields[column].Value());
            stored->Update();
            log.WriteChanges(*stored);
        } else {
            log.WriteRows(batch, 1);
        }
        if (alongside)
            alongside(log);
        log.Commit();
        // Nothing from here on may raise: the run's end is stored.
        for (const std::shared_ptr<CIFile>& file : std::exchange(m_unwrittenFiles, {}))
            file->RowsWritten();
        m_batchStored = true;
        m_rowsWritten = true;
        return true;
    });
}

void CIBatch::CommitBatchFile(StagingTransaction& data, const std::function<void()>& waiting)
{
    if (!m_file)
        throw com::ComError(com::errors::ObjectNotSet, kClassName, com::errors::Text(com::errors::ObjectNotSet));
    LogRowsTransaction log(data);
    if (!m_batchStored)
        log.WriteRows(RequireSet(m_batch, kClassName), 1);
    m_file->WriteRows(log);
    data.Commit(m_lockWait, waiting);
    // Nothing from here on may raise: the file is stored.
    m_batchStored = true;
    m_rowsWritten = true;
    m_file->RowsWritten();
    ++m_filesCommitted;
    CountFile(*std::exchange(m_file, nullptr));
}

void CIBatch::CountFile(const CIFile& file)
{
    if (file.IsSuccess())
        ++m_totals.success;
    else
        ++m_totals.fail;
    m_totals.total = m_totals.success + m_totals.fail;
}

std::shared_ptr<CIFile> CIBatch::StartBatchFile(const QString& strDL_FileID)
{
    return framework::runTrapped(QStringLiteral("StartBatchFile"), kClassName, std::shared_ptr<CIFile>(), [&] {
        if (m_runOrder == std::numeric_limits<std::int16_t>::max())
            throw com::ComError(com::errors::Overflow, kClassName, com::errors::Text(com::errors::Overflow));
        ++m_runOrder;
        m_file = std::make_shared<CIFile>();
        m_file->SetITableHelper(m_itable);
        m_file->SetLockWait(m_lockWait);
        m_file->StartBatch(m_batchId, strDL_FileID, m_runOrder);
        return m_file;
    });
}

bool CIBatch::EndBatchFile()
{
    return framework::runTrapped(QStringLiteral("EndBatchFile"), kClassName, false, [&] {
        if (!m_file)
            throw com::ComError(com::errors::ObjectNotSet, kClassName, com::errors::Text(com::errors::ObjectNotSet));
        const std::shared_ptr<CIFile> file = std::exchange(m_file, nullptr);
        CountFile(*file);
        if (file->EndBatch()) {
            m_rowsWritten = true;
            return true;
        }
        // A record that never got its row has nothing to write later.
        if (file->HasUnwrittenRows())
            m_unwrittenFiles.push_back(file);
        return false;
    });
}

void CIBatch::KeepBatchFile()
{
    framework::runReported(QStringLiteral("KeepBatchFile"), kClassName, [&] {
        if (!m_file)
            throw com::ComError(com::errors::ObjectNotSet, kClassName, com::errors::Text(com::errors::ObjectNotSet));
        const std::shared_ptr<CIFile> file = std::exchange(m_file, nullptr);
        CountFile(*file);
        m_unwrittenFiles.push_back(file);
    });
}

}  // namespace engine
