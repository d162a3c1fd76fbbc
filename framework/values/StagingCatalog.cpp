/*
 * Learns the staging database's table names once, when constructed, and answers HasTable and Table
 * from that list; Columns reads the table's declared columns anew on each call. Every catalog read
 * goes through ReadCatalog, which uses the connection handed in, or else opens one of its own and
 * closes it around the read.
 */
#include "framework/values/StagingCatalog.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/ScopedConnection.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Catalog.h"

#include <algorithm>
#include <utility>

namespace framework {

namespace {
using mdlMainFunc::DataLocation;
}  // namespace

// Catalog reads go through the connection given, else through one of their own, closed before
// any other work.
template <typename Read>
auto StagingCatalog::ReadCatalog(Read&& read) const
{
    if (m_connection)
        return read(adodb::Catalog(m_connection));
    dwexado::ScopedConnection connection(*gobjDataAccess, mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                         mdlMainFunc::GetIC(DataLocation::StagingDatabase));
    // The read returns a value of its own, so its result outlives the connection closed on the
    // next line.
    auto result = read(adodb::Catalog(connection.get()));
    connection.Close();
    return result;
}

StagingCatalog::StagingCatalog() : StagingCatalog(nullptr) {}

StagingCatalog::StagingCatalog(dwexado::ConnectionPtr connection) : m_connection(std::move(connection))
{
    m_tables = ReadCatalog([](const adodb::Catalog& catalog) {
        QStringList names;
        for (const adodb::CatalogTable& table : catalog.Tables())
            names << table.name;
        return names;
    });
}

bool StagingCatalog::HasTable(const QString& strTableName) const
{
    // Unlike Table, this does not trim the name, so " Orders" matches no table here.
    return m_tables.contains(strTableName, Qt::CaseInsensitive);
}

QString StagingCatalog::Table(const QString& strTableName) const
{
    const QString name = strTableName.trimmed();
    for (const QString& table : m_tables)
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return table;
    adodb::RaiseError(adodb::errors::NoSuchTable, QStringLiteral("The staging database has no table '%1'.").arg(name),
                      QStringLiteral("StagingCatalog"));
}

QStringList StagingCatalog::Columns(const QString& strTableName, const QStringList& astrColumns) const
{
    // The table is resolved first, so the column read and any error name it as the catalog spells
    // it.
    const QString table = Table(strTableName);
    const std::vector<adodb::CatalogColumn> declared =
        ReadCatalog([&](const adodb::Catalog& catalog) { return catalog.Columns(table); });
    QStringList columns;
    for (const QString& wanted : astrColumns) {
        const QString name = wanted.trimmed();
        // Each wanted name is trimmed and matched without case, so " acct_no" yields the declared
        // "Acct_No"; a name asked for twice appears twice.
        const auto found = std::find_if(declared.begin(), declared.end(), [&](const adodb::CatalogColumn& column) {
            return column.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (found == declared.end())
            adodb::RaiseItemNotFound(table + QLatin1Char('.') + name);
        columns << found->Name;
    }
    return columns;
}

bool StagingTableExists(const QString& table)
{
    // Each call builds a fresh catalog, and with it opens and closes a connection of its own.
    return StagingCatalog().HasTable(table);
}

}  // namespace framework
