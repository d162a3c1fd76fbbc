#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/values/NumberRange.h"
#include "platform/adodb/values/StoredCell.h"
#include "platform/system/AsciiText.h"
#include "platform/system/Contract.h"
#include "platform/system/ShortCopy.h"
#include "platform/system/Variant.h"

#include <QStringView>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace adodb {

// Rows of values for one table's columns, held as the batch writers bind them and nothing more:
// no row state, no values as read, no view. A value is checked and coerced exactly as a field of
// a client-side set over the same columns checks and coerces it, and raises as that write
// raises; a text is kept once, as UTF-8. A cell never set is Empty: a new row takes the column's
// default for it, a changed row keeps its stored value.
class CellRows {
public:
    explicit CellRows(std::vector<ColumnInfo> columns);

    const std::vector<ColumnInfo>& Columns() const { return m_columns; }

    std::size_t Count() const { return m_count; }
    // Begins a row at the end, every cell Empty; the Set calls write into it. Inlined: an import
    // begins one for every line. The cells are not cleared here: a row of up to 64 columns notes
    // the cells set, and those left unset are made Empty once the row is done (the next AddRow,
    // or a read of the rows); a wider row is cleared at once.
    void AddRow()
    {
        SettleRow();
        if (m_count >= m_rowRoom)
            MakeRoom(std::max((m_count + 1) * m_width, 2 * m_cellRoom));  // as a vector grows
        m_row = m_cells.get() + m_count * m_width;
        if (m_everyMask == kUntracked)
            std::memset(static_cast<void*>(m_row), 0, m_width * sizeof(StoredCell));
        else
            m_setMask = 0;
        m_settable = m_width;
        ++m_count;
    }
    // Room for this many rows in all, taken at once: rows added up to it never move the cells, and
    // what a part of rows fills is the room the next part finds after Clear.
    void Reserve(std::size_t rows);
    // Withdraws the row begun last.
    void CancelRow();
    // As a field write of the text: a fixed-length column keeps it without its trailing blanks
    // (padded again on reading), any other column takes it as a text value.
    void SetText(int column, QStringView text);
    // SetText of a text given as well-formed UTF-8 (ascii: plain ASCII), which a fixed-length
    // column keeps as its bytes, without their trailing blanks, checked but not converted.
    // Inlined for the usual text: no longer in bytes than the column's size, with no trailing
    // blank, and room on the page.
    [[gnu::always_inline]] void SetUtf8Text(int column, std::string_view utf8, bool ascii)
    {
        StoredCell& cell = Cell(column);
        const ColumnFacts& facts = m_facts[std::size_t(column)];
        const std::size_t size = utf8.size();
        if (facts.padsText && size > 0 && utf8.back() != ' ' && size <= facts.textBytes
            && m_pageSize - m_pageUsed >= size) {
            char* const out = m_pages[m_pagesInUse - 1].get() + m_pageUsed;
            m_pageUsed += size;
            sys::CopyShort(out, utf8.data(), size);
            PutPaddedTextEndingInNoBlank(cell, facts.definedSize, std::string_view(out, size), ascii);
            Mark(column);
            return;
        }
        SetUtf8TextElsewhere(column, utf8, ascii);
    }
    // SetUtf8Text, by the same rules and with the same errors, of bytes the caller keeps: the
    // cell views them instead of a copy. The bytes must stay unchanged and in place until the
    // rows are cleared or let go (or the cell is set again); a column that takes its texts as
    // values (not a fixed-length one) still keeps a copy.
    [[gnu::always_inline]] void SetUtf8TextKept(int column, std::string_view utf8, bool ascii)
    {
        StoredCell& cell = Cell(column);
        const ColumnFacts& facts = m_facts[std::size_t(column)];
        if (facts.padsText && !utf8.empty() && utf8.back() != ' ' && utf8.size() <= facts.textBytes) {
            PutPaddedTextEndingInNoBlank(cell, facts.definedSize, utf8, ascii);
            Mark(column);
            return;
        }
        SetUtf8TextKeptElsewhere(column, utf8, ascii);
    }
    // As a field write of the value, coerced to the column's type (ValueRules::Coerce).
    void SetValue(int column, const sys::Variant& value);
    // A column that keeps its texts padded (ValueRules::PadsText), told once: its place, the width
    // its texts are padded to and the most bytes a text may have to be kept as it is.
    struct PaddedText {
        int column = -1;
        int width = 0;
        std::size_t mostBytes = 0;
        std::uint64_t mark = 0;  // the column's bit among the cells a row set
    };
    // What SetPaddedUtf8TextKept needs of a column of these rows; none when it keeps no padded
    // texts.
    static std::optional<PaddedText> PaddedTextOf(int column, const ColumnInfo& info);
    // SetUtf8TextKept into a column that keeps its texts padded, of a text of no more bytes than
    // padded.mostBytes, without the column's facts being read again; false, with nothing set, for
    // a longer text.
    [[gnu::always_inline]] bool SetPaddedUtf8TextKept(const PaddedText& padded, std::string_view utf8, bool ascii)
    {
        if (utf8.size() > padded.mostBytes)
            return false;
        StoredCell& cell = Cell(padded.column);
        if (!utf8.empty() && utf8.back() != ' ') {
            PutPaddedTextEndingInNoBlank(cell, padded.width, utf8, ascii);
            Mark(padded.column);
            return true;
        }
        SetUtf8TextKeptElsewhere(padded.column, utf8, ascii);
        return true;
    }
    class OpenRow;
    // As SetValue of the number; a double column takes it without a Variant.
    void SetNumber(int column, double number)
    {
        StoredCell& cell = Cell(column);
        if (std::isfinite(number) && m_facts[std::size_t(column)].keepsDouble) {
            StoredCell stored;
            stored.kind = StoredCell::Kind::Real;
            stored.real = number;
            cell = stored;
            Mark(column);
            return;
        }
        SetValue(column, sys::Variant(number));
    }
    // As SetValue of the number's text: a number column takes it rounded and held to its range
    // by the column's one rule (NumberRange), without a Variant or a text. A number the column
    // refuses meets SetValue, and so its error.
    void SetDecimal(int column, const sys::NumericText::PlainDecimal& number)
    {
        StoredCell& cell = Cell(column);
        const std::optional<NumberRange>& range = m_facts[std::size_t(column)].numberRange;
        if (!range || !PutNumber(cell, column, range->Fitted(number)))
            SetValue(column, sys::Variant(sys::DecimalNumber::OfDigits(number.digits, number.scale).Text()));
    }
    // SetDecimal of any number read exactly, by the same rule: the number is not read again.
    void SetDecimal(int column, const sys::DecimalNumber& number)
    {
        StoredCell& cell = Cell(column);
        const std::optional<NumberRange>& range = m_facts[std::size_t(column)].numberRange;
        if (!range || !PutNumber(cell, column, range->Fitted(number)))
            SetValue(column, sys::Variant(number.Text()));
    }
    // As SetValue of midnight (in UTC, as dates are kept) of the day so many days from
    // 1970-01-01; a date column takes it without the date being made.
    [[gnu::always_inline]] void SetDay(int column, std::int64_t daysSince1970)
    {
        StoredCell& cell = Cell(column);
        if (!m_facts[std::size_t(column)].keepsDay)
            return SetDayElsewhere(column, daysSince1970);
        PutDay(cell, daysSince1970);
        Mark(column);
    }
    // The cells of a row, in column order; valid until the rows are cleared.
    std::span<const StoredCell> Row(std::size_t row) const { return Rows(row, 1); }
    // The cells of count rows from row on, row after row.
    std::span<const StoredCell> Rows(std::size_t row, std::size_t count) const
    {
        SettleRow();
        return std::span<const StoredCell>(m_cells.get(), m_count * m_width).subspan(row * m_width, count * m_width);
    }
    // Whether every row so far set every column: none holds an Empty cell. False may be wrong for
    // rows of more than 64 columns and after a withdrawn row left a column unset.
    bool SetEveryColumn() const
    {
        SettleRow();
        return m_rowsLeftUnset == 0 && m_everyMask != kUntracked;
    }
    // Lets every row go.
    void Clear();

private:
    // What a set of a column's cells needs to know of it, settled once.
    struct ColumnFacts {
        // Keeps its texts without their padding (ValueRules::PadsText), padded to definedSize.
        bool padsText = false;
        int definedSize = 0;
        std::size_t textBytes = 0;  // definedSize, 0 when below
        bool keepsDouble = false;   // a double column
        bool keepsDay = false;      // a date column: keeps a day as it stands
        // The range of a fixed-point column that keeps its numbers as doubles.
        std::optional<NumberRange> numberRange;  // a number column's one rule
    };
    // The mask of a row of more than 64 columns, whose cells are cleared when it is begun.
    static constexpr std::uint64_t kUntracked = ~std::uint64_t(0);

