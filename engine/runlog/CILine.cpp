#include "engine/runlog/CILine.h"

#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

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
        const dwexado::RecordsetPtr lines =
            emptyLines ? std::move(emptyLines) : OpenEmptyLogSet(QStringLiteral("iline"), QStringLiteral("ilineid"));
        std::vector<adodb::ColumnInfo> columns;
        adodb::Fields& fields = lines->Fields();
        for (int i = 0; i < fields.Count(); ++i)
            columns.push_back(fields[i].Column());
        const auto at = [&columns](const char* name) {
            const int column = adodb::ColumnIndexOf(columns, QLatin1String(name));
            if (column < 0)
                throw com::ComError(
                    com::errors::ItemNotFound, kClassName,
                    QStringLiteral("The run log's table iline has no column %1.").arg(QLatin1String(name)));
            return column;
        };
        m_columnOf = {at("ilineid"), at("ifileid"), at("linenum"), at("linetext"), at("result"),
                      at("notes"),   at("success"), at("fail"),    at("total"),    at("validtype")};
        m_paddedText.clear();
        for (std::size_t i = 0; i < columns.size(); ++i)
            m_paddedText.push_back(adodb::CellRows::PaddedTextOf(int(i), columns[i]).has_value());
        m_columns = std::move(columns);
        m_finished.Clear();
        m_last.reset();
        m_spillAt = m_rowsInMemory;
        m_lastLineAwaitsResult = false;
        return true;
    });
}

void CILine::RequireStarted() const
{
    if (m_columns.empty())
        throw com::ComError(com::errors::ObjectNotSet, kClassName, com::errors::Text(com::errors::ObjectNotSet));
}

bool CILine::AddLine(const QString& strLineText, std::int32_t lngLineNumber)
{
    return framework::runTrapped(QStringLiteral("AddLine"), kClassName, false, [&] {
        if (m_fileId.isEmpty())
            return false;
        m_totals = RunTotals{m_numberOfFields, 0, m_numberOfFields, {}};
        RequireStarted();
        LoggedLine line{mdlMainFunc::NewSequentialID(),
                        m_fileId,
                        lngLineNumber,
                        strLineText,
                        QString(),
                        QString(),
                        m_numberOfFields,
                        0,
                        m_numberOfFields,
                        m_validationType};
        FinishLastLine();
        m_last = std::move(line);
        m_lastLineAwaitsResult = true;
        return true;
    });
}

void CILine::FinishLastLine()
{
    if (m_last) {
        m_finished.Add(std::move(*m_last));
        m_last.reset();
    }
    // The lines kept are finished: once enough of them wait in memory, they move to the file.
    if (m_finished.InMemory() < m_spillAt)
        return;
    try {
        m_finished.MoveToFile();
        m_spillAt = m_rowsInMemory;
    } catch (const com::ComError&) {
        // Nothing is lost: the lines stay in memory, to be written from there, and the file is
        // tried again once as many more have come.
        m_spillAt = m_finished.InMemory() + m_rowsInMemory;
    }
}

template <typename Change>
void CILine::ChangeLastLine(Change&& change)
{
    const RunTotals before = m_totals;
    try {
        change();
    } catch (const std::bad_alloc&) {
        // The line and the counts stay as they were (a change writes the line once nothing can
        // fail); a line without a result yet, none of whose failures anyone has counted, goes: a
        // line is logged whole or not at all.
        m_totals = before;
        if (m_lastLineAwaitsResult)
            m_last.reset();
        m_lastLineAwaitsResult = false;
        throw;
    }
}

void CILine::AddMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddMessage"), kClassName, [&] {
        if (m_columns.empty())
            return;
        ChangeLastLine([&] {
            m_totals.AddMessage(strMessage);
            if (m_last)
                m_last->notes = m_totals.notes;
        });
    });
}

void CILine::AddResult(ImportStatus peImportStatus, std::int16_t intFailNumber)
{
    m_isSuccess = false;
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        if (m_columns.empty())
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
    if (!m_last)
        return;
    QString result = m_totals.EndStatus();
    m_last->success = m_totals.success;
    m_last->fail = m_totals.fail;
    m_last->total = m_totals.total;
    m_last->result = std::move(result);
}

void CILine::WriteLines(LogRowsTransaction& transaction)
{
    RequireStarted();
    // Each line made the row of iline's columns, as its set would make it, and written in parts.
    adodb::CellRows part(m_columns);
    part.Reserve(std::size_t(std::min<std::int64_t>(PendingLines(), m_rowsInMemory)));
    const std::unique_ptr<adodb::BatchWriter> writer = transaction.NewRowWriter(part.Columns());
    const auto write = [&] {
        writer->Insert(part);
        part.Clear();
    };
    const auto put = [&](const LoggedLineView& line) {
        PutLine(part, line);
        if (std::int64_t(part.Count()) >= m_rowsInMemory)
            write();
    };
    m_finished.ForEach(put);
    if (m_last)
        put(ViewOf(*m_last));
    if (part.Count() > 0)
        write();
}

void CILine::PutLine(adodb::CellRows& rows, const LoggedLineView& line) const
{
    // Each value is set as a field write of it sets it: a text into a column that keeps it padded
    // as it stands, into any other as a text value, which the rows keep a copy of (standing where
    // the line is kept until then); a whole number as a number column takes its digits, a
    // negative one as its value.
    const auto text = [this, &rows](int column, QStringView value) {
        if (m_paddedText[std::size_t(column)])
            rows.SetText(column, value);
        else
            rows.SetValue(column, sys::Variant(QString::fromRawData(value.data(), value.size())));
    };
    const auto number = [&rows](int column, std::int32_t value) {
        if (value >= 0)
            rows.SetDecimal(column, sys::NumericText::PlainDecimal{std::uint64_t(value), 0});
        else
            rows.SetValue(column, sys::Variant(value));
    };
    rows.AddRow();
    text(m_columnOf.id, line.id);
    text(m_columnOf.fileId, line.fileId);
    number(m_columnOf.number, line.number);
    text(m_columnOf.text, line.text);
    text(m_columnOf.result, line.result);
    text(m_columnOf.notes, line.notes);
    number(m_columnOf.success, line.success);
    number(m_columnOf.fail, line.fail);
    number(m_columnOf.total, line.total);
    text(m_columnOf.validType, line.validType);
}

void CILine::LinesWritten()
{
    m_finished.Clear();
    m_last.reset();
    m_lastLineAwaitsResult = false;
}

std::int64_t CILine::PendingLines() const
{
    return m_finished.Count() + (m_last ? 1 : 0);
}

}  // namespace engine
