/*
 * Stores rows column by column in ColumnStore vectors, beside a SegmentedArray of row states; the
 * columns and the state array grow together, so a row index is valid in each. Values as read live
 * in a parallel set of ColumnStores addressed by slot: m_originalSlots maps a row to its slot,
 * DropOriginal hands slots back to m_freeSlots, and PutOriginal reuses a freed slot before it
 * appends a new one. Compact removes Discarded rows, moves the remaining cells and originals down,
 * and returns the map callers need to translate the indices they hold.
 */
#include "platform/adodb/RowStore.h"

namespace adodb {

namespace {

// One cell of each column, at the same index, into values.
void ValuesOf(const std::vector<ColumnStore>& columns, std::uint32_t index, Row& values)
{
    // Resizing and then overwriting every entry lets a caller pass the same Row for each row it
    // reads.
    values.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        values[c] = columns[c].At(index);
}

// The same walk as ValuesOf, but yielding StoredCells, which the header says stay valid only until
// the store is written.
void CellsOf(const std::vector<ColumnStore>& columns, std::uint32_t index, std::vector<StoredCell>& cells)
{
    cells.resize(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        cells[c] = columns[c].Cell(index);
}

// A fetched row's values straight into the columns.
class ColumnAppender : public CellSink {
public:
    // Each callback appends to the column it names. A column the cursor never calls for stays one
    // cell short, and AppendFetched pads it afterwards.
    explicit ColumnAppender(std::vector<ColumnStore>& columns) : m_columns(columns) {}
    void Null(int column) override { At(column).AppendNull(); }
    void Integer(int column, std::int64_t value) override { At(column).AppendInteger(value); }
    void Real(int column, double value) override { At(column).AppendReal(value); }
    void Logical(int column, bool value) override { At(column).AppendLogical(value); }
    void Date(int column, std::int64_t msecs) override { At(column).AppendDate(msecs); }
    void Text(int column, std::string_view utf8, int padTo) override { At(column).AppendText(utf8, padTo); }
    void Value(int column, const sys::Variant& value) override { At(column).Append(value); }

private:
    ColumnStore& At(int column) { return m_columns[std::size_t(column)]; }
    std::vector<ColumnStore>& m_columns;
};
}  // namespace

void RowStore::Reset(const std::vector<ColumnInfo>& columns)
{
    // Clearing first means a second Reset leaves no columns, states or original slots from the
    // last set.
    Clear();
    m_columns.reserve(columns.size());
    m_originals.reserve(columns.size());
    for (const ColumnInfo& column : columns) {
        // A fixed-length column's store gets its defined size and any other gets 0. The originals
        // get the same widths, so cells copy between the two sets alike.
        m_columns.emplace_back(column.fixedLength ? column.definedSize : 0);
        m_originals.emplace_back(column.fixedLength ? column.definedSize : 0);
    }
}

void RowStore::Clear()
{
    m_columns.clear();
    m_states.Clear();
    m_originals.clear();
    m_originalCount = 0;
    m_originalSlots.clear();
    m_freeSlots.clear();
}

// Missing trailing values become Null, and values beyond the column count are ignored. The state
// is pushed last because Count reads the state array's size; with 5 rows the new row's index is 5.
std::uint32_t RowStore::Append(const Row& values, RowState state)
{
    const std::uint32_t row = Count();
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].Append(c < values.size() ? values[c] : sys::Variant::null());
    m_states.PushBack(state);
    return row;
}

bool RowStore::AppendFetched(ProviderCursor& cursor)
{
    ColumnAppender appender(m_columns);
    if (!cursor.FetchInto(appender))
        return false;
    // The state is pushed only after a successful fetch. Each column shorter than the state count
    // then gets a Null; e.g. with three columns, if the cursor set only columns 0 and 2, column 1
    // receives one Null.
    m_states.PushBack(RowState::Unchanged);
    for (ColumnStore& column : m_columns)
        while (column.Size() < m_states.Size())  // a value the cursor left out reads as Null
            column.AppendNull();
    return true;
}

// Cells hold an empty Variant rather than Null, which is what IsEmpty detects when UnsetToNull
// later runs.
std::uint32_t RowStore::AppendUnset(RowState state)
{
    const std::uint32_t row = Count();
    for (ColumnStore& column : m_columns)
        column.Append(sys::Variant());
    m_states.PushBack(state);
    return row;
}

sys::Variant RowStore::Value(std::uint32_t row, int column) const
{
    return m_columns[std::size_t(column)].At(row);
}

void RowStore::SetValue(std::uint32_t row, int column, const sys::Variant& value)
{
    m_columns[std::size_t(column)].Set(row, value);
}

void RowStore::SetPaddedText(std::uint32_t row, int column, QStringView text)
{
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

// Unlike Append, this does not pad: values must have at least one entry per column.
void RowStore::Write(std::uint32_t row, const Row& values)
{
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].Set(row, values[c]);
}

// Only cells still empty are touched, so values already written stay.
void RowStore::UnsetToNull(std::uint32_t row)
{
    for (ColumnStore& column : m_columns)
        if (column.IsEmpty(row))
            column.Set(row, sys::Variant::null());
}

sys::Variant RowStore::OriginalValue(std::uint32_t row, int column) const
{
    // at() throws std::out_of_range for a row with no original, so HasOriginal must hold first;
    // the same holds for the three readers below.
    return m_originals[std::size_t(column)].At(m_originalSlots.at(row));
}

void RowStore::ReadOriginal(std::uint32_t row, Row& values) const
{
    ValuesOf(m_originals, m_originalSlots.at(row), values);
}

Row RowStore::OriginalValues(std::uint32_t row) const
{
    Row values;
    ValuesOf(m_originals, m_originalSlots.at(row), values);
    return values;
}

void RowStore::ReadOriginalCells(std::uint32_t row, std::vector<StoredCell>& cells) const
{
    CellsOf(m_originals, m_originalSlots.at(row), cells);
}

// Order of choice: overwrite the row's existing slot, else take the last freed slot, else append a
// new slot. E.g. rows 4 and 9 hold slots 0 and 1; DropOriginal(4) frees slot 0; PutOriginal(12)
// maps 12 to slot 0 and overwrites its cells.
template <typename ValueOf>
void RowStore::PutOriginal(std::uint32_t row, const ValueOf& value)
{
    auto found = m_originalSlots.find(row);
    if (found == m_originalSlots.end() && !m_freeSlots.empty()) {
        found = m_originalSlots.emplace(row, m_freeSlots.back()).first;
        m_freeSlots.pop_back();
    }
    if (found != m_originalSlots.end()) {
        for (std::size_t c = 0; c < m_originals.size(); ++c)
            m_originals[c].Set(found->second, value(c));
        return;
    }
    // m_originalCount equals each originals column's size, since it rises only here, where one
    // cell is appended to every column. The new slot therefore lands at the appended index.
    m_originalSlots.emplace(row, m_originalCount++);
    for (std::size_t c = 0; c < m_originals.size(); ++c)
        m_originals[c].Append(value(c));
}

void RowStore::SetOriginal(std::uint32_t row, const Row& values)
{
    PutOriginal(row, [&values](std::size_t c) { return c < values.size() ? values[c] : sys::Variant::null(); });
}

void RowStore::KeepOriginal(std::uint32_t row)
{
    // Copies each current cell as a StoredCell rather than through a Variant.
    PutOriginal(row, [this, row](std::size_t c) { return m_columns[c].Cell(row); });
}

void RowStore::RestoreOriginal(std::uint32_t row)
{
    // The slot is read before DropOriginal frees it. Its cells are copied back and are not
    // cleared; they are simply overwritten when the slot is reused.
    const std::uint32_t slot = m_originalSlots.at(row);
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        m_columns[c].Set(row, m_originals[c].Cell(slot));
    DropOriginal(row);
}

// A no-op for a row without originals.
void RowStore::DropOriginal(std::uint32_t row)
{
    const auto found = m_originalSlots.find(row);
    if (found == m_originalSlots.end())
        return;
    m_freeSlots.push_back(found->second);
    m_originalSlots.erase(found);
}

// States are compacted in place: kept never exceeds row, so each write goes to an index already
// read. E.g. Unchanged, Discarded, Changed gives renumber {0, -1, 1} and kept 2. With nothing
// discarded, renumber is the identity and nothing moves.
std::vector<std::int64_t> RowStore::Compact()
{
    const std::uint32_t count = Count();
    std::vector<std::int64_t> renumber(count, -1);
    std::uint32_t kept = 0;
    for (std::uint32_t row = 0; row < count; ++row) {
        if (m_states[row] == RowState::Discarded)
            continue;
        renumber[row] = kept;
        m_states[kept++] = m_states[row];
    }
    if (kept == count)
        return renumber;
    m_states.Truncate(kept);
    for (ColumnStore& column : m_columns)
        column.Renumber(renumber, kept);
    // A fresh map is built because rekeying in place could collide a new index with an old key not
    // yet visited. Dropped rows give their slots back to the free list.
    std::unordered_map<std::uint32_t, std::uint32_t> moved;
    for (const auto& [row, slot] : m_originalSlots) {
        if (renumber[row] >= 0)
            moved.emplace(std::uint32_t(renumber[row]), slot);
        else
            m_freeSlots.push_back(slot);
    }
    m_originalSlots = std::move(moved);
    return renumber;
}

}  // namespace adodb
