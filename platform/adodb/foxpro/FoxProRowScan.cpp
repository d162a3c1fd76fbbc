/*
 * Reads one table's stored rows in ascending row-id order within a bound range and compares
 * callers' cells with the stored values. Open learns each column's declared type and collation and
 * prepares one SELECT whose first result column is the row id. Begin binds the range, MoveTo walks
 * forward to a locator, Holds compares a column of the current row, and End resets. Because
 * stepping only moves forward, locators within one Begin must be asked in ascending order.
 */
#include "platform/adodb/foxpro/FoxProRowScan.h"

#include "platform/adodb/foxpro/RowLocatorQuery.h"
#include "platform/adodb/foxpro/TransactionState.h"

#include <QStringList>

namespace adodb::foxpro {

std::unique_ptr<FoxProRowScan> FoxProRowScan::Open(sqlite3* db, std::shared_ptr<TransactionState> transaction,
                                                   const ProviderSession& session, const QString& table,
                                                   const std::vector<ColumnInfo>& columns)
{
    const QByteArray tableName = table.toUtf8();
    const QString rowId = QString::fromLatin1(kRowIdName);
    QStringList read{rowId};
    std::vector<DataTypeEnum> types;
    std::vector<ColumnComparison> comparisons;
    for (const ColumnInfo& column : columns) {
        const char* declared = nullptr;
        const char* collation = nullptr;
        // This call fails for a name that is not a stored column of the table, and Open then
        // returns null.
        if (sqlite3_table_column_metadata(db, nullptr, tableName.constData(), column.baseColumn.toUtf8().constData(),
                                          &declared, &collation, nullptr, nullptr, nullptr)
            != SQLITE_OK)
            return nullptr;
        read << session.QuoteIdentifier(column.baseColumn);
        types.push_back(column.type);
        // A missing declared type or collation is kept as an empty text.
        comparisons.emplace_back(declared ? declared : "", collation ? collation : "");
    }
    // The row id is result column 0, so comparison column i reads result column i+1.
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 BETWEEN ?1 AND ?2 ORDER BY %3")
                               .arg(read.join(QLatin1Char(',')), session.QuoteIdentifier(table), rowId)
                               .toUtf8();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr);
    StatementHandle statement(raw);
    if (rc != SQLITE_OK || !statement)
        return nullptr;
    return std::make_unique<FoxProRowScan>(std::move(transaction), std::move(statement), std::move(types),
                                           std::move(comparisons));
}

FoxProRowScan::FoxProRowScan(std::shared_ptr<TransactionState> transaction, StatementHandle statement,
                             std::vector<DataTypeEnum> types, std::vector<ColumnComparison> comparisons)
    : m_transaction(std::move(transaction)), m_statement(std::move(statement)), m_types(std::move(types)),
      m_comparisons(std::move(comparisons))
{
}

void FoxProRowScan::Begin(std::int64_t first, std::int64_t last)
{
    m_transaction->CheckOpen();
    sqlite3_stmt* const s = m_statement.get();
    // The reset lets the same prepared statement serve each new range; the new bindings replace
    // the old range.
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, first);
    sqlite3_bind_int64(s, 2, last);
    m_started = false;
    m_hasRow = false;
}

bool FoxProRowScan::MoveTo(std::int64_t locator)
{
    // The first step waits for the first MoveTo, so Begin itself reads nothing.
    if (!m_started) {
        m_started = true;
        Step();
    }
    // With stored ids 3, 5 and 9, MoveTo(5) steps past 3 and returns true. A later MoveTo(4) is
    // false without stepping, and MoveTo(7) stops on 9 and is false.
    while (m_hasRow && m_rowId < locator)
        Step();
    return m_hasRow && m_rowId == locator;
}

bool FoxProRowScan::Holds(std::size_t column, const StoredCell& cell)
{
    // Bound as the statement that writes it would bind it, then compared as the store compares,
    // with the stored value read as a cursor reads it (one thread at a time on a connection).
    m_written.Assign(cell, m_types[column]);
    return m_comparisons[column].Same(m_written, sqlite3_column_value(m_statement.get(), int(column) + 1));
}

void FoxProRowScan::End()
{
    sqlite3_reset(m_statement.get());
    m_started = false;
    m_hasRow = false;
}

void FoxProRowScan::Step()
{
    const int rc = sqlite3_step(m_statement.get());
    // SQLITE_DONE ends the range with no row. Any other code is raised through the transaction
    // state.
    m_hasRow = rc == SQLITE_ROW;
    if (m_hasRow)
        m_rowId = sqlite3_column_int64(m_statement.get(), 0);
    else if (rc != SQLITE_DONE)
        m_transaction->Raise(rc);
}

}  // namespace adodb::foxpro
