#pragma once

#include "engine/run/StagingWait.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace adodb {
class BatchWriter;
class Recordset;
struct ColumnInfo;
}  // namespace adodb

namespace engine {

class StagingTransaction;

// One transaction of run-log rows: on a connection of the staging database of its own, begun once
// another import's writes let the database go and committed once no other program's read keeps
// it from landing (within the run's wait), or joined to the
// transaction of a file's staging writes, whose owner commits it. Rows are written as copies, a
// part at a time, each part the batch update of a set of its own let go once written: the sets
// and kept lines they come from keep them, so that when a write or the commit fails, or the
// transaction is dropped uncommitted, nothing of it lands and every row is still to be written.
// Once the transaction is committed, the caller lets the rows go. Failures raise. Not copyable.
class LogRowsTransaction {
public:
    // Begun once another import's writes let the database go, waiting for what is left of
    // lockWait, which the commit waits within too.
    explicit LogRowsTransaction(StagingWait lockWait);
    // Writes on the open transaction of a file's staging writes; Commit is left to its owner.
    explicit LogRowsTransaction(StagingTransaction& joined);
    ~LogRowsTransaction();
    LogRowsTransaction(const LogRowsTransaction&) = delete;
    LogRowsTransaction& operator=(const LogRowsTransaction&) = delete;

    // Writes copies of the rows of the set, which must all be added and not yet written, in parts
    // of at most partRows rows.
    void WriteRows(adodb::Recordset& set, std::int64_t partRows);
    // A writer of new rows of the table of these columns on the transaction, many a statement,
    // its statements prepared once for every part of rows it writes (adodb::BatchWriter::Insert);
    // the columns must outlive it.
    std::unique_ptr<adodb::BatchWriter> NewRowWriter(const std::vector<adodb::ColumnInfo>& columns) const;
    // Writes the pending changes and new rows of a set on the transaction. The set counts them
    // written whether or not the transaction commits: a caller that may try again opens its rows
    // anew.
    void WriteChanges(adodb::Recordset& set);
    // Every row of a table as a set to change and write back by WriteChanges, read on the
    // transaction's own connection: within its lock, and without a second connection beside it.
    std::shared_ptr<adodb::Recordset> ReadTable(const QString& table) const;
    // The row of a table whose keyColumn holds key, as ReadTable reads a table (empty when no row
    // has it).
    std::shared_ptr<adodb::Recordset> ReadRow(const QString& table, const QString& keyColumn, const QString& key) const;
    // Commits a transaction of its own; raises for a joined one, which only its owner commits.
    void Commit();

private:
    std::unique_ptr<adodb::Recordset> NewPart(const adodb::Recordset& like) const;
    std::shared_ptr<adodb::Recordset> ReadSet(const QString& sql) const;

    std::unique_ptr<StagingTransaction> m_own;
    StagingTransaction& m_transaction;
    StagingWait m_lockWait{std::chrono::milliseconds(0)};
};

}  // namespace engine