    // The cell of the row begun last; one comparison refuses a column out of range (a negative
    // one too) and a set before any row.
    StoredCell& Cell(int column)
    {
        if (std::size_t(column) >= m_settable)
            RaiseNoSuchCell(column);
        return m_row[column];
    }
    // Notes the cell of the column as set, once it is written.
    void Mark(int column) { m_setMask |= MarkOf(column); }
    // Puts a number as its column stores it (fit) into the column's cell; false, with nothing put,
    // for a number the column refuses.
    bool PutNumber(StoredCell& cell, int column, const NumberRange::Fit& fit)
    {
        if (!fit.Stored())
            return false;
        PutStored(cell, fit);
        Mark(column);
        return true;
    }
    // Puts a number its column stores (fit.Stored()) as it stores it. A number's cell is read by
    // its kind and its value alone, as a text's by its own fields: the others may keep what they
    // held.
    [[gnu::always_inline]] static void PutStored(StoredCell& cell, const NumberRange::Fit& fit)
    {
        if (fit.kind == NumberRange::Fit::Kind::Integer) {
            cell.kind = StoredCell::Kind::Integer;
            cell.word = fit.integer;
        } else {
            cell.kind = StoredCell::Kind::Real;
            cell.real = fit.real;
        }
    }
    // The column's bit among the cells a row set.
    static std::uint64_t MarkOf(int column) { return std::uint64_t(1) << (unsigned(column) & 63u); }
    static void PutPaddedText(StoredCell& cell, const ColumnFacts& facts, std::string_view utf8, bool ascii)
    {
        PutPaddedText(cell, facts.definedSize, utf8, ascii);
    }
    static void PutPaddedText(StoredCell& cell, int width, std::string_view utf8, bool ascii)
    {
        PutPaddedText(cell, width, utf8, ascii, ascii && !utf8.empty() && utf8.back() != ' ');
    }
    // PutPaddedText of a text of at least one byte, the last no blank, as the usual sets have
    // told before they put it.
    [[gnu::always_inline]] static void PutPaddedTextEndingInNoBlank(StoredCell& cell, int width, std::string_view utf8,
                                                                    bool ascii)
    {
        TARNWELL_EXPECTS(!utf8.empty() && utf8.back() != ' ');
        PutPaddedText(cell, width, utf8, ascii, ascii);
    }
    [[gnu::always_inline]] static void PutPaddedText(StoredCell& cell, int width, std::string_view utf8, bool ascii,
                                                     bool bareAscii)
    {
        cell.utf8 = utf8;
        cell.ascii = ascii;
        cell.kind = StoredCell::Kind::Text;
        cell.padded = true;
        cell.bareAscii = bareAscii;
        cell.padWidth = width;
    }
    // A date column keeps a date at midnight as it stands (ValueRules::Coerce): here its day, read
    // by the cell's kind and word alone.
    [[gnu::always_inline]] static void PutDay(StoredCell& cell, std::int64_t daysSince1970)
    {
        cell.kind = StoredCell::Kind::Day;
        cell.word = daysSince1970;
    }
    // Makes the cells of the row begun last that were not set Empty.
    void SettleRow() const
    {
        if (m_setMask != m_everyMask)
            SettleUnsetCells();
    }
    void SettleUnsetCells() const;
    [[noreturn]] static void RaiseNoSuchCell(int column);
    // Room for so many cells, the cells of the rows so far kept.
    void MakeRoom(std::size_t cells);
    // The rows so many cells hold whole; any number of rows of no cells.
    std::size_t RowsIn(std::size_t cells) const
    {
        return m_width == 0 ? std::numeric_limits<std::size_t>::max() : cells / m_width;
    }
    // SetUtf8Text of any other text.
    void SetUtf8TextElsewhere(int column, std::string_view utf8, bool ascii);
    // SetDay of a column of another type than a date.
    void SetDayElsewhere(int column, std::int64_t daysSince1970);
    // SetUtf8TextKept of any other text.
    void SetUtf8TextKeptElsewhere(int column, std::string_view utf8, bool ascii);
    // The bytes a fixed-length column keeps of the text: without their trailing blanks, refused
    // as SetText refuses them when too long for the column.
    std::string_view PaddedBytes(int column, std::string_view utf8) const;
    // The text as UTF-8 in the rows' own pages; ascii tells whether it is plain ASCII. Inlined
    // for the usual text, plain ASCII with room on the page: copied there as it is checked, and
    // the room taken only when it is.
    [[gnu::always_inline]] std::string_view Keep(QStringView text, bool& ascii)
    {
        const std::size_t size = std::size_t(text.size());
        if (size > 0 && m_pageSize - m_pageUsed >= size) {
            char* const out = m_pages[m_pagesInUse - 1].get() + m_pageUsed;
            if (sys::ascii::CopyIfAscii(text, out)) {
                ascii = true;
                m_pageUsed += size;
                return {out, size};
            }
        }
        return KeepElsewhere(text, ascii);
    }
    // Keep of any other text.
    std::string_view KeepElsewhere(QStringView text, bool& ascii);
    char* Allocate(std::size_t bytes)
    {
        if (m_pageSize - m_pageUsed < bytes)
            return NewPage(bytes);
        char* const out = m_pages[m_pagesInUse - 1].get() + m_pageUsed;
        m_pageUsed += bytes;
        return out;
    }
    // Room for a text of this many bytes that the current page lacks: the next page (one kept
    // from rows cleared, or a new one), the bytes taken; a text longer than a page, a place of
    // its own.
    char* NewPage(std::size_t bytes);

