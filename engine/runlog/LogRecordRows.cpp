/*
 * Gives the helpers a run-log record uses on its own set: a check that the set exists, opening it
 * on the staging database, and writing notes or a result code into its current row.
 */
#include "engine/runlog/LogRecordRows.h"

#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

#include <utility>

namespace engine {

namespace {

constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;

}  // namespace

adodb::Recordset& RequireSet(const dwexado::RecordsetPtr& set, const QString& className)
{
    // A null set means the record's start failed; raising 91 here names the record's class instead
    // of failing on a null pointer.
    if (!set)
        throw com::ComError(com::errors::ObjectNotSet, className, com::errors::Text(com::errors::ObjectNotSet));
    return *set;
}

dwexado::RecordsetPtr OpenEmptyLogSet(const QString& table, const QString& keyField)
{
    return OpenLogRow(table, keyField, QStringLiteral("zz"));
}

dwexado::RecordsetPtr OpenLogRow(const QString& table, const QString& keyField, const QString& key)
{
    return gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging), table,
                                        QStringLiteral("*"), keyField, key, QStringLiteral("="),
                                        adodb::DataTypeEnum::Char, false, false, QString(), QStringLiteral("ASC"),
                                        false);
}

void AddNote(RunTotals& totals, const dwexado::RecordsetPtr& row, const QString& message)
{
    if (!row)
        return;
    totals.AddMessage(message);
    // The notes are built up in the totals first, then written whole into the row's fields; Update
    // changes only the set, which reaches the table when the set is written.
    totals.WriteNotes(row->Fields());
    row->Update();
}

bool WriteResult(const dwexado::RecordsetPtr& row, const QString& code)
{
    if (!row)
        return false;
    // Writes into the set's current row, the one the record opened or added.
    row->Fields()[QStringLiteral("result")].SetValue(code);
    row->Update();
    return true;
}

}  // namespace engine
