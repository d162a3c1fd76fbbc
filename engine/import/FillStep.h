#pragma once

#include "engine/reader/CheckedLines.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/types/ColumnInfo.h"

#include <cstddef>
#include <cstdint>

namespace engine {

// How the values of one element go into one staging column's cell, settled once a file from the
// column's type and size and the element's length: the one quick action a value takes when it is
// what the action needs (a text the column takes as it is kept, a date or a number the reader's
// checks read), handing the cell exactly what basApplication::ConvertImported would of the
// value's characters. Any other value takes the general conversion, which the caller makes.
class FillStep {
public:
    enum class Action : std::uint8_t {
        General,     // every value takes the conversion
        PaddedText,  // Utf8Text into a column that keeps its texts padded, told of it once
        Utf8Text,    // a text of no more bytes than the limit goes on as its UTF-8
        Day,         // the usual date the checks read, as read or as long as its element in ASCII
        Number,      // the plain number the checks read, by its column's one rule
    };

    // Whether a column takes a value as read, without the blanks of its element's padding: a
    // fixed-length text column pads it again itself, a variable-length or long text keeps the
    // text the line held, and blanks change no number. Any other column takes it padded to its
    // element's length, as the file data holds it.
    static bool TakesValueAsRead(const adodb::ColumnInfo& column);
    // The step of the values of an element of elementLength characters into the column, whose
    // place among a row's cells is cell.
    static FillStep Of(int cell, const adodb::ColumnInfo& column, int elementLength);

    Action action() const { return m_action; }
    int cell() const { return m_cell; }

    // Takes the next of values when the step puts short texts and the value is one (of one byte to
    // the most a padded text may have, nothing read of it): the usual value of a file, read and
    // handed in one go. False, with nothing read, for any other step or value, which Next and Take
    // then meet: only a PaddedText step has a most above 0, so the one comparison of NextShort
    // tells the step too.
    [[gnu::always_inline]] bool TakeShortText(CheckedLines::LineValues& values, adodb::CellRows::OpenRow& row) const
    {
        TARNWELL_EXPECTS(m_action == Action::PaddedText || m_padded.mostBytes == 0);
        CheckedLines::Utf8Value value;
        if (!values.NextShort(m_padded.mostBytes, value))
            return false;
        row.PutShortPaddedUtf8TextUnnoted(m_padded, value.bytes, value.ascii);
        return true;
    }
    // The bit of the cell a short text is put in unnoted (OpenRow::PutShortPaddedUtf8TextUnnoted):
    // the caller of TakeShortText notes it set once the row's every cell is; none for a step that
    // takes no short text.
    std::uint64_t shortTextMark() const { return m_padded.mark; }
    // Hands the value to its cell of the row, opened with the step's cell among its columns, when
    // the step's action takes it; false, with nothing handed, when the value needs the conversion.
    // A number its column refuses raises as a write of it does. A text's cell
    // views the bytes the checked lines keep: the rows must be written before those lines are let
    // go.
    [[gnu::always_inline]] bool Take(const CheckedLines::Utf8Value& value, adodb::CellRows::OpenRow& row) const
    {
        using Read = CheckedLines::ReadValue::Kind;
        // Most of a file's values are texts of fixed-length columns: their step is told first.
        if (m_action == Action::PaddedText) [[likely]]
            return row.SetPaddedUtf8TextKept(m_padded, value.bytes, value.ascii);
        adodb::CellRows& rows = row.Rows();
        switch (m_action) {
        case Action::PaddedText: break;  // taken above
        case Action::General: return false;
        case Action::Utf8Text:
            if (value.bytes.size() > m_limit)
                return false;
            rows.SetUtf8TextKept(m_cell, value.bytes, value.ascii);
            return true;
        case Action::Day:
            // A value the element's padding would lengthen is read again as padded.
            if (value.read != Read::Day || !(m_asRead || (value.ascii && value.bytes.size() >= m_limit)))
                return false;
            row.SetDay(m_cell, value.Day());
            return true;
        case Action::Number:
            if (value.read != Read::Number)
                return false;
            row.SetDecimal(m_cell, value.Number());
            return true;
        }
        return false;
    }

private:
    FillStep(int cell, Action action, bool asRead, std::size_t limit) : FillStep(cell, action, asRead, limit, {}) {}
    FillStep(int cell, Action action, bool asRead, std::size_t limit, const adodb::CellRows::PaddedText& padded)
        : m_cell(cell), m_limit(limit), m_padded(padded), m_action(action), m_asRead(asRead)
    {
    }

    int m_cell = -1;
    // Utf8Text, PaddedText: the most bytes a text may have; Day: the fewest a value taken padded
    // must have.
    std::size_t m_limit = 0;
    adodb::CellRows::PaddedText m_padded;  // PaddedText: the column, as the rows set it
    Action m_action = Action::General;
    bool m_asRead = false;  // the column takes a value as read, without its element's padding
};

}  // namespace engine
