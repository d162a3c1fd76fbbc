#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace datalayout {

// A text column an earlier build declared C(254) and the scripts now declare a memo, because it
// holds a full file path, which may be longer.
struct MemoColumn {
    QString database;  // the shipped database's name
    QString table;
    QString column;
};

// Brings the kept databases of an earlier build to the memo columns of the scripts: each table
// that still holds such a column as a C column is made again by its script's statement, its rows
// copied over in their order (the column's trailing blanks dropped, a Null kept), in one
// transaction, so a table is changed whole or not at all, the user's rows are kept, and so is
// every view, index and trigger that names the table, the user's own too.
class MemoColumns {
public:
    static const std::vector<MemoColumn>& Columns();

    // Makes again the tables of the database at path whose memo columns it holds narrower, from
    // the CREATE TABLE statements among statements; the tables it made again, by name. Raises
    // com::ComError, naming the table and the reason, when the database cannot be read or a table
    // cannot be changed whole (a row the script's table refuses): that table is left as it was.
    static QStringList Widen(const QString& path, const QString& database, const QStringList& statements);

private:
    static bool HoldsAsMemo(const QString& path, const MemoColumn& column);
};

}  // namespace datalayout
