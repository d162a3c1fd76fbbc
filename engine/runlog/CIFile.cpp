/*
 * Keeps one file's ifile row and the line records ended under it. StartBatch opens a one-row set
 * from zeroed totals, and the line calls go through the current CILine. StartFileLine and
 * EndFileLine move the previous line record into m_endedLines. EndFileLine settles the counts.
 * EndBatch stamps runend once and, when rows are pending, writes the file row and every ended
 * line's rows in one LogRowsTransaction. RowsWritten then drops them from memory. WriteRows puts
 * the same rows on a caller's transaction instead.
 */
#include "engine/runlog/CIFile.h"

#include "engine/runlog/CITable.h"
#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "engine/runlog/RunLogWrite.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"
#include "platform/system/LocalTime.h"

#include <algorithm>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CIFile");

}  // namespace

using framework::ImportStatus;

void CIFile::SetValidationType(const QString& value)
{
    m_validationType = value;
    // The current line record takes the new type too, so it applies to the line now being logged.
    if (m_line)
        m_line->SetValidationType(value);
}

void CIFile::ReadEmptyLines()
{
    // A set that cannot be read now is read, and its failure told, when the lines start.
    try {
        // If the read fails, the set stays null and StartLineRead opens its own iline set.
        m_emptyLines = OpenEmptyLogSet(QStringLiteral("iline"), QStringLiteral("ilineid"));
    } catch (const com::ComError&) {
        m_emptyLines.reset();
    }
}

CILine& CIFile::Line() const
{
    // Callers run inside the trap, which reports this ObjectNotSet error when no line was started.
    if (!m_line)
        throw com::ComError(com::errors::ObjectNotSet, kClassName, com::errors::Text(com::errors::ObjectNotSet));
    return *m_line;
}

bool CIFile::StartBatch(const QString& strBatchID, const QString& strDL_FileID, std::int16_t intRunOrder)
{
    return framework::runTrapped(QStringLiteral("StartBatch"), kClassName, false, [&] {
        // Totals and validation type are reset, so a reused record starts from zero counts and
        // "RF".
        m_totals = RunTotals{};
        m_validationType = QStringLiteral("RF");
        const QDateTime start = sys::LocalTime::now();
        m_fileId = mdlMainFunc::NewSequentialID();
        // Without a status keeper, the row's fileloc is empty.
        const QString location = m_itable ? m_itable->GetFileDefValue(strDL_FileID, FileDefField::Location) : QString();
        m_file = OpenEmptyLogSet(QStringLiteral("ifile"), QStringLiteral("ifileid"));
        m_file->AddNew();
        adodb::Fields& fields = m_file->Fields();
        fields[QStringLiteral("ifileid")].SetValue(m_fileId);
        fields[QStringLiteral("ibatchid")].SetValue(strBatchID);
        fields[QStringLiteral("itableid")].SetValue(strDL_FileID);
        fields[QStringLiteral("runorder")].SetValue(static_cast<int>(intRunOrder));
        fields[QStringLiteral("fileloc")].SetValue(location);
        fields[QStringLiteral("runstart")].SetValue(start);
        fields[QStringLiteral("result")].SetValue(QString());
        m_totals.WriteNotes(fields);
        m_totals.WriteCounts(fields);
        // The row stays pending in the set, counted by PendingCount, until EndBatch or WriteRows
        // writes it.
        m_file->Update();
        return true;
    });
}

void CIFile::AddMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddMessage"), kClassName,
                           [&] { AddNote(m_totals, m_file, strMessage); });
}

void CIFile::AddResult(ImportStatus peImportStatus)
{
    m_isSuccess = false;
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        // The result code comes from the counts through EndStatus; the status only decides
        // m_isSuccess.
        if (WriteResult(m_file, m_totals.EndStatus()))
            m_isSuccess = framework::basApplication::GetSuccessStatus(peImportStatus);
    });
}

bool CIFile::EndBatch()
{
    return framework::runTrappedWith(&TrapUnlessHeld, QStringLiteral("EndBatch"), kClassName, false, true, [&] {
        StampEnd();
        // Rows already written leave nothing to do, and no transaction is opened.
        if (!HasUnwrittenRows())
            return true;
        // The file row and its line rows land in one transaction: a failure, or a kill, never
        // leaves a file row counting failed lines that are not there.
        LogRowsTransaction transaction(m_lockWait);
        WriteRows(transaction);
        transaction.Commit();
        // Rows are released only after Commit returns; if it throws, they stay pending for the
        // next EndBatch.
        RowsWritten();
        return true;
    });
}

void CIFile::WriteRows(LogRowsTransaction& transaction)
{
    // Any fail count a line result changed is written first, so the row goes out with its current
    // fail and runend.
    WriteFailCount();
    StampEnd();
    transaction.WriteRows(RequireSet(m_file, kClassName), 1);
    for (const std::unique_ptr<CILine>& lines : m_endedLines)
        lines->WriteLines(transaction);
}

