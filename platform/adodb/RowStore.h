#pragma once

#include "platform/adodb/ColumnInfo.h"
#include "platform/adodb/ColumnStore.h"
#include "platform/adodb/Provider.h"
#include "platform/adodb/SegmentedArray.h"

#include <cstdint>
#include <unordered_map>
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
    void SetValue(std::uint32_t row, int column, const sys::Variant& value);
    // The same as SetValue of the text blank-padded to a fixed-length column's width; text has
    // no trailing blanks.
    void SetPaddedText(std::uint32_t row, int column, QStringView text);
    // All values of a row, into values (resized to the column count).
    void Read(std::uint32_t row, Row& values) const;
    Row Values(std::uint32_t row) const;
    // All cells of a row without Variants, into cells; valid until the row store is written.
    void ReadCells(std::uint32_t row, std::vector<StoredCell>& cells) const;
    void Write(std::uint32_t row, const Row& values);
    // Cells never set become Null, as a written row reads back.
    void UnsetToNull(std::uint32_t row);

    RowState State(std::uint32_t row) const { return m_states[row]; }
    void SetState(std::uint32_t row, RowState state) { m_states[row] = state; }
    // The values as read, kept for a row changed or deleted (none while it is unchanged or
    // added). They are held column by column like the rows, since a batch that changes every
    // row of a large set keeps as many.
    bool HasOriginal(std::uint32_t row) const { return m_originalSlots.contains(row); }
    sys::Variant OriginalValue(std::uint32_t row, int column) const;
    // All values as read, into values (resized to the column count); the row must have them.
    void ReadOriginal(std::uint32_t row, Row& values) const;
    Row OriginalValues(std::uint32_t row) const;
    void ReadOriginalCells(std::uint32_t row, std::vector<StoredCell>& cells) const;
    void SetOriginal(std::uint32_t row, const Row& values);
    // The row's values as they stand become its values as read, copied cell by cell.
    void KeepOriginal(std::uint32_t row);
    // The values as read are put back, and no longer kept.
    void RestoreOriginal(std::uint32_t row);
    void DropOriginal(std::uint32_t row);
    // Drops the discarded rows; the answer maps each old index to its new one, -1 for a dropped row.
    std::vector<std::int64_t> Compact();

private:
    // Writes the originals of a row, each column's from value(column).
    template <typename ValueOf>
    void PutOriginal(std::uint32_t row, const ValueOf& value);

    std::vector<ColumnStore> m_columns;
    SegmentedArray<RowState> m_states;
    // The values as read, in slots; a row's slot by its index; slots freed for reuse.
    std::vector<ColumnStore> m_originals;
    std::uint32_t m_originalCount = 0;
    std::unordered_map<std::uint32_t, std::uint32_t> m_originalSlots;
    std::vector<std::uint32_t> m_freeSlots;
};

}  // namespace adodb
