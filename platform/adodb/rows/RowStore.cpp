/*
 * Holds a client-side set's rows as one ColumnStore per column, beside per-row arrays of state,
 * locator and slot of values as read. Rows come in through Append, AppendUnset or AppendFetched,
 * which streams a cursor's row through ColumnAppender straight into the columns. Each write first
 * calls KeepCell, so a row that has a slot copies its old cell into m_originals once and sets that
 * column's bit in m_kept. Reads of values as read then take either the slot's cell or the row's
 * own. Slots are reused through m_freeSlots, and Compact squeezes out Discarded rows and renumbers
 * every column.
 */
#include "platform/adodb/rows/RowStore.h"

#include <algorithm>
#include <stdexcept>

namespace adodb {

namespace {

// One cell of each column, at the same index, into values.
void ValuesOf(const std::vector<ColumnStore>& columns, std::uint32_t index, Row& values)
{
    // values is resized rather than cleared, so a caller that reuses one Row for many rows keeps
    // its storage.
    values.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        values[c] = columns[c].At(index);
}

// The cells are taken from the columns' storage and stay valid only until a column is written
// again.
void CellsOf(const std::vector<ColumnStore>& columns, std::uint32_t index, std::vector<StoredCell>& cells)
{
    cells.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        cells[c] = columns[c].Cell(index);
}

// A fetched row's values straight into the columns.
class ColumnAppender : public CellSink {
public:
    // Holds a reference to the columns, so it must not outlive them; each callback appends to the
    // column whose number the cursor gives.
    explicit ColumnAppender(std::vector<ColumnStore>& columns) : m_columns(columns) {}
    void Null(int column) override { At(column).AppendNull(); }
    void Integer(int column, std::int64_t value) override { At(column).AppendInteger(value); }
    void Real(int column, double value) override { At(column).AppendReal(value); }
    void Logical(int column, bool value) override { At(column).AppendLogical(value); }
    void Date(int column, std::int64_t msecs) override { At(column).AppendDate(msecs); }
    void Text(int column, std::string_view utf8, int padTo) override { At(column).AppendText(utf8, padTo); }
    void Value(int column, const sys::Variant& value) override { At(column).Append(value); }
    // Only the last id is kept; m_located records that one was given at all, since 0 may be a real
    // id.
    void Locator(std::int64_t id) override
    {
        m_locator = id;
        m_located = true;
    }

    // The row's locator, when the cursor gave one.
    bool Located(std::int64_t& id) const
    {
        id = m_locator;
        return m_located;
    }

private:
    ColumnStore& At(int column) { return m_columns[std::size_t(column)]; }
    std::vector<ColumnStore>& m_columns;
    std::int64_t m_locator = 0;
    bool m_located = false;
};
}  // namespace

// Each slot gets one bit per column, in 64-bit words: 70 columns give (70 + 63) / 64 = 2 words.
// Original columns share the row columns' padded width, so a fixed-length text is kept the same
// way in both.
void RowStore::Reset(const std::vector<ColumnInfo>& columns)
{
    Clear();
    m_columns.reserve(columns.size());
    m_originals.reserve(columns.size());
    m_keptWords = (columns.size() + 63) / 64;
    for (const ColumnInfo& column : columns) {
        m_columns.emplace_back(column.fixedLength ? column.definedSize : 0);
        m_originals.emplace_back(column.fixedLength ? column.definedSize : 0);
    }
}

// m_columns is emptied too, so Reset must run before rows are added again.
void RowStore::Clear()
{
    m_columns.clear();
    m_states.Clear();
    m_locators.Clear();
    m_slotOf.Clear();
    m_originals.clear();
    m_kept.Clear();
    m_originalCount = 0;
    m_freeSlots.clear();
}

// Missing trailing values are appended as Null and extra ones are ignored; slot 0 means the row
// has no values as read.
std::uint32_t RowStore::Append(const Row& values, RowState state)
{
    const std::uint32_t row = Count();
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].Append(c < values.size() ? values[c] : sys::Variant::null());
    m_states.PushBack(state);
    m_slotOf.PushBack(0);
    return row;
}

// A column the cursor did not write falls behind, and the loop below pads it with Null. m_states
// is pushed first so that its size is the count every column must reach. A locator is kept only
// while the locator count still equals the row count: if rows 0 and 1 have one and row 2 has none,
// no later row is ever given one.
bool RowStore::AppendFetched(ProviderCursor& cursor)
{
    ColumnAppender appender(m_columns);
    if (!cursor.FetchInto(appender))
        return false;
    // Locators are kept while every row before came with one: they stay at their rows' places.
    if (std::int64_t id = 0; appender.Located(id) && m_locators.Size() == m_states.Size())
        m_locators.PushBack(id);
    m_states.PushBack(RowState::Unchanged);
    m_slotOf.PushBack(0);
    for (ColumnStore& column : m_columns)
        while (column.Size() < m_states.Size())  // a value the cursor left out reads as Null
            column.AppendNull();
    return true;
}

