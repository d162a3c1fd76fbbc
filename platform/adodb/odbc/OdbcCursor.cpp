/*
 * Adapts an executed OdbcStatement to the provider layer's forward-only cursor and its prepared
 * statement. The cursor moves to the first result set that has columns and describes it once. It
 * then reads each row value by value through that description, and it closes the statement's
 * cursor when fetch runs out. The prepared statement prepares at construction, then binds,
 * executes and closes its cursor on each Execute.
 */
#include "platform/adodb/odbc/OdbcCursor.h"

#include <sqlext.h>

#include <limits>

namespace adodb::odbc {

OdbcCursor::OdbcCursor(std::unique_ptr<OdbcStatement> statement) : m_statement(std::move(statement))
{
    // A statement that produced no result set (an update ahead of a query) gives way to the
    // first one that has columns.
    while (m_statement->columnCount() == 0) {
        // With no result set that has columns, Columns is empty and Fetch always returns false.
        if (!m_statement->nextResult()) {
            m_done = true;
            return;
        }
    }
    m_described = m_statement->describeColumns();
    m_columns.reserve(m_described.size());
    for (const OdbcColumn& column : m_described)
        m_columns.push_back(columnInfo(column));
}

ColumnInfo OdbcCursor::columnInfo(const OdbcColumn& column)
{
    ColumnInfo info;
    info.name = column.name;
    info.type = static_cast<DataTypeEnum>(column.adoType);
    // Sizes beyond int are clamped; a column reporting 4294967295 gets 2147483647.
    info.definedSize = int(std::min<qint64>(column.definedSize, std::numeric_limits<int>::max()));
    info.sizeInUtf16Units = column.sizeInUtf16Units;
    info.precision = column.precision;
    info.numericScale = column.scale;
    info.nullable = column.nullable;
    info.baseTable = column.baseTable;
    info.baseColumn = column.baseColumn;
    return info;
}

bool OdbcCursor::Fetch(Row& row)
{
    if (m_done)
        return false;
    if (!m_statement->fetch()) {
        // m_done keeps later calls away from the statement once its cursor is closed.
        m_done = true;
        m_statement->closeCursor();
        return false;
    }
    // The row is resized to the column count on each fetch, whatever it held before.
    row.resize(m_described.size());
    for (qsizetype i = 0; i < m_described.size(); ++i)
        row[size_t(i)] = m_statement->value(int(i), m_described[i]);
    return true;
}

OdbcPreparedStatement::OdbcPreparedStatement(OdbcConnection& connection, const QString& sql,
                                             const std::vector<DataTypeEnum>& parameterTypes)
    : m_statement(connection), m_types(parameterTypes)
{
    m_statement.prepare(sql);
}

std::int64_t OdbcPreparedStatement::Execute(const Row& parameters)
{
    m_statement.bind(parameters, m_types);
    m_statement.execute();
    // The count is read before closeCursor, while the execution's result is still on the
    // statement.
    const std::int64_t changed = m_statement.rowCount();
    m_statement.closeCursor();
    return changed;
}

}  // namespace adodb::odbc
