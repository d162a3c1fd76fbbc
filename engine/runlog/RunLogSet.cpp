/*
 * Helpers for the run log's sets in the staging database: requiring a set, opening an empty
 * updatable set, writing notes and result codes into a record's row, and saving sets. SaveLogSet
 * sends a whole set in one batch update under StagingTransaction's lock wait, and
 * SaveSpilledLogSet moves the rows into a LogRowSpill and writes them back in parts within one
 * transaction.
 */
#include "engine/runlog/RunLogSet.h"

#include "engine/StagingTransaction.h"
#include "engine/runlog/LogRowSpill.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

#include <algorithm>

namespace engine {

namespace {

constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;

}  // namespace

adodb::Recordset& RequireSet(const dwexado::RecordsetPtr& set, const QString& className)
{
    // Raises ObjectNotSet with its standard text, using className as the source.
    if (!set)
        throw com::ComError(com::errors::ObjectNotSet, className, com::errors::Text(com::errors::ObjectNotSet));
    return *set;
}

dwexado::RecordsetPtr OpenEmptyLogSet(const QString& table, const QString& keyField)
{
    // Filtering the key field with "=" on "zz" is what leaves the set empty but updatable.
    return gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging), table,
                                        QStringLiteral("*"), keyField, QStringLiteral("zz"), QStringLiteral("="),
                                        adodb::DataTypeEnum::Char, false, false, QString(), QStringLiteral("ASC"),
                                        false);
}

void AddNote(RunTotals& totals, const dwexado::RecordsetPtr& row, const QString& message)
{
    // A null row means the record has not started, so the note is dropped.
    if (!row)
        return;
    totals.AddMessage(message);
    totals.WriteNotes(row->Fields());
    row->Update();
}

bool WriteResult(const dwexado::RecordsetPtr& row, const QString& code)
{
    if (!row)
        return false;
    row->Fields()[QStringLiteral("result")].SetValue(code);
    row->Update();
    return true;
}

bool SaveLogSet(const dwexado::RecordsetPtr& set)
{
    // A set with no pending rows returns true without touching the database.
    if (set->PendingCount() == 0)
        return true;
    // Another import holds the staging database's write lock for as long as its file takes: the
    // log's rows wait for it as an import's own writes do, not only as long as a statement waits.
    bool written = false;
    // written stays false unless the update inside the wait returns true.
    StagingTransaction::WaitingForLock([&] {
        written = gobjDataAccess->UpdateRecordSet(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging), set);
    });
    return written;
}

bool SaveSpilledLogSet(adodb::Recordset& set, LogRowSpill& spill, std::int64_t partRows)
{
    // Take empties the set at once, and the rows stay in the spill until the commit succeeds.
    spill.Take(set);
    if (spill.Count() == 0)
        return true;
    StagingTransaction transaction;
    const StagingTransaction::Start start = transaction.Begin(StagingTransaction::DefaultWait);
    if (start != StagingTransaction::Start::Begun && start != StagingTransaction::Start::Waited)
        transaction.RaiseFailure();
    // Rewinding means every attempt starts at the first spilled row.
    spill.Rewind();
    for (std::int64_t left = spill.Count(); left > 0;) {
        adodb::Recordset part;
        part.SetCursorLocation(set.CursorLocation());
        part.SetCursorType(set.CursorType());
        part.SetLockType(set.LockType());
        part.Open(set.Source(), transaction.Connection());
        // With 2500 rows and partRows 1000, `left` goes 1500, 500, 0 over three parts.
        left -= spill.AddNextInto(part, std::max<std::int64_t>(partRows, 1));
        // The part's own transaction joins the one open on the connection: nothing of it lands
        // before the commit.
        part.UpdateBatch(adodb::AffectEnum::AllChapters);
    }
    transaction.Commit();
    // The spill is cleared only after the commit, so a failure leaves every row to be written
    // again.
    spill.Clear();
    return true;
}

QString JoinedMessage(const QString& message, const QString& reason)
{
    // An empty message gives the reason alone; otherwise the reason follows the message after
    // "\r\n".
    return message.isEmpty() ? reason : message + QStringLiteral("\r\n") + reason;
}

}  // namespace engine
