#include "platform/adodb/rows/UnchangedRows.h"

#include "platform/adodb/rows/CellRows.h"

#include <QScopeGuard>
#include <algorithm>
#include <numeric>

namespace adodb {

namespace {

// Fewer rows than this do not pay for a read of their own.
constexpr std::size_t kFewestRows = 8;
// A read passes over the stored rows between the changed ones: it pays while the changed rows
// are at least one in this many of the rows it passes.
constexpr std::uint64_t kRowsPassedAChange = 4;
// The rows compared are judged this many at a time: when fewer than a quarter of them held their
// values, the rest go to the statements without a read.
constexpr std::size_t kRowsJudged = 16;
constexpr std::size_t kFewestHeldOfJudged = kRowsJudged / 4;

}  // namespace

UnchangedRows::UnchangedRows(ProviderSession& session, const QString& table, const std::vector<ColumnInfo>& columns,
                             std::vector<bool> ofTable)
    : m_session(session), m_table(table), m_columns(columns), m_ofTable(std::move(ofTable)),
      m_differing(columns.size(), 0)
{
}

std::vector<bool> UnchangedRows::Find(const CellRows& rows, std::span<const std::int64_t> locators)
{
    std::vector<bool> held;
    const std::size_t count = rows.Count();
    if (count < kFewestRows)
        return held;
    // Locators mostly come rising already; only others are put in order.
    const bool rising = std::is_sorted(locators.begin(), locators.end());
    if (!rising) {
        m_order.resize(count);
        std::iota(m_order.begin(), m_order.end(), std::size_t(0));
        std::sort(m_order.begin(), m_order.end(), [locators](std::size_t a, std::size_t b) {
            return locators[a] != locators[b] ? locators[a] < locators[b] : a < b;
        });
    }
    const auto rowAt = [&](std::size_t k) { return rising ? k : m_order[k]; };
    const std::int64_t first = locators[rowAt(0)];
    const std::int64_t last = locators[rowAt(count - 1)];
    if (std::uint64_t(last) - std::uint64_t(first) >= std::uint64_t(count) * kRowsPassedAChange)
        return held;
    // The columns of the first row: a row that sets others is left to the statements.
    if (!ScanFor(rows.Row(rowAt(0))))
        return held;
    m_scan->Begin(first, last);
    const auto end = qScopeGuard([this] { m_scan->End(); });
    held.assign(count, false);
    std::size_t judged = 0;
    std::size_t heldOfJudged = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t row = rowAt(k);
        const std::int64_t locator = locators[row];
        // A row changed twice is left to the statements, which write its changes in turn.
        if ((k > 0 && locators[rowAt(k - 1)] == locator) || (k + 1 < count && locators[rowAt(k + 1)] == locator))
            continue;
        if (m_scan->MoveTo(locator) && Holds(rows.Row(row))) {
            held[row] = true;
            ++heldOfJudged;
        }
        if (++judged == kRowsJudged) {
            if (heldOfJudged < kFewestHeldOfJudged)
                break;
            judged = heldOfJudged = 0;
        }
    }
    return held;
}

bool UnchangedRows::ScanFor(std::span<const StoredCell> cells)
{
    std::vector<int> places(cells.size(), -1);
    std::vector<ColumnInfo> read;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].kind == StoredCell::Kind::Empty || !m_ofTable[c])
            continue;
        places[c] = int(read.size());
        read.push_back(m_columns[c]);
    }
    // The rows of a file mostly set the same columns: the scan of the last part serves again.
    if (!m_asked || places != m_placeRead) {
        m_asked = true;
        m_placeRead = std::move(places);
        m_scan = read.empty() ? nullptr : m_session.ScanRows(m_table, read);
    }
    return m_scan != nullptr;
}

bool UnchangedRows::Holds(std::span<const StoredCell> cells)
{
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (cells[c].kind == StoredCell::Kind::Empty)
            continue;  // never set: the column keeps its stored value
        if (m_placeRead[c] < 0)
            return false;
        if (!m_scan->Holds(std::size_t(m_placeRead[c]), cells[c])) {
            ++m_differing[c];
            return false;
        }
    }
    return true;
}

}  // namespace adodb
