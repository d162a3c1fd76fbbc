#pragma once

#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/rows/UnchangedRows.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace adodb {

class CellRows;

// Writes new values into stored rows found by their locators: each row by a prepared statement
// that sets the values given and changes the row only where one of them differs from the stored
// value, compared as the store compares (a fixed-length text without its trailing blanks, a number
// by its value). Rows that set the same columns go in groups of one statement where the provider
// takes them (ProviderSession::PrepareChangedRows), written exactly as each alone would be. Where
// a read of the stored rows pays (UnchangedRows), the rows found holding their values already are
// compared there instead and not written. A locator that names no stored row fails the whole
// write. One transaction, joining the one open on the session.
class ChangeWriter {
public:
    ChangeWriter(ProviderSession& session, const std::vector<ColumnInfo>& columns, const QString& uniqueTable);
    ~ChangeWriter();

    // Writes each row of rows, in their order, into the stored row of the locator at its place;
    // a cell never set leaves its column as stored. Gives the rows changed; raises with
    // everything rolled back when a row fails or is not found. A writer may write many times.
    std::int64_t Write(const CellRows& rows, std::span<const std::int64_t> locators);
    // Write, each row the store refuses for a rule of its table (its place in rows) handed to
    // refused: true leaves its stored row as it was and the others on. Only a group the store
    // refuses is written again row by row.
    std::int64_t Write(const CellRows& rows, std::span<const std::int64_t> locators,
                       const BatchWriter::RowRefusal& refused);

private:
    // What the rows written so far came to.
    struct Outcome {
        std::int64_t changed = 0;
        std::vector<std::int64_t> unchanged;  // locators of rows that changed nothing
        bool added = false;                   // a group added a row: its locator named none
    };

    // Writes a row, its cells set (every cell, all of the table, with everyColumn; else a cell
    // never set leaves its column as stored): alone, or in the group of rows of its shape,
    // writing the group once it is full.
    // place: the row's in the rows written.
    void TakeRow(std::span<const StoredCell> cells, std::int64_t locator, bool everyColumn, std::size_t place,
                 Outcome& outcome);
    // Writes a row of a shape alone: the values it sets and its locator.
    void WriteAlone(const std::string& shape, std::span<const StoredCell> row, std::size_t place, Outcome& outcome);
    // Writes the full group with one statement; when that fails without a trace, each row alone,
    // so that a row at fault raises exactly as it would alone.
    void WriteGroup(Outcome& outcome);
    // Writes the rows of the group, each alone.
    void WriteRestOfGroup(Outcome& outcome);
    // The statement of a full group of a shape; null where the provider takes none.
    ProviderStatement* GroupStatement(const std::string& shape);
    // The statement of the columns a row sets (one character a column: 's' set, '-' not).
    // Inlined: the rows of a file mostly set the same columns, and the last statement serves again.
    ProviderStatement& StatementFor(const std::string& shape)
    {
        if (m_lastStatement && shape == m_lastShape)
            return *m_lastStatement;
        return StatementOfNewShape(shape);
    }
    // StatementFor a shape other than the last one's.
    ProviderStatement& StatementOfNewShape(const std::string& shape);
    std::unique_ptr<ProviderStatement> Prepare(const std::string& shape);
    // "a IS NOT <value of a> OR …" for the columns a shape sets, the value of the column at place
    // among them by valueOf: the columns the rows read were found differing in most come first.
    QString DifferingTerms(const std::string& shape, const std::function<QString(std::size_t, std::size_t)>& valueOf) const;
    // Raises when one of these locators (of rows that changed nothing) names no stored row.
    void CheckStored(std::vector<std::int64_t> locators);

    ProviderSession& m_session;
    const std::vector<ColumnInfo>& m_columns;
    QString m_table;
    QString m_quotedTable;
    QString m_locator;
    std::vector<QString> m_quoted;  // empty for a column not of the table
    bool m_everyColumnOfTable = false;  // no column's m_quoted is empty
    std::vector<bool> m_dateColumn;     // by column, whether it keeps dates
    std::unordered_map<std::string, std::unique_ptr<ProviderStatement>> m_statements;
    std::string m_lastShape;
    ProviderStatement* m_lastStatement = nullptr;
    std::vector<StoredCell> m_parameters;  // a row's values and its locator, reused for every row
    std::string m_shape;                   // reused for every row
    // The grouped rows' values and locators, row after row, of one shape (the first m_groupCells
    // of m_group, which has room for a full group), and how many rows a group holds (asked of
    // the provider at the first write; 1 for no groups).
    std::vector<StoredCell> m_group;
    std::size_t m_groupCells = 0;
    std::string m_groupShape;
    std::size_t m_groupRows = 0;
    std::size_t m_rowsPerGroup = 0;
    std::vector<std::size_t> m_groupPlaces;  // each grouped row's place in the rows written
    const BatchWriter::RowRefusal* m_refused = nullptr;  // of the rows being written; null to fail at a refusal
    // By shape, the statement of a full group; null where the provider takes none.
    std::unordered_map<std::string, std::unique_ptr<ProviderStatement>> m_groupStatements;
    // The read of stored rows, which also tells the columns rows were found differing in: a
    // statement compares those first.
    std::unique_ptr<UnchangedRows> m_unchanged;
};

}  // namespace adodb
