#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/runlog/RunTotals.h"

#include <QString>

namespace engine {

// The rows of a run-log record (a run, a file, its lines) as it keeps them until they are
// written: in a disconnected updatable set of its table in the staging database, opened empty or
// on the row of one key and changed in place. Its rows are copied a part at a time into a
// LogRowsTransaction, which writes a file's rows together with those of its lines.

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

}  // namespace engine