// Empty marks a cell never set, unlike Null; UnsetToNull turns it into Null later.
std::uint32_t RowStore::AppendUnset(RowState state)
{
    const std::uint32_t row = Count();
    for (ColumnStore& column : m_columns)
        column.AppendEmpty();
    m_states.PushBack(state);
    m_slotOf.PushBack(0);
    return row;
}

sys::Variant RowStore::Value(std::uint32_t row, int column) const
{
    return m_columns[std::size_t(column)].At(row);
}

// KeepCell must come before Set, since it copies the cell as it stands as the value as read; the
// other way round, the new value would be kept.
void RowStore::SetValue(std::uint32_t row, int column, const sys::Variant& value)
{
    KeepCell(row, std::size_t(column));
    m_columns[std::size_t(column)].Set(row, value);
}

void RowStore::SetPaddedText(std::uint32_t row, int column, QStringView text)
{
    KeepCell(row, std::size_t(column));
    m_columns[std::size_t(column)].SetPaddedText(row, text);
}

void RowStore::Read(std::uint32_t row, Row& values) const
{
    ValuesOf(m_columns, row, values);
}

Row RowStore::Values(std::uint32_t row) const
{
    Row values;
    ValuesOf(m_columns, row, values);
    return values;
}

void RowStore::ReadCells(std::uint32_t row, std::vector<StoredCell>& cells) const
{
    CellsOf(m_columns, row, cells);
}

void RowStore::AppendCells(std::uint32_t row, std::vector<StoredCell>& cells) const
{
    for (const ColumnStore& column : m_columns)
        cells.push_back(column.Cell(row));
}

// values is indexed directly, so it needs at least one entry per column.
void RowStore::Write(std::uint32_t row, const Row& values)
{
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        SetValue(row, int(c), values[c]);
}

// Only cells that change are kept, so untouched columns get no copy.
void RowStore::UnsetToNull(std::uint32_t row)
{
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].IsEmpty(row)) {
            KeepCell(row, c);
            m_columns[c].EmptyToNull(row);
        }
}

// slot is zero-based here. Column 70 in slot 3 with 2 words is word 3 * 2 + 1 = 7, bit 6.
bool RowStore::IsKept(std::uint32_t slot, std::size_t column) const
{
    return (m_kept[slot * m_keptWords + column / 64] >> (column % 64)) & 1;
}

// m_slotOf holds slot + 1, hence the - 1 below.
bool RowStore::HasWrittenCells(std::uint32_t row) const
{
    const std::uint32_t slot = m_slotOf[row];
    if (slot == 0)
        return false;
    for (std::size_t w = 0; w < m_keptWords; ++w)
        if (m_kept[(slot - 1) * m_keptWords + w] != 0)
            return true;
    return false;
}

// Only a column's first write copies; later writes leave the value as read alone.
void RowStore::KeepCellInSlot(std::uint32_t slot, std::uint32_t row, std::size_t column)
{
    if (IsKept(slot, column))
        return;
    OriginalCells(column, slot).Set(slot, m_columns[column].Cell(row));
    m_kept[slot * m_keptWords + column / 64] |= std::uint64_t(1) << (column % 64);
}

// Filler cells are Empty, and no read reaches them while their bit is clear. A column of 2 cells
// asked for slot 5 gets 4 Empty cells, then size 6.
ColumnStore& RowStore::OriginalCells(std::size_t column, std::uint32_t slot)
{
    ColumnStore& cells = m_originals[column];
    while (cells.Size() <= slot)
        cells.AppendEmpty();
    return cells;
}

const ColumnStore& RowStore::OriginalColumn(std::uint32_t row, std::size_t column, std::uint32_t& index) const
{
    const std::uint32_t slot = m_slotOf[row];
    if (slot == 0)
        throw std::out_of_range("The row has no values as read.");
    if (!IsKept(slot - 1, column)) {
        index = row;  // not written since: the row's own value
        return m_columns[column];
    }
    index = slot - 1;
    return m_originals[column];
}

sys::Variant RowStore::OriginalValue(std::uint32_t row, int column) const
{
    std::uint32_t index = 0;
    return OriginalColumn(row, std::size_t(column), index).At(index);
}

