/*
 * Reads the table list and column descriptions through the open session of the connection it was
 * given; with no connection set, each read raises ObjectClosed.
 */
#include "platform/adodb/recordset/Catalog.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/provider/Provider.h"

namespace adodb {

void Catalog::SetActiveConnection(const ConnectionPtr& connection)
{
    // Only an open connection is accepted; if it is closed later, Session raises 3704 on the next
    // read.
    if (!connection || connection->State() != ObjectStateEnum::Open)
        RaiseObjectClosed();
    m_connection = connection;
}

std::vector<CatalogTable> Catalog::Tables() const
{
    if (!m_connection)
        RaiseObjectClosed();
    return m_connection->Session()->Tables();
}

std::vector<CatalogColumn> Catalog::Columns(const QString& table) const
{
    if (!m_connection)
        RaiseObjectClosed();
    std::vector<ColumnInfo> described;
    try {
        described = m_connection->Session()->Columns(table);
    } catch (const com::ComError& e) {
        // The backend's no-such-table error becomes item-not-found naming the table; any other
        // error passes through unchanged.
        if (e.number() == errors::NoSuchTable)
            RaiseItemNotFound(table);
        throw;
    }
    std::vector<CatalogColumn> columns;
    columns.reserve(described.size());
    for (const ColumnInfo& c : described)
        columns.push_back(CatalogColumn{c.name, c.type, c.definedSize, c.precision, c.numericScale});
    return columns;
}

}  // namespace adodb
