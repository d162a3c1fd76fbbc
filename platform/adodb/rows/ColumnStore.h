#pragma once

#include "platform/system/SegmentedArray.h"
#include "platform/adodb/values/StoredCell.h"
#include "platform/adodb/rows/TextPages.h"
#include "platform/system/Variant.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace adodb {

// The cells of one column of a client-side set, unboxed: a two-bit mark per cell (Null, Empty,
// stored, other), an 8-byte word per cell for numbers, dates (UTC milliseconds) and text
// locations, a byte per cell for logicals, and the texts themselves in pages. The column keeps
// the kind of its first value; a value of another kind, or a text too long for a page, is kept
// whole on the side, so every value reads back exactly as it was written.
class ColumnStore {
public:
    // Texts of exactly paddedWidth characters (fixed-length columns) are kept without their
    // trailing blanks and padded again on reading; 0 keeps every text as it is.
    explicit ColumnStore(int paddedWidth = 0) : m_paddedWidth(paddedWidth) {}

    std::size_t Size() const { return m_size; }
    void Append(const sys::Variant& value);
    // The same as Append of the Variant each stands for (see CellSink), without making it.
    void AppendNull() { Grow(Mark::Null); }
    void AppendEmpty() { Grow(Mark::Empty); }
    void AppendInteger(std::int64_t value);
    void AppendReal(double value);
    void AppendLogical(bool value);
    void AppendDate(std::int64_t msecs);
    void AppendText(std::string_view utf8, int padTo);
    sys::Variant At(std::size_t row) const { return Cell(row).ToVariant(); }
    // The same value without a Variant; valid until the column is written again.
    StoredCell Cell(std::size_t row) const;
    bool IsEmpty(std::size_t row) const { return MarkAt(row) == Mark::Empty; }
    // An Empty cell becomes Null; any other stays as it is.
    void EmptyToNull(std::size_t row)
    {
        if (IsEmpty(row))
            SetMark(row, Mark::Null);
    }
    // Whether Cell(row).Holds(value), without making the cell when it was never written.
    bool Holds(std::size_t row, const sys::Variant& value) const
    {
        return MarkAt(row) == Mark::Empty ? value.isEmpty() : Cell(row).Holds(value);
    }
    // Whether Cell(row).HoldsText(text, the padded width) holds, without making the cell: a
    // cell never written holds no text.
    bool HoldsPaddedText(std::size_t row, QStringView text) const
    {
        if (MarkAt(row) != Mark::Stored || m_kind != sys::Variant::Kind::String)
            return false;
        const std::uint64_t word = m_words[row];
        return StoredCell::TextHolds(m_texts.At(word & ~kPaddedText), (word & kPaddedText) != 0 ? m_paddedWidth : 0, text,
                                     m_paddedWidth);
    }
    void Set(std::size_t row, const sys::Variant& value);
    // The value a cell of any column stands for, copied without a Variant where it can be.
    void Append(const StoredCell& cell);
    void Set(std::size_t row, const StoredCell& cell);
    // The same as Set of the text blank-padded to the column's padded width; text has no
    // trailing blanks. A fixed-length field write stores its text this way, unpadded.
    void SetPaddedText(std::size_t row, QStringView text);
    // Moves the cells whose renumber entry is not -1 to that row, in order; count are left.
    void Renumber(const std::vector<std::int64_t>& renumber, std::size_t count);
    void Clear();

private:
    enum class Mark : std::uint8_t { Null, Empty, Stored, Other };
    // Marks a text location whose text was padded with blanks to the column's width.
    static constexpr std::uint64_t kPaddedText = TextPages::kFreeBit;

    // Four marks a byte.
    Mark MarkAt(std::size_t row) const { return Mark((m_marks[row >> 2] >> ((row & 3) * 2)) & 3); }
    void SetMark(std::size_t row, Mark mark)
    {
        std::uint8_t& byte = m_marks[row >> 2];
        const unsigned shift = (row & 3) * 2;
        byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | (unsigned(mark) << shift));
    }
    static bool UsesWords(sys::Variant::Kind kind)
    {
        return kind == sys::Variant::Kind::Integer || kind == sys::Variant::Kind::Double ||
               kind == sys::Variant::Kind::Date || kind == sys::Variant::Kind::String;
    }
    // Adds a cell with that mark (its typed value still to write); returns its row.
    std::size_t Grow(Mark mark)
    {
        const std::size_t row = m_size;
        const unsigned shift = (row & 3) * 2;
        if (shift == 0) {
            m_marks.PushBack(static_cast<std::uint8_t>(mark));
        } else {
            std::uint8_t& byte = m_marks.Back();  // the row's byte is the last
            byte = static_cast<std::uint8_t>((byte & ~(3u << shift)) | (unsigned(mark) << shift));
        }
        ++m_size;
        if (UsesWords(m_kind))
            m_words.PushBack(0);
        else if (m_kind == sys::Variant::Kind::Boolean)
            m_logicals.PushBack(0);
        return row;
    }
    // Whether a value of this kind is stored typed (the first value's kind is the column's).
    bool Accepts(sys::Variant::Kind kind);
    // Lets go of a cell's side value before it is written; answers its text location when it
    // holds one, which the new text may reuse.
    std::optional<std::uint64_t> Release(std::size_t row);
    // Writes a value into a cell whose side value is gone; previousText is what Release answered.
    void Put(std::size_t row, const sys::Variant& value, std::optional<std::uint64_t> previousText);
    void PutCell(std::size_t row, const StoredCell& cell, std::optional<std::uint64_t> previousText);
    // False when the value has to be kept aside.
    bool StoreTyped(std::size_t row, const sys::Variant& value, std::optional<std::uint64_t> previousText);
    bool StoreText(std::size_t row, QStringView text, bool padded, std::optional<std::uint64_t> previousText);
    // Room for length bytes of a row's text, over its previous text when that is no shorter.
    char* PlaceText(std::size_t row, std::size_t length, bool padded, std::optional<std::uint64_t> previousText);
    void CollectGarbageWhenDue();
    void Discard(std::optional<std::uint64_t> text);
    void Adopt(sys::Variant::Kind kind);
    void CollectGarbage();

    int m_paddedWidth;
    std::size_t m_size = 0;
    sys::Variant::Kind m_kind = sys::Variant::Kind::Empty;  // none yet
    sys::SegmentedArray<std::uint8_t> m_marks;
    sys::SegmentedArray<std::uint64_t> m_words;     // numbers, dates, text locations
    sys::SegmentedArray<std::uint8_t> m_logicals;
    TextPages m_texts;
    std::size_t m_garbage = 0;  // text bytes no cell points at
    bool m_asciiTexts = true;   // every text written so far was plain ASCII: its cells say so
    std::unordered_map<std::uint32_t, sys::Variant> m_others;
};

}  // namespace adodb
