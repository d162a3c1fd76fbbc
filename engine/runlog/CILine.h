#pragma once

#include "engine/runlog/RunTotals.h"
#include "dataaccess/IcDataAccess.h"
#include "framework/ImportStatus.h"

#include <QString>
#include <cstdint>

namespace engine {

// The failed lines of one file in the run-log table iline: one row per logged line with its
// number and text, its messages, its field counts and result, and the validation type under
// which it failed ("RF" read, "WF" write, "DI" data integrity). Rows stay in memory until
// EndLineRead writes them all in one batch update. Members report failures to the error trap
// and then give false.
class CILine {
public:
    // For lines added from now on.
    void SetValidationType(const QString& value) { m_validationType = value; }
    // The fields per line, each line's total.
    void SetNumberOfFields(std::int32_t value) { m_numberOfFields = value; }
    // True when made; then whether the last status given to AddResult was 0.
    bool IsSuccess() const { return m_isSuccess; }
    void SetFileId(const QString& value) { m_fileId = value; }

    // Opens the empty set the lines go into; false without a file id.
    bool StartLineRead();
    // Adds a line; the messages and results that follow apply to it. False without a file id.
    bool AddLine(const QString& strLineText, std::int32_t lngLineNumber);
    void AddMessage(const QString& strMessage);
    // Counts a result of the line added last: 0 no failing field, 2 the whole line failed,
    // 3 intFailNumber more failing fields; other statuses leave the counts.
    void AddResult(framework::ImportStatus peImportStatus, std::int16_t intFailNumber);
    // Writes every line added in one batch update.
    bool EndLineRead();
    // Marks around the field checks of a line; nothing is recorded at field level.
    bool StartFieldLine() { return true; }
    bool EndFieldLine() { return true; }

    // The counts of the line added last.
    const RunTotals& Totals() const { return m_totals; }
    // Lines added and not yet written.
    std::int64_t PendingLines() const;

private:
    void UpdateTotals(framework::ImportStatus peImportStatus, std::int16_t intFailNumber);
    void WriteTotals();

    dwexado::RecordsetPtr m_lines;
    RunTotals m_totals;
    std::int32_t m_numberOfFields = 0;
    QString m_fileId;
    QString m_validationType;
    bool m_isSuccess = true;
};

}  // namespace engine
