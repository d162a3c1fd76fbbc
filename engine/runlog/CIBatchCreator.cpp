/*
 * Builds and closes the run log of one run. StartImport makes a fresh batch record and status
 * keeper, starts both and gives the keeper to the batch. EndImport has the batch write its rows,
 * with the keeper's status rows, through one callback on the batch's own transaction. WriteFailure
 * builds the user's message from the batch's failure text and its file counts. Each member runs in
 * the framework's error trap with false as its fallback result.
 */
#include "engine/runlog/CIBatchCreator.h"

#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CITable.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "framework/values/ErrorTrapHook.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CIBatchCreator");

}  // namespace

bool CIBatchCreator::StartImport(const QString& strDirection)
{
    return framework::runTrapped(QStringLiteral("StartImport"), kClassName, false, [&] {
        m_direction = strDirection;
        // The batch takes the run's wait, so its writes draw on the same wait as the run's data.
        m_batch = std::make_shared<CIBatch>(m_lockWait);
        m_itable = std::make_shared<CITable>();
        // Both records already replace any earlier ones; a keeper that did not start is never
        // given to the batch.
        if (!m_batch->StartBatch(strDirection))
            return false;
        if (!m_itable->StartBatch())
            return false;
        m_batch->SetITableHelper(m_itable);
        return true;
    });
}

const QString CIBatchCreator::RunLogNotWritten = QStringLiteral("The run log could not be written");

bool CIBatchCreator::EndImport()
{
    return framework::runTrapped(QStringLiteral("EndImport"), kClassName, false, [&] {
        // EndImport before a successful StartImport has nothing to write and gives false.
        if (!m_batch || !m_itable)
            return false;
        // The files' statuses land with the run's row, or neither does.
        return m_batch->EndBatch([this](LogRowsTransaction& log) { m_itable->WriteStatusRows(log); })
               && m_batch->UnwrittenFiles() == 0;
    });
}

QString CIBatchCreator::WriteFailure() const
{
    QString reason;
    // The batch's own failure text takes precedence over the count of unwritten files.
    if (m_batch && !m_batch->WriteFailure().isEmpty())
        reason = m_batch->WriteFailure();
    else if (m_batch && m_batch->UnwrittenFiles() > 0)
        reason = QStringLiteral("the rows of %1 file(s) were not written").arg(m_batch->UnwrittenFiles());
    // For example, with reason "x" the text becomes "The run log could not be written: x".
    QString told = reason.isEmpty() ? RunLogNotWritten : RunLogNotWritten + QStringLiteral(": ") + reason;
    // Only an import stores file data, so only an import reports what was stored.
    if (m_batch && m_direction == CIBatch::ImportDirection) {
        // A file's data is committed with its own log rows: the files whose rows are unwritten
        // stored nothing, the files committed stored all.
        if (m_batch->UnwrittenFiles() > 0)
            told += QStringLiteral("; the data of %1 file(s) whose rows were not written was not stored")
                        .arg(m_batch->UnwrittenFiles());
        if (m_batch->FilesCommitted() > 0)
            told += QStringLiteral("; the data of %1 file(s) was stored with its file and line rows")
                        .arg(m_batch->FilesCommitted());
    }
    return told + QLatin1Char('.');
}

}  // namespace engine
