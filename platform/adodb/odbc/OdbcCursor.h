#pragma once

#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/odbc/OdbcStatement.h"

#include <memory>

namespace adodb::odbc {

// The rows of one executed statement, read forward.
class OdbcCursor : public ProviderCursor {
public:
    explicit OdbcCursor(std::unique_ptr<OdbcStatement> statement);

    const std::vector<ColumnInfo>& Columns() const override { return m_columns; }
    bool Fetch(Row& row) override;

    static ColumnInfo columnInfo(const OdbcColumn& column);

private:
    std::unique_ptr<OdbcStatement> m_statement;
    QList<OdbcColumn> m_described;
    std::vector<ColumnInfo> m_columns;
    bool m_done = false;
};

// A statement prepared once and run with new parameters each time.
class OdbcPreparedStatement : public ProviderStatement {
public:
    OdbcPreparedStatement(OdbcConnection& connection, const QString& sql,
                          const std::vector<DataTypeEnum>& parameterTypes);
    std::int64_t Execute(const Row& parameters) override;

private:
    OdbcStatement m_statement;
    std::vector<DataTypeEnum> m_types;  // the column each marker goes to
};

}  // namespace adodb::odbc
