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
// copied over (the column's trailing blanks dropped), in one transaction, so a database is
// changed whole or not at all and the user's rows are kept.
class MemoColumns {
public:
    static const std::vector<MemoColumn>& Columns();

    // Makes again the tables of the database at path whose memo columns it holds narrower, from
    // the CREATE TABLE statements among statements; the tables it made again, by name. Raises
    // com::ComError when the database cannot be read or changed.
    static QStringList Widen(const QString& path, const QString& database, const QStringList& statements);

private:
    static bool HoldsAsMemo(const QString& path, const MemoColumn& column);
};

}  // namespace datalayout
