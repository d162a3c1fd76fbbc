#include "engine/runlog/CILine.h"

#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CILine");

}  // namespace

using framework::ImportStatus;

bool CILine::StartLineRead(dwexado::RecordsetPtr emptyLines)
{
    return framework::runTrapped(QStringLiteral("StartLineRead"), kClassName, false, [&] {
        if (m_fileId.isEmpty())
            return false;
        m_totals = RunTotals{m_numberOfFields, 0, m_numberOfFields, {}};
        m_lines =
            emptyLines ? std::move(emptyLines) : OpenEmptyLogSet(QStringLiteral("iline"), QStringLiteral("ilineid"));
        m_spill.Clear();
        m_spillAt = m_rowsInMemory;
        m_lastLineAwaitsResult = false;
        return true;
    });
}

bool CILine::AddLine(const QString& strLineText, std::int32_t lngLineNumber)
{
    return framework::runTrapped(QStringLiteral("AddLine"), kClassName, false, [&] {
        if (m_fileId.isEmpty())
            return false;
        m_totals = RunTotals{m_numberOfFields, 0, m_numberOfFields, {}};
        const QString lineId = mdlMainFunc::NewSequentialID();
        adodb::Recordset& lines = RequireSet(m_lines, kClassName);
        SpillFinishedLines(lines);
        lines.AddNew();
        try {
            adodb::Fields& fields = lines.Fields();
            fields[QStringLiteral("ilineid")].SetValue(lineId);
            fields[QStringLiteral("ifileid")].SetValue(m_fileId);
            fields[QStringLiteral("linenum")].SetValue(lngLineNumber);
            fields[QStringLiteral("linetext")].SetValue(strLineText);
            fields[QStringLiteral("result")].SetValue(QString());
            m_totals.WriteNotes(fields);
            m_totals.WriteCounts(fields);
            fields[QStringLiteral("validtype")].SetValue(m_validationType);
            lines.Update();
        } catch (...) {
            // A row left half made (memory ran out) would make the write of every line row fail.
            lines.CancelUpdate();
            throw;
        }
        m_lastLineAwaitsResult = true;
        return true;
    });
}

void CILine::SpillFinishedLines(adodb::Recordset& lines)
{
    // Every row of the set is finished: the line they belong to is not the last one any more.
    if (lines.RecordCount() < m_spillAt)
        return;
    try {
        m_spill.Take(lines);
        m_spillAt = m_rowsInMemory;
    } catch (const com::ComError&) {
        // Nothing is lost: the rows stay in memory, to be written from there, and the file is
        // tried again once as many more have come.
        m_spillAt = lines.RecordCount() + m_rowsInMemory;
    }
}

template <typename Change>
void CILine::ChangeLastLine(Change&& change)
{
    const RunTotals before = m_totals;
    try {
        change();
    } catch (const std::bad_alloc&) {
        // The row and the counts stay as they were; a line without a result yet, none of whose
        // failures anyone has counted, goes: a line is logged whole or not at all.
        m_totals = before;
        if (m_lines) {
            m_lines->CancelUpdate();
            if (m_lastLineAwaitsResult)
                m_lines->Delete();
        }
        m_lastLineAwaitsResult = false;
        throw;
    }
}

void CILine::AddMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddMessage"), kClassName,
                           [&] { ChangeLastLine([&] { AddNote(m_totals, m_lines, strMessage); }); });
}

void CILine::AddResult(ImportStatus peImportStatus, std::int16_t intFailNumber)
{
    m_isSuccess = false;
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        if (!m_lines)
            return;
        ChangeLastLine([&] { UpdateTotals(peImportStatus, intFailNumber); });
        m_lastLineAwaitsResult = false;
        m_isSuccess = framework::basApplication::GetSuccessStatus(peImportStatus);
    });
}

void CILine::UpdateTotals(ImportStatus peImportStatus, std::int16_t intFailNumber)
{
    RunTotals& t = m_totals;
    switch (peImportStatus) {
    case ImportStatus::Success:
        t.fail = 0;
        break;
    case ImportStatus::Failed:
        // A rejected line counts as one failure even in a file without fields.
        t.total = std::max(t.total, 1);
        t.fail = t.total;
        break;
    case ImportStatus::FailingFields:
        t.fail = std::max(0, t.fail + intFailNumber);
        // More failures than fields still leave counts that add up.
        t.total = std::max(t.total, t.fail);
        break;
    default:
        return;
    }
    t.success = t.total - t.fail;
    WriteTotals();
}

void CILine::WriteTotals()
{
    adodb::Fields& fields = m_lines->Fields();
    m_totals.WriteCounts(fields);
    fields[QStringLiteral("result")].SetValue(m_totals.EndStatus());
    m_lines->Update();
}

bool CILine::EndLineRead(StagingWait lockWait)
{
    return framework::runTrapped(QStringLiteral("EndLineRead"), kClassName, false, [&] {
        if (!m_lines)
            return false;
        if (PendingLines() == 0)
            return true;
        LogRowsTransaction transaction(std::move(lockWait));
        WriteLines(transaction);
        transaction.Commit();
        LinesWritten();
        return true;
    });
}

void CILine::WriteLines(LogRowsTransaction& transaction)
{
    adodb::Recordset& lines = RequireSet(m_lines, kClassName);
    transaction.WriteRows(lines, m_spill, m_rowsInMemory);
    transaction.WriteRows(lines, m_rowsInMemory);
}

void CILine::LinesWritten()
{
    m_spill.Clear();
    if (m_lines)
        m_lines->CancelBatch();
    m_lastLineAwaitsResult = false;
}

std::int64_t CILine::PendingLines() const
{
    return (m_lines ? m_lines->PendingCount() : 0) + m_spill.Count();
}

}  // namespace engine
