#include "engine/runlog/CIBatch.h"

#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIFile.h"
#include "engine/runlog/CITable.h"
#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "engine/runlog/RunLogWrite.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"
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
        LogRowsTransaction log(m_lockWait);
        for (const std::shared_ptr<CIFile>& file : m_unwrittenFiles)
            file->WriteRows(log);
        WriteBatchRow(log);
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

void CIBatch::CommitBatchFile(StagingTransaction& data, framework::ImportStatus tableStatus,
                              const std::function<void()>& waiting)
{
    if (!m_file)
        throw com::ComError(com::errors::ObjectNotSet, kClassName, com::errors::Text(com::errors::ObjectNotSet));
    // The run's row takes the counts of the files stored so far with each file it stores, and
    // no end: a run that never ends reads as one that did not, and counts what it stored.
    adodb::Recordset& batch = RequireSet(m_batch, kClassName);
    Counted(m_totals, *m_file).WriteCounts(batch.Fields());
    batch.Update();
    LogRowsTransaction log(data);
    WriteBatchRow(log);
    m_file->WriteRows(log);
    if (m_itable)
        m_itable->WriteFileStatus(log, tableStatus);
    data.Commit(m_lockWait, waiting);
    // Nothing from here on may raise: the file is stored.
    m_batchStored = true;
    m_rowsWritten = true;
    m_file->RowsWritten();
    ++m_filesCommitted;
    CountFile(*std::exchange(m_file, nullptr));
}

void CIBatch::WriteBatchRow(LogRowsTransaction& log)
{
    adodb::Recordset& batch = RequireSet(m_batch, kClassName);
    if (!m_batchStored) {
        log.WriteRows(batch, 1);
        return;
    }
    // Read on the transaction's own connection: within its lock, and without a second one.
    const std::shared_ptr<adodb::Recordset> stored =
        log.ReadRow(QStringLiteral("IBATCH"), QStringLiteral("IBATCHID"), m_batchId);
    if (stored->IsEOF())
        throw com::ComError(com::errors::NoCurrentRecord, kClassName,
                            QStringLiteral("The run's row %1 is no longer stored.").arg(m_batchId));
    adodb::Fields& fields = batch.Fields();
    adodb::Fields& row = stored->Fields();
    for (int column = 0; column < fields.Count(); ++column)
        row[column].SetValue(fields[column].Value());
    stored->Update();
    log.WriteChanges(*stored);
}

RunTotals CIBatch::Counted(RunTotals totals, const CIFile& file)
{
    if (file.IsSuccess())
        ++totals.success;
    else
        ++totals.fail;
    totals.total = totals.success + totals.fail;
    return totals;
}

void CIBatch::CountFile(const CIFile& file)
{
    m_totals = Counted(m_totals, file);
}

std::shared_ptr<CIFile> CIBatch::StartBatchFile(const QString& strDL_FileID)
{
    return framework::runTrapped(QStringLiteral("StartBatchFile"), kClassName, std::shared_ptr<CIFile>(), [&] {
        if (m_runOrder == std::numeric_limits<std::int16_t>::max())
            throw com::ComError(com::errors::Overflow, kClassName, com::errors::Text(com::errors::Overflow));
        ++m_runOrder;
        m_file = std::make_shared<CIFile>(m_lockWait);
        m_file->SetITableHelper(m_itable);
        m_file->StartBatch(m_batchId, strDL_FileID, m_runOrder);
        return m_file;
    });
}

bool CIBatch::EndBatchFile()
{
    return framework::runTrappedWith(&TrapUnlessHeld, QStringLiteral("EndBatchFile"), kClassName, false, true, [&] {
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