    std::vector<ColumnInfo> m_columns;
    std::vector<ColumnFacts> m_facts;  // by column
    std::size_t m_width = 0;  // the cells of a row: one a column
    // The rows' cells, row after row, in room for m_cellRoom cells; kept when the rows are cleared.
    std::unique_ptr<StoredCell[]> m_cells;
    std::size_t m_cellRoom = 0;
    std::size_t m_rowRoom = 0;  // the rows m_cellRoom holds whole (RowsIn)
    std::size_t m_count = 0;
    StoredCell* m_row = nullptr;  // the first cell of the row begun last
    std::size_t m_settable = 0;   // m_width once a row is begun, 0 before
    // The columns whose cells of the row begun last were set, a bit each; every column's bits
    // (kUntracked for a wide row, whose mask is never told a cell).
    mutable std::uint64_t m_setMask = 0;
    std::uint64_t m_everyMask = 0;
    mutable std::size_t m_rowsLeftUnset = 0;  // rows that left a column unset
    // Pages of kPageBytes, kept when the rows are cleared so that the next rows fill them again;
    // the first m_pagesInUse hold texts, the last of those the current page.
    std::vector<std::unique_ptr<char[]>> m_pages;
    std::size_t m_pagesInUse = 0;
    std::size_t m_pageUsed = 0;
    std::size_t m_pageSize = 0;  // of the current page; 0 for none
    // Texts longer than a page, one allocation each, let go with the rows.
    std::vector<std::unique_ptr<char[]>> m_longTexts;
    // Values of no kind a cell holds by itself, kept whole where the cells can point at them.
    std::deque<sys::Variant> m_kept;
};

