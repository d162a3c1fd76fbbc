#pragma once

#include "platform/adodb/types/AdoEnums.h"

#include <QString>
#include <vector>

namespace adodb {

// What a provider tells of one column of a query result or of a table.
struct ColumnInfo {
    // Every member has an initializer, so a designated initializer may leave any of them out.
    QString name{};
    DataTypeEnum type = DataTypeEnum::VarChar;
    int definedSize = 0;
    int precision = 0;
    int numericScale = 0;
    bool fixedLength = false;  // blank-padded to definedSize on read (FoxPro C(n))
    // definedSize counts UTF-16 units, as a server's wide-character columns do (SQL Server's
    // nchar and nvarchar); otherwise it counts characters, as the staging database does.
    bool sizeInUtf16Units = false;
    // precision is a FoxPro width, which counts the decimal point: N(7,2) holds 9999.99, not
    // the 99999.99 of a server's decimal(7,2) (NumberRange).
    bool widthCountsPoint = false;
    // The store keeps every number of the column as a double, a whole one too (FoxPro F): the
    // numbers it holds exactly are those a double holds (NumberRange).
    bool keepsReal = false;
    bool nullable = true;
    // Where the column comes from; empty for computed columns. Keeps a set selected with only
    // some columns writable.
    QString baseCatalog{};
    QString baseSchema{};
    QString baseTable{};
    QString baseColumn{};
};

// The first column of that name, in any case; -1 when there is none. A name two joined tables
// share answers with its first column wherever a set looks a name up.
inline int ColumnIndexOf(const std::vector<ColumnInfo>& columns, const QString& name)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// One table of a catalog, with the catalog's type word: "TABLE", "VIEW" or "SYSTEM TABLE".
struct CatalogTable {
    QString name{};
    QString type;
};

}  // namespace adodb
