#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/RunTotals.h"

#include <QString>

namespace engine {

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
// Writes every pending row of the set in one batch update; raises what the write raises. A set
// without pending rows costs no database access.
bool SaveLogSet(const dwexado::RecordsetPtr& set);

}  // namespace engine
