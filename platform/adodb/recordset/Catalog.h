#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/recordset/Connection.h"

#include <QString>
#include <vector>

namespace adodb {

// One column of a catalog table.
struct CatalogColumn {
    QString Name;
    DataTypeEnum Type = DataTypeEnum::Empty;
    int DefinedSize = 0;
    int Precision = 0;
    int NumericScale = 0;
};

// The tables and columns of the database an open connection reaches, as its provider
// declares them. Columns are read when first asked for.
class Catalog {
public:
    Catalog() = default;
    explicit Catalog(const ConnectionPtr& connection) { SetActiveConnection(connection); }

    // Raises 3704 when the connection is not open.
    void SetActiveConnection(const ConnectionPtr& connection);
    ConnectionPtr ActiveConnection() const { return m_connection; }

    // Each table with name and type ("TABLE", "VIEW", "SYSTEM TABLE").
    std::vector<CatalogTable> Tables() const;
    // Raises 3265 for a table the database does not hold.
    std::vector<CatalogColumn> Columns(const QString& table) const;

private:
    ConnectionPtr m_connection;
};

}  // namespace adodb