void RowStore::ReadOriginal(std::uint32_t row, Row& values) const
{
    values.resize(m_columns.size());
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        std::uint32_t index = 0;
        values[c] = OriginalColumn(row, c, index).At(index);
    }
}

Row RowStore::OriginalValues(std::uint32_t row) const
{
    Row values;
    ReadOriginal(row, values);
    return values;
}

void RowStore::ReadOriginalCells(std::uint32_t row, std::vector<StoredCell>& cells) const
{
    cells.resize(m_columns.size());
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        std::uint32_t index = 0;
        cells[c] = OriginalColumn(row, c, index).Cell(index);
    }
}

// A reused slot's bits belonged to another row and are cleared; its old cells stay but are unread
// until a bit is set again. A new slot adds m_keptWords zero words.
std::uint32_t RowStore::AcquireSlot(std::uint32_t row)
{
    if (const std::uint32_t slot = m_slotOf[row])
        return slot - 1;
    std::uint32_t slot = 0;
    if (!m_freeSlots.empty()) {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        for (std::size_t w = 0; w < m_keptWords; ++w)
            m_kept[slot * m_keptWords + w] = 0;
    } else {
        slot = m_originalCount++;
        for (std::size_t w = 0; w < m_keptWords; ++w)
            m_kept.PushBack(0);
    }
    m_slotOf[row] = slot + 1;
    return slot;
}

// Every bit is set, including any beyond the last column; IsKept is only ever asked about real
// columns.
void RowStore::SetOriginal(std::uint32_t row, const Row& values)
{
    const std::uint32_t slot = AcquireSlot(row);
    for (std::size_t c = 0; c < m_originals.size(); ++c)
        OriginalCells(c, slot).Set(slot, c < values.size() ? values[c] : sys::Variant::null());
    for (std::size_t w = 0; w < m_keptWords; ++w)
        m_kept[slot * m_keptWords + w] = ~std::uint64_t(0);
}

// A slot with no bits set reads every column from the row itself, so nothing is copied now;
// KeepCell copies each column on its first write. When the row already has a slot, it is returned
// with its bits as they were.
void RowStore::KeepOriginal(std::uint32_t row)
{
    AcquireSlot(row);
}

// Columns without a bit set still hold their values as read, so only kept columns are copied back;
// Set here does not call KeepCell.
void RowStore::RestoreOriginal(std::uint32_t row)
{
    const std::uint32_t slot = m_slotOf[row];
    if (slot == 0)
        return;
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (IsKept(slot - 1, c))
            m_columns[c].Set(row, m_originals[c].Cell(slot - 1));
    DropOriginal(row);
}

// The slot's cells are left in place; its bits are cleared when AcquireSlot reuses it.
void RowStore::DropOriginal(std::uint32_t row)
{
    const std::uint32_t slot = m_slotOf[row];
    if (slot == 0)
        return;
    m_freeSlots.push_back(slot - 1);
    m_slotOf[row] = 0;
}

// Discarded rows free their slots first. States [Unchanged, Discarded, Changed] give renumber [0,
// -1, 1] and kept = 2.
std::vector<std::int64_t> RowStore::Compact()
{
    const std::uint32_t count = Count();
    std::vector<std::int64_t> renumber(count, -1);
    std::uint32_t kept = 0;
    for (std::uint32_t row = 0; row < count; ++row) {
        if (m_states[row] == RowState::Discarded) {
            DropOriginal(row);
            continue;
        }
        // Rows only move down: each is read before its place is written.
        renumber[row] = kept;
        // kept <= row, so this only writes to a place that has already been read.
        if (row < m_locators.Size())
            m_locators[kept] = m_locators[row];
        m_slotOf[kept] = m_slotOf[row];
        m_states[kept++] = m_states[row];
    }
    // Nothing was dropped, so every move above was to the same index and the columns need no
    // change.
    if (kept == count)
        return renumber;
    // The located rows were the first ones, and rows only move down: they stay the first ones.
    std::uint32_t located = 0;
    // If rows 0..2 had locators and row 1 was discarded, located = 2, and the surviving two now
    // sit at rows 0 and 1.
    for (std::uint32_t row = 0; row < std::min<std::size_t>(count, m_locators.Size()); ++row)
        located += renumber[row] >= 0 ? 1 : 0;
    m_locators.Truncate(located);
    m_states.Truncate(kept);
    m_slotOf.Truncate(kept);
    for (ColumnStore& column : m_columns)
        column.Renumber(renumber, kept);
    return renumber;
}

}  // namespace adodb
