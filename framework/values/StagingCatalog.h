#pragma once

#include "dataaccess/IcDataAccess.h"

#include <QString>
#include <QStringList>

namespace framework {

// The staging database's catalog: which tables it holds and how it spells their columns. The
// staging tables live inside the staging database's one file, so its catalog, not a file per
// table, tells whether one exists. Table and column names of staging tables also come from
// definition rows that users edit; before any of them is put into SQL it is looked up here, so
// a name is only ever one the database itself declares. Names compare without letter case, as
// the database compares them.
class StagingCatalog {
public:
    // Opens the staging database through the global data-access object and reads its tables;
    // raises what opening raises.
    StagingCatalog();
    // Reads them, and later the columns, on this open connection to the staging database (a
    // file's staging transaction's, which sees the schema its writes will meet); on a connection
    // of its own, as above, when it is null.
    explicit StagingCatalog(dwexado::ConnectionPtr connection);

    // Whether the database holds a table of this name.
    bool HasTable(const QString& strTableName) const;
    // The table as the catalog spells it, the name trimmed; raises the missing-table error when
    // the database holds no such table.
    QString Table(const QString& strTableName) const;
    // The columns as the catalog spells them, in the order given; raises 3265 naming the first
    // column the table does not have.
    QStringList Columns(const QString& strTableName, const QStringList& astrColumns) const;

private:
    // Reads through the connection given, or one of its own opened and closed around the read.
    template <typename Read>
    auto ReadCatalog(Read&& read) const;

    dwexado::ConnectionPtr m_connection;  // null: each read opens its own
    QStringList m_tables;
};

// Whether the staging database holds a table of this name. Raises what the open or the read
// raises.
bool StagingTableExists(const QString& table);

}  // namespace framework
