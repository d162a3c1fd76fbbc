#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/runlog/RunTotals.h"
#include "framework/values/ErrorTrapHook.h"

#include <QString>
#include <cstdint>
#include <utility>

namespace engine {

class LogRowSpill;

// The run log keeps its rows in disconnected updatable sets of the staging database and writes
// each set whole in one batch update.

// The set a run-log record keeps its rows in; raises 91 when it was never opened (its start
// failed), naming the record's class.
adodb::Recordset& RequireSet(const dwexado::RecordsetPtr& set, const QString& className);
// An empty updatable set of a run-log table, opened by asking for a key value ("zz") no row has.
dwexado::RecordsetPtr OpenEmptyLogSet(const QString& table, const QString& keyField);
// Adds a message to a record's notes and writes them into its row; changes nothing while the
// record has no row (before its start).
void AddNote(RunTotals& totals, const dwexado::RecordsetPtr& row, const QString& message);
// Writes a result code into a record's row; false, changing nothing, while it has no row.
bool WriteResult(const dwexado::RecordsetPtr& row, const QString& code);
// Writes every pending row of the set in one batch update, waiting for another import's writes
// as an import does; raises what the write raises. A set without pending rows costs no database
// access.
bool SaveLogSet(const dwexado::RecordsetPtr& set);
// Writes the rows moved out of the set into the spill, and after them the rows the set still
// holds (which go to the spill first), in one transaction on a connection of the staging database
// of its own: in parts of at most partRows rows, each the batch update of a set of its own, let go
// once written. Waits for another import's writes as SaveLogSet does. All or nothing: raises what
// a write raises, and then every row stays in the spill, still to be written; once the rows are
// written, the spill is cleared.
bool SaveSpilledLogSet(adodb::Recordset& set, LogRowSpill& spill, std::int64_t partRows);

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
