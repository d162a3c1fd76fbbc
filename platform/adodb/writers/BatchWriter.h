#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/component/ComError.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace adodb {

class CellRows;
class RowStore;

// What a batch write tells its caller as it goes: the rows written so far, every `every` rows, so
// that a caller can keep its window painting through a large batch. Nothing when empty.
struct BatchProgress {
    std::uint32_t every = 0;
    std::function<void(std::int64_t rows)> rowsWritten;
    explicit operator bool() const { return every > 0 && rowsWritten; }
};

// The table a batch writes: the set's "Unique Table" when given, else the base table of its first
// column that has one; raises when there is none.
QString BatchTable(const std::vector<ColumnInfo>& columns, const QString& uniqueTable);

// Raises the error of a change that names no base table to write to.
[[noreturn]] void RaiseNoBaseTable();

// Writes the pending rows of a client-side set to its base table in one transaction: deletes,
// then changes, then inserts, with statements prepared once per shape and bound values. Rows
// are located by the primary key when the set holds all its columns, else by all original
// values, as "Update Criteria" asks. A row that is not found fails the whole batch. New rows of
// one shape go in groups of several a statement where the provider takes them.
class BatchWriter {
public:
    BatchWriter(ProviderSession& session, const std::vector<ColumnInfo>& columns, UpdateCriteriaEnum criteria,
                const QString& uniqueTable);

    // Raises with everything rolled back when any row fails, or when progress raises.
    void Write(const RowStore& rows, const BatchProgress& progress = {});
    // Inserts every row of rows, as Write inserts a set's new rows.
    void Insert(const CellRows& rows, const BatchProgress& progress = {});
    // Asked of a row (its place in rows) the store refused for a rule of its table when it was
    // written alone (ProviderStatement::RefusedRow): true lets the row go unwritten and the others
    // on; false fails the write with the refusal.
    using RowRefusal = std::function<bool(std::size_t row, const com::ComError& refusal)>;
    // Insert, each row the store refuses handed to refused, written without it. The rows' group
    // statements run as in Insert; only a group the store refuses is written again row by row.
    void Insert(const CellRows& rows, const BatchProgress& progress, const RowRefusal& refused);

private:
    using Cells = std::vector<StoredCell>;

    void Delete(const RowStore& rows, std::uint32_t row, const Cells& original);
    // Writes a changed row's changed values; only the cells written since the row was read are
    // read and compared, the others hold their values as read.
    void Change(const RowStore& rows, std::uint32_t row, Cells& values, Cells& original);
    // Adds a new row to the group of its shape, writing the group when it is full.
    void Insert(const RowStore& rows, std::uint32_t row);
    // The same for the new row whose cells end the group, from first on.
    void GroupInsert(std::size_t first);
    // Writes the grouped new rows: a full group with one statement, else or when that fails
    // one statement a row, so that a row at fault raises exactly as it would alone.
    void WriteInserts();
    // The same for rows rows of a shape whose cells, row after row, are cells, the first of them
    // at firstRow of the rows inserted.
    void WriteInserts(std::span<const StoredCell> cells, std::size_t rows, const std::string& shape,
                      std::size_t firstRow);
    // Whether count rows from row on set every column: with every column the table's, the shape
    // of a group that can be written from where the rows are held.
    static bool SetEveryColumn(const CellRows& rows, std::size_t row, std::size_t count);
    // Marks the columns that locate a row and adds their original values to the parameters.
    void Locate(const Cells& original, const std::vector<bool>* changed, std::string& shape);
    std::int64_t Run(const std::string& shape);
    // Runs a change or delete of the row located by shape and the parameters so far, through
    // the row's locator where it has one; the rows it wrote.
    std::int64_t RunLocated(const RowStore& rows, std::uint32_t row, std::string& shape);
    std::size_t ShapeSize() const { return 1 + 2 * m_columns.size() + 1; }
    // Writes the grouped changed rows found by their locators: a group with one statement,
    // else or when that fails each row alone, as Change would.
    void WriteUpdates(const RowStore& rows);
    // The statement that changes rows rows of a shape found by their locators.
    QString GroupedUpdate(const std::string& shape, std::size_t rows) const;
    // The rows a statement of new rows groups in a write of rowsAtHand rows: the provider's
    // group, or for a write of too few rows to pay for its statement, fewer: down to a row a
    // statement. Once a whole group has been written, and for a set's write (no rows at hand
    // told), every write takes the provider's.
    void SettleInsertGroup(std::optional<std::size_t> rowsAtHand);
    // The statement of a shape, for rows rows of it (inserts only take more than one).
    ProviderStatement& StatementFor(const std::string& shape, std::size_t rows);

    ProviderSession& m_session;
    const std::vector<ColumnInfo>& m_columns;
    UpdateCriteriaEnum m_criteria;
    QString m_table;
    std::vector<int> m_writable;   // columns of the base table
    std::vector<int> m_keys;       // the primary key, when the set holds all of it
    std::vector<bool> m_locating;  // the columns whose values as read may locate a changed row
    std::vector<QString> m_quoted;
    QString m_locator;  // what a row's locator is compared with; empty when rows are found by values alone
    Cells m_parameters;
    std::vector<bool> m_changed;  // reused for every row
    std::vector<bool> m_where;    // reused for every row
    std::string m_shape;          // reused for every row
    std::string m_lastShape;
    ProviderStatement* m_lastStatement = nullptr;
    std::unordered_map<std::string, std::unique_ptr<ProviderStatement>> m_statements;
    std::size_t m_rowsPerInsert = 0;  // asked of the provider at the first insert
    std::size_t m_rowsPerGroup = 0;   // of this write's inserts: m_rowsPerInsert, or fewer (SettleInsertGroup)
    bool m_wholeGroupWritten = false;
    std::size_t m_rowsPerUpdate = 0;  // asked of the provider at the first located change
    Cells m_updates;                  // the grouped changed rows' values, row after row
    std::vector<std::uint32_t> m_updateRows;
    std::string m_updateShape;
    std::unique_ptr<ProviderStatement> m_savepoint, m_rollbackTo, m_release;
    Cells m_inserts;  // the grouped new rows' values, row after row
    std::size_t m_insertRows = 0;
    std::size_t m_insertFirst = 0;  // the place of the first grouped new row among the rows inserted
    std::size_t m_insertAt = 0;     // the place of the new row being grouped
    RowRefusal m_refused;           // of the rows being inserted; empty to fail at a refusal
    std::string m_insertShape;
};

}  // namespace adodb
