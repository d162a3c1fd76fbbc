#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/runlog/RunTotals.h"
#include "framework/values/ErrorTrapHook.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class LogRowSpill;
class StagingTransaction;

// The run log keeps its rows in disconnected updatable sets of the staging database and writes
// each set whole in one batch update.

// The set a run-log record keeps its rows in; raises 91 when it was never opened (its start
// failed), naming the record's class.
adodb::Recordset& RequireSet(const dwexado::RecordsetPtr& set, const QString& className);
// An empty updatable set of a run-log table, opened by asking for a key value ("zz") no row has.
dwexado::RecordsetPtr OpenEmptyLogSet(const QString& table, const QString& keyField);
// The updatable set of the row of a run-log table with this key (empty when none has it).
dwexado::RecordsetPtr OpenLogRow(const QString& table, const QString& keyField, const QString& key);
// Adds a message to a record's notes and writes them into its row; changes nothing while the
// record has no row (before its start).
void AddNote(RunTotals& totals, const dwexado::RecordsetPtr& row, const QString& message);
// Writes a result code into a record's row; false, changing nothing, while it has no row.
bool WriteResult(const dwexado::RecordsetPtr& row, const QString& code);
// Writes every pending row of the set in one batch update, waiting for another import's writes
// as an import does; raises what the write raises. A set without pending rows costs no database
// access.
bool SaveLogSet(const dwexado::RecordsetPtr& set);
// One transaction of run-log rows: on a connection of the staging database of its own, begun once
// another import's writes let the database go (it waits as SaveLogSet does), or joined to the
// transaction of a file's staging writes, whose owner commits it. Rows are written as copies, a
// part at a time, each part the batch update of a set of its own let go once written: the sets
// and spills they come from keep them, so that when a write or the commit fails, or the
// transaction is dropped uncommitted, nothing of it lands and every row is still to be written.
// Once the transaction is committed, the caller lets the rows go. Failures raise. Not copyable.
class LogRowsTransaction {
public:
    LogRowsTransaction();
    // Writes on the open transaction of a file's staging writes; Commit is left to its owner.
    explicit LogRowsTransaction(StagingTransaction& joined);
    ~LogRowsTransaction();
    LogRowsTransaction(const LogRowsTransaction&) = delete;
    LogRowsTransaction& operator=(const LogRowsTransaction&) = delete;

    // Writes copies of the rows of the set, which must all be added and not yet written, in parts
    // of at most partRows rows.
    void WriteRows(adodb::Recordset& set, std::int64_t partRows);
    // Writes copies of the rows of the spill, as new rows of a set like `like`, in parts of at
    // most partRows rows.
    void WriteRows(const adodb::Recordset& like, LogRowSpill& spill, std::int64_t partRows);
    // Commits a transaction of its own; raises for a joined one, which only its owner commits.
    void Commit();

private:
    std::unique_ptr<adodb::Recordset> NewPart(const adodb::Recordset& like) const;

    std::unique_ptr<StagingTransaction> m_own;
    StagingTransaction& m_transaction;
};

// A run's error message with one more reason on a line of its own.
QString JoinedMessage(const QString& message, const QString& reason);

// Runs a write of the run log as framework::runTrapped runs a step, and keeps in failure the
// description of what the write raised when it did not succeed in the end ("" when it did), so
// the run can tell its user why its log is incomplete.
template <typename Step>
bool RunLogWrite(const QString& procedure, const QString& className, QString& failure, Step&& step)
{
    failure.clear();
    const auto noteAndTrap = [&failure](const com::ComError& error, const QString& inProcedure, const QString& inClass,
                                        int attempt) {
        failure = error.description();
        return framework::ErrorTrapHook::trap(error, inProcedure, inClass, attempt);
    };
    return framework::runTrappedWith(noteAndTrap, procedure, className, false, true, [&] {
        const bool written = std::forward<Step>(step)();
        if (written)
            failure.clear();
        return written;
    });
}

}  // namespace engine
