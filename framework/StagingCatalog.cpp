/*
 * Tells whether a table exists by opening a connection to the staging database, reading its
 * catalog's table list and searching that list by name.
 */
#include "framework/StagingCatalog.h"

#include "dataaccess/ScopedConnection.h"
#include "framework/Globals.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Catalog.h"

#include <algorithm>
#include <vector>

namespace framework {

bool StagingTableExists(const QString& table)
{
    constexpr auto staging = mdlMainFunc::DataLocation::StagingDatabase;
    dwexado::ScopedConnection connection(*gobjDataAccess, mdlMainFunc::GetDL(staging), mdlMainFunc::GetIC(staging));
    const std::vector<adodb::CatalogTable> tables = adodb::Catalog(connection.get()).Tables();
    connection.Close();
    // The match ignores letter case: asking for "orders" finds a table named "Orders".
    return std::any_of(tables.begin(), tables.end(), [&](const adodb::CatalogTable& t) {
        return t.name.compare(table, Qt::CaseInsensitive) == 0;
    });
}

}  // namespace framework
