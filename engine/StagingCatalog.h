#pragma once

#include <QString>
#include <QStringList>

namespace engine {

// Table and column names of staging tables come from definition rows that users edit. Before
// any of them is put into SQL it is looked up in the staging database's catalog, so a name is
// only ever one the database itself declares.
class StagingCatalog {
public:
    // Opens the staging database through the global data-access object and reads its tables;
    // raises what opening raises.
    StagingCatalog();

    // The table as the catalog spells it (names compare without letter case); raises the
    // missing-table error when the database holds no such table.
    QString Table(const QString& strTableName) const;
    // The columns as the catalog spells them, in the order given; raises 3265 naming the first
    // column the table does not have.
    QStringList Columns(const QString& strTableName, const QStringList& astrColumns) const;

private:
    QStringList m_tables;
};

}  // namespace engine