void CIFile::RowsWritten()
{
    // The set's pending rows are now in the database; cancelling them keeps a later EndBatch from
    // writing them twice.
    if (m_file)
        m_file->CancelBatch();
    for (const std::unique_ptr<CILine>& lines : m_endedLines)
        lines->LinesWritten();
    m_endedLines.clear();
}

void CIFile::StampEnd()
{
    // runend is stamped once per ending; ReopenEnding clears the flag so a new ending stamps
    // again.
    if (m_endStamped)
        return;
    adodb::Recordset& file = RequireSet(m_file, kClassName);
    file.Fields()[QStringLiteral("runend")].SetValue(sys::LocalTime::now());
    file.Update();
    m_endStamped = true;
}

void CIFile::WriteFailCount()
{
    if (!m_failUnwritten)
        return;
    adodb::Recordset& file = RequireSet(m_file, kClassName);
    file.Fields()[QStringLiteral("fail")].SetValue(m_totals.fail);
    file.Update();
    m_failUnwritten = false;
}

void CIFile::ReopenEnding(const RunTotals& before)
{
    framework::runReported(QStringLiteral("ReopenEnding"), kClassName, [&] {
        adodb::Recordset& file = RequireSet(m_file, kClassName);
        m_totals = before;
        m_isSuccess = false;
        // The next EndBatch stamps a new runend instead of keeping the one whose write did not
        // commit.
        m_endStamped = false;
        m_totals.WriteCounts(file.Fields());
        m_totals.WriteNotes(file.Fields());
        file.Update();
        // The counts just written include fail, so nothing is behind.
        m_failUnwritten = false;
    });
}

bool CIFile::HasUnwrittenRows() const
{
    return (m_file && m_file->PendingCount() > 0) || !m_endedLines.empty();
}

bool CIFile::StartFileLine(std::int16_t intRequiredFieldNumber)
{
    return framework::runTrapped(QStringLiteral("StartFileLine"), kClassName, false, [&] {
        // Lines logged into a record that is replaced are still written with the file.
        if (m_line)
            m_endedLines.push_back(std::move(m_line));
        m_line = std::make_unique<CILine>();
        m_line->SetValidationType(m_validationType);
        m_line->SetNumberOfFields(intRequiredFieldNumber);
        m_line->SetFileId(m_fileId);
        // std::exchange gives the read-ahead set to the first line record only; later records open
        // their own.
        m_line->StartLineRead(std::exchange(m_emptyLines, nullptr));
        m_lineFailureToCount = false;
        return true;
    });
}

bool CIFile::AddFileLine(const QString& strLineText, std::int32_t lngLineNumber)
{
    return framework::runTrapped(QStringLiteral("AddFileLine"), kClassName, false, [&] {
        const bool added = Line().AddLine(strLineText, lngLineNumber);
        // A record of the read data as a whole (line number -1) is no line of the file.
        m_lineFailureToCount = added && lngLineNumber >= 0;
        return added;
    });
}

void CIFile::AddFileLineMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddFileLineMessage"), kClassName, [&] { Line().AddMessage(strMessage); });
}

void CIFile::AddFileLineResult(ImportStatus peImportStatus, std::int16_t intFailNumber)
{
    framework::runReported(QStringLiteral("AddFileLineResult"), kClassName, [&] {
        Line().AddResult(peImportStatus, intFailNumber);
        // A line adds at most one failure: the flag clears after the first, so two failing results
        // on one line raise fail by one.
        if (peImportStatus != ImportStatus::Success && m_lineFailureToCount) {
            ++m_totals.fail;
            m_lineFailureToCount = false;
        }
        // The row takes the count when it is written, or with the other counts before.
        m_failUnwritten = m_file != nullptr;
    });
}

bool CIFile::EndFileLine(ImportStatus peImportStatus)
{
    return framework::runTrapped(QStringLiteral("EndFileLine"), kClassName, false, [&] {
        RunTotals& t = m_totals;
        // Every logged line was read, even when the reader stopped before counting it.
        t.total = std::max(t.total, t.fail);
        if (peImportStatus == ImportStatus::Failed || peImportStatus == ImportStatus::ExportFailed) {
            // For example, a failed file with total 0 ends with total 1, fail 1 and success 0.
            t.total = std::max(t.total, 1);
            t.fail = t.total;
        }
        t.success = t.total - t.fail;
        t.WriteCounts(RequireSet(m_file, kClassName).Fields());
        m_file->Update();
        m_failUnwritten = false;
        if (m_line)
            m_endedLines.push_back(std::move(m_line));
        return true;
    });
}

QString CIFile::GetImpFieldName(const QString& strFieldName)
{
    // Without a keeper, the staging name is used unchanged.
    return m_itable ? m_itable->GetImpFieldName(strFieldName) : strFieldName;
}

}  // namespace engine