// The row begun last of rows, its cells set one after another by a loop that fills it: the row's
// columns are checked once, when it is opened, not at every set, and the cells its own sets write
// are told to the rows at once when it is let go. Any other set goes through the rows themselves
// (Rows), and may come between its sets. A row withdrawn meanwhile takes no harm: it notes every
// cell set already.
class CellRows::OpenRow {
public:
    // Raises as a set of the column would when the row lacks one of the first columns.
    OpenRow(CellRows& rows, int columns) : m_rows(rows)
    {
        if (std::size_t(columns) > rows.m_settable)
            RaiseNoSuchCell(columns - 1);
        m_row = rows.m_row;
    }
    OpenRow(const OpenRow&) = delete;
    OpenRow& operator=(const OpenRow&) = delete;
    ~OpenRow() { m_rows.m_setMask |= m_set; }

    CellRows& Rows() const { return m_rows; }
    // SetPaddedUtf8TextKept, into a column the row was opened with.
    [[gnu::always_inline]] bool SetPaddedUtf8TextKept(const PaddedText& padded, std::string_view utf8, bool ascii)
    {
        // The usual text, of one byte to the most and no trailing blank, told by one comparison
        // of its size (an empty one's wraps past the most).
        if (utf8.size() - 1 >= padded.mostBytes) [[unlikely]]
            return m_rows.SetPaddedUtf8TextKept(padded, utf8, ascii);
        SetShortPaddedUtf8TextKept(padded, utf8, ascii);
        return true;
    }
    // SetPaddedUtf8TextKept of a text of one byte to padded.mostBytes, which its caller told.
    [[gnu::always_inline]] void SetShortPaddedUtf8TextKept(const PaddedText& padded, std::string_view utf8, bool ascii)
    {
        PutShortPaddedUtf8TextUnnoted(padded, utf8, ascii);
        m_set |= padded.mark;
    }
    // SetShortPaddedUtf8TextKept without noting the cell set (a text ending in a blank, put by the
    // rows, is noted there): a loop that puts many texts so notes their cells at once with NoteSet
    // once every one is put. A cell put and never noted reads as unset (Empty) once the row is
    // done, as one a loop that raised left behind.
    [[gnu::always_inline]] void PutShortPaddedUtf8TextUnnoted(const PaddedText& padded, std::string_view utf8,
                                                             bool ascii)
    {
        TARNWELL_EXPECTS(!utf8.empty() && utf8.size() <= padded.mostBytes);
        if (utf8.back() == ' ') [[unlikely]] {
            m_rows.SetPaddedUtf8TextKept(padded, utf8, ascii);
            return;
        }
        PutPaddedTextEndingInNoBlank(m_row[padded.column], padded.width, utf8, ascii);
    }
    // Notes the cells of the columns whose bits (PaddedText::mark) are set as set.
    void NoteSet(std::uint64_t marks) { m_set |= marks; }
    // SetDay, into a column the row was opened with.
    [[gnu::always_inline]] void SetDay(int column, std::int64_t daysSince1970)
    {
        if (!m_rows.m_facts[std::size_t(column)].keepsDay)
            return m_rows.SetDayElsewhere(column, daysSince1970);
        PutDay(m_row[column], daysSince1970);
        m_set |= MarkOf(column);
    }
    // SetDecimal of the reader's number, into a column the row was opened with: a number its
    // column stores is put here, any other meets the rows' own SetDecimal and so its error.
    [[gnu::always_inline]] void SetDecimal(int column, const sys::NumericText::PlainDecimal& number)
    {
        const std::optional<NumberRange>& range = m_rows.m_facts[std::size_t(column)].numberRange;
        if (range) [[likely]] {
            const NumberRange::Fit fit = range->Fitted(number);
            if (fit.Stored()) [[likely]] {
                PutStored(m_row[column], fit);
                m_set |= MarkOf(column);
                return;
            }
        }
        m_rows.SetDecimal(column, number);
    }

private:
    CellRows& m_rows;
    StoredCell* m_row = nullptr;
    std::uint64_t m_set = 0;  // the cells set here, a bit each as the rows note them
};

}  // namespace adodb
