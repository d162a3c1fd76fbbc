#pragma once

#include <QByteArray>

namespace adodb::foxpro {

// The name by which SQLite reads a row's own id in any table that has one.
inline constexpr char kRowIdName[] = "_rowid_";

// A query of rows of one table as they are stored, with the row id asked for beside them, so
// that a changed row is found again by its id. Only a plain "SELECT <columns> FROM <table>
// [WHERE …] [ORDER BY …] [LIMIT …]" qualifies: each of its rows is one stored row. A query that
// merges or makes rows (DISTINCT, GROUP BY, a join, a compound, a WITH) does not, nor one whose
// shape this reading cannot tell (comments, a subquery as its source).
class RowLocatorQuery {
public:
    // The query with the row id added as its last column; empty when the query does not qualify.
    static QByteArray Of(const QByteArray& select);
};

}  // namespace adodb::foxpro
