#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/rows/ColumnStore.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/system/SegmentedArray.h"

#include <cstdint>
#include <vector>

namespace adodb {

enum class RowState : std::uint8_t { Unchanged, Added, Changed, Deleted, Discarded };

// The rows of a client-side set, column by column, with each row's pending state and, for a
// row changed or deleted, its values as read (which locate it when the change is written).
class RowStore {
public:
    // An empty store for rows of these columns.
    void Reset(const std::vector<ColumnInfo>& columns);
    void Clear();

    std::uint32_t Count() const { return std::uint32_t(m_states.Size()); }
    // Adds a row; returns its index.
    std::uint32_t Append(const Row& values, RowState state);
    // Adds the cursor's next row, unchanged; false after its last row.
    bool AppendFetched(ProviderCursor& cursor);
    // Adds a row of cells never set (Empty); returns its index.
    std::uint32_t AppendUnset(RowState state);

    sys::Variant Value(std::uint32_t row, int column) const;
    StoredCell Cell(std::uint32_t row, int column) const { return m_columns[std::size_t(column)].Cell(row); }
    void SetValue(std::uint32_t row, int column, const sys::Variant& value);
    // The same as SetValue of the text blank-padded to a fixed-length column's width; text has
    // no trailing blanks.
    void SetPaddedText(std::uint32_t row, int column, QStringView text);
    // All values of a row, into values (resized to the column count).
    void Read(std::uint32_t row, Row& values) const;
    Row Values(std::uint32_t row) const;
    // All cells of a row without Variants, into cells; valid until the row store is written.
    void ReadCells(std::uint32_t row, std::vector<StoredCell>& cells) const;
    // The same, added at the end of cells.
    void AppendCells(std::uint32_t row, std::vector<StoredCell>& cells) const;
    void Write(std::uint32_t row, const Row& values);
    // Cells never set become Null, as a written row reads back.
    void UnsetToNull(std::uint32_t row);
    // Whether the cell surely holds the value (StoredCell::Holds).
    bool Holds(std::uint32_t row, int column, const sys::Variant& value) const
    {
        return m_columns[std::size_t(column)].Holds(row, value);
    }
    // Whether the cell holds the text blank-padded to its fixed-length column's width.
    bool HoldsPaddedText(std::uint32_t row, int column, QStringView text) const
    {
        return m_columns[std::size_t(column)].HoldsPaddedText(row, text);
    }

    // The row's locator as its cursor read it (ProviderCursor::LocatesRows); false for a row
    // read without one or added since.
    bool Locator(std::uint32_t row, std::int64_t& id) const
    {
        if (row >= m_locators.Size())
            return false;
        id = m_locators[row];
        return true;
    }

    RowState State(std::uint32_t row) const { return m_states[row]; }
    void SetState(std::uint32_t row, RowState state) { m_states[row] = state; }
    // The values as read, kept for a row changed or deleted (none while it is unchanged or
    // added). They are held column by column like the rows, since a batch that changes every
    // row of a large set keeps as many; a column's is copied only when the row's value in it is
    // first written (until then the row's own value is the one read). Every write above keeps it.
    bool HasOriginal(std::uint32_t row) const { return m_slotOf[row] != 0; }
    // Whether any value of a row with values as read was written since: a row without one
    // holds them still.
    bool HasWrittenCells(std::uint32_t row) const;
    // Whether the row's value in the column was written since it was read: a cell that was not
    // still holds its value as read.
    bool IsWritten(std::uint32_t row, std::size_t column) const
    {
        const std::uint32_t slot = m_slotOf[row];
        return slot != 0 && IsKept(slot - 1, column);
    }
    // The cell's value as read; the row must have its values as read.
    StoredCell OriginalCell(std::uint32_t row, std::size_t column) const
    {
        std::uint32_t index = 0;
        return OriginalColumn(row, column, index).Cell(index);
    }
    sys::Variant OriginalValue(std::uint32_t row, int column) const;
    // All values as read, into values (resized to the column count); the row must have them.
    void ReadOriginal(std::uint32_t row, Row& values) const;
    Row OriginalValues(std::uint32_t row) const;
    void ReadOriginalCells(std::uint32_t row, std::vector<StoredCell>& cells) const;
    void SetOriginal(std::uint32_t row, const Row& values);
    // The row's values as they stand become its values as read.
    void KeepOriginal(std::uint32_t row);
    // The values as read are put back, and no longer kept.
    void RestoreOriginal(std::uint32_t row);
    void DropOriginal(std::uint32_t row);
    // Drops the discarded rows; the answer maps each old index to its new one, -1 for a dropped row.
    std::vector<std::int64_t> Compact();

private:
    // The row's slot of values as read (a free one when it has none), with no column kept.
    std::uint32_t AcquireSlot(std::uint32_t row);
    bool IsKept(std::uint32_t slot, std::size_t column) const;
    // Copies the cell's value as read into the row's slot before its first write (a row
    // added or unchanged has none: the usual case, answered here).
    void KeepCell(std::uint32_t row, std::size_t column)
    {
        if (const std::uint32_t slot = m_slotOf[row])
            KeepCellInSlot(slot - 1, row, column);
    }
    void KeepCellInSlot(std::uint32_t slot, std::uint32_t row, std::size_t column);
    // A column's cells of values as read, grown to hold the slot: a column grows only as far
    // as a value kept in it (most edits write few columns, or values they hold already).
    ColumnStore& OriginalCells(std::size_t column, std::uint32_t slot);
    // Where a row's value as read in a column is: its slot's cell, or the row's own; raises
    // std::out_of_range when the row has none.
    const ColumnStore& OriginalColumn(std::uint32_t row, std::size_t column, std::uint32_t& index) const;

    std::vector<ColumnStore> m_columns;
    sys::SegmentedArray<RowState> m_states;
    // The locators of the rows read first, while each of them came with one.
    sys::SegmentedArray<std::int64_t> m_locators;
    // The values as read, in slots, with a bit a column for the ones copied there; each row's
    // slot + 1 (0 for none); slots freed for reuse.
    sys::SegmentedArray<std::uint32_t> m_slotOf;
    std::vector<ColumnStore> m_originals;
    sys::SegmentedArray<std::uint64_t> m_kept;
    std::size_t m_keptWords = 0;  // a slot's words of bits
    std::uint32_t m_originalCount = 0;
    std::vector<std::uint32_t> m_freeSlots;
};

}  // namespace adodb
