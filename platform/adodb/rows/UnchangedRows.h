#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/provider/Provider.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace adodb {

class CellRows;

// Finds, among new values for stored rows, the rows whose stored rows hold them already, by one
// read of the stored rows in the order of their locators (ProviderSession::ScanRows). The read is
// made only where it pays, as a grouped write is: for enough rows lying close together, and only
// while the rows compared mostly hold their values; every row it does not find so is left to the
// statements that compare in the store.
class UnchangedRows {
public:
    // ofTable tells, by column, whether the column is one of table's.
    UnchangedRows(ProviderSession& session, const QString& table, const std::vector<ColumnInfo>& columns,
                  std::vector<bool> ofTable);

    // Per row of rows, whether its stored row (of the locator at its place) was read and holds
    // every value the row sets; empty when no row was read.
    std::vector<bool> Find(const CellRows& rows, std::span<const std::int64_t> locators);
    // By column, the rows the reads so far found differing from their stored rows first in it.
    const std::vector<std::int64_t>& Differing() const { return m_differing; }

private:
    // Whether a scan reads the columns these cells set (of the table), one made when the last
    // does not; m_placeRead then tells their places in it.
    bool ScanFor(std::span<const StoredCell> cells);
    // Whether the stored row read holds every value the cells set; a row found differing is
    // counted in the first column it differs in.
    bool Holds(std::span<const StoredCell> cells);

    ProviderSession& m_session;
    QString m_table;
    const std::vector<ColumnInfo>& m_columns;
    std::vector<bool> m_ofTable;
    std::unique_ptr<ProviderRowScan> m_scan;  // null when the provider reads no rows so
    bool m_asked = false;                     // whether a scan was asked for
    std::vector<int> m_placeRead;             // by column, its place among the columns read, or -1
    std::vector<std::size_t> m_order;         // the rows in the order of their locators, when not given so
    std::vector<std::int64_t> m_differing;    // Differing()
};

}  // namespace adodb
