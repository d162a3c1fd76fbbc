#pragma once

#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ColumnComparison.h"
#include "platform/adodb/foxpro/SqliteHandles.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace adodb::foxpro {

class TransactionState;

// The stored rows of one table by their row ids, read a range at a time in their order with the
// values of some of its columns, each compared as the column compares a value written to it.
class FoxProRowScan : public ProviderRowScan {
public:
    // Null when the rows cannot be read by their ids (a view, a table without row ids) or the
    // columns are not the table's own: the statements then compare every row.
    static std::unique_ptr<FoxProRowScan> Open(sqlite3* db, std::shared_ptr<TransactionState> transaction,
                                               const ProviderSession& session, const QString& table,
                                               const std::vector<ColumnInfo>& columns);

    // The scan of a statement Open prepared, its columns after the row id of these types.
    FoxProRowScan(std::shared_ptr<TransactionState> transaction, StatementHandle statement,
                  std::vector<DataTypeEnum> types, std::vector<ColumnComparison> comparisons);

    void Begin(std::int64_t first, std::int64_t last) override;
    bool MoveTo(std::int64_t locator) override;
    bool Holds(std::size_t column, const StoredCell& cell) override;
    void End() override;

private:
    void Step();

    std::shared_ptr<TransactionState> m_transaction;
    StatementHandle m_statement;
    std::vector<DataTypeEnum> m_types;  // each column's type, as a written value is bound to it
    std::vector<ColumnComparison> m_comparisons;
    BoundValue m_written;  // reused for every value compared
    bool m_started = false;
    bool m_hasRow = false;
    std::int64_t m_rowId = 0;
};

}  // namespace adodb::foxpro
