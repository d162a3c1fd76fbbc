#pragma once

#include <QString>
#include <cstdint>

namespace adodb {
class Fields;
}  // namespace adodb

namespace engine {

// The counts and notes that the rows of the run log share at every level (batch, file, line):
// units of the level below that succeeded and failed, all of them, and the messages added so
// far, joined by CR LF.
struct RunTotals {
    std::int32_t success = 0;
    std::int32_t fail = 0;
    std::int32_t total = 0;
    QString notes;

    // Adds a message to the notes: both trimmed, joined by CR LF once the notes hold text.
    void AddMessage(const QString& message);
    // The result code of the counts: "ISA" without failures, "IFA" when all failed, else "ISP".
    QString EndStatus() const;

    // Writes success, fail and total, or notes, into the row that the fields stand on.
    void WriteCounts(adodb::Fields& fields) const;
    void WriteNotes(adodb::Fields& fields) const;
};

}  // namespace engine
