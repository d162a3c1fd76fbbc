#pragma once

#include "platform/adodb/ColumnInfo.h"
#include "platform/adodb/Provider.h"
#include "platform/adodb/UnchangedRows.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace adodb {

class CellRows;

// Writes new values into stored rows found by their locators: each row by one prepared statement
// that sets the values given and changes the row only where one of them differs from the stored
// value, compared as the store compares (a fixed-length text without its trailing blanks, a number
// by its value). Where a read of the stored rows pays (UnchangedRows), the rows found holding
// their values already are compared there instead and not written. A locator that names no stored
// row fails the whole write. One transaction, joining the one open on the session.
class ChangeWriter {
public:
    ChangeWriter(ProviderSession& session, const std::vector<ColumnInfo>& columns, const QString& uniqueTable);
    ~ChangeWriter();

    // Writes each row of rows, in their order, into the stored row of the locator at its place;
    // a cell never set leaves its column as stored. Gives the rows changed; raises with
    // everything rolled back when a row fails or is not found. A writer may write many times.
    std::int64_t Write(const CellRows& rows, std::span<const std::int64_t> locators);

private:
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
    // The read of stored rows, which also tells the columns rows were found differing in: a
    // statement compares those first.
    std::unique_ptr<UnchangedRows> m_unchanged;
};

}  // namespace adodb
