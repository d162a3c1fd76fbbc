#include "engine/runlog/CILine.h"

#include "engine/runlog/RunLogSet.h"
#include "framework/ErrorTrapHook.h"
#include "framework/basApplication.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"

#include <algorithm>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CILine");

}  // namespace

using framework::ImportStatus;

bool CILine::StartLineRead()
{
    return framework::runTrapped(QStringLiteral("StartLineRead"), kClassName, false, [&] {
        if (m_fileId.isEmpty())
            return false;
        m_totals = RunTotals{m_numberOfFields, 0, m_numberOfFields, {}};
        m_lines = OpenEmptyLogSet(QStringLiteral("iline"), QStringLiteral("ilineid"));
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
        return true;
    });
}

void CILine::AddMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddMessage"), kClassName,
                           [&] { AddNote(m_totals, m_lines, strMessage); });
}

void CILine::AddResult(ImportStatus peImportStatus, std::int16_t intFailNumber)
{
    m_isSuccess = false;
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        if (!m_lines)
            return;
        UpdateTotals(peImportStatus, intFailNumber);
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

bool CILine::EndLineRead()
{
    return framework::runTrapped(QStringLiteral("EndLineRead"), kClassName, false,
                                 [&] { return m_lines && SaveLogSet(m_lines); });
}

std::int64_t CILine::PendingLines() const
{
    return m_lines ? m_lines->PendingCount() : 0;
}

}  // namespace engine
