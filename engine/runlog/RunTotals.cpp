/*
 * Holds the counts and notes of one run-log row and writes them into a recordset row's fields by
 * column name. The joining of notes and the end status are both worked out by basApplication
 * helpers.
 */
#include "engine/runlog/RunTotals.h"

#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Fields.h"

namespace engine {

void RunTotals::AddMessage(const QString& message)
{
    notes = framework::basApplication::AppendMessage(notes, message, true);
}

QString RunTotals::EndStatus() const
{
    // Only total and fail go in, so success does not affect the status.
    return framework::basApplication::GetSuccessEndStatus(total, fail);
}

void RunTotals::WriteCounts(adodb::Fields& fields) const
{
    fields[QStringLiteral("success")].SetValue(success);
    fields[QStringLiteral("fail")].SetValue(fail);
    fields[QStringLiteral("total")].SetValue(total);
}

void RunTotals::WriteNotes(adodb::Fields& fields) const
{
    fields[QStringLiteral("notes")].SetValue(notes);
}

}  // namespace engine
