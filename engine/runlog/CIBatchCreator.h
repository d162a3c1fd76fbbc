#pragma once

#include "engine/run/StagingTransaction.h"

#include <QString>
#include <memory>
#include <utility>

namespace engine {

class CIBatch;
class CITable;

// The run log of one import or export run: the run's batch record and its status keeper, both
// started by StartImport and ended by EndImport. A run driver makes one per run:
//
//     StartImport("I" or "E")
//     for each file:  ITableHelper()->AddTable(file definition id)
//                     file = IBatchHelper()->StartBatchFile(file definition id)
//                     ... the reader or writer logs into file ...
//                     file->EndFileLine(status); file->AddMessage(text); file->AddResult(status)
//                     IBatchHelper()->EndBatchFile(), or, for a file whose staging writes
//                     (or whose export file) wait on its record, IBatchHelper()->
//                     CommitBatchFile(their transaction, the file's status)
//                     ITableHelper()->AddResult(status)
//     IBatchHelper()->AddMessage(closing text); IBatchHelper()->AddResult(run status)
//     EndImport()
class CIBatchCreator {
public:
    // The wait every write of the run log takes its waits from, for whatever holds the staging
    // database: the run's own wait, shared with its data's writes, so that a run never waits
    // longer than its wait in all.
    explicit CIBatchCreator(StagingWait lockWait) : m_lockWait(std::move(lockWait)) {}

    const std::shared_ptr<CITable>& ITableHelper() const { return m_itable; }
    const std::shared_ptr<CIBatch>& IBatchHelper() const { return m_batch; }

    // Makes and starts a new batch record and status keeper; false when either failed to
    // start (both stay in place, and the run may go on).
    bool StartImport(const QString& strDirection);
    // Writes the batch and the statuses, with the rows of any file not written before, in one
    // transaction: all land or none. False when any row of the run log stays unwritten.
    bool EndImport();
    // What a run tells its user when EndImport gave false: what the failed write raised, and,
    // for an import, whether the data of its files was stored.
    QString WriteFailure() const;

    // The start of WriteFailure's text.
    static const QString RunLogNotWritten;

private:
    QString m_direction;
    StagingWait m_lockWait;
    std::shared_ptr<CIBatch> m_batch;
    std::shared_ptr<CITable> m_itable;
};

}  // namespace engine
