#pragma once

#include "platform/adodb/foxpro/SqliteHandles.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <sqlite3.h>

namespace adodb::foxpro {

// Prepares sql, lets bind bind its parameters (false where it could not) and steps it, calling row
// for each row: the last result code of the steps; nothing where it could not be prepared or bound.
inline std::optional<int> StepRows(sqlite3* db, const QByteArray& sql, const std::function<bool(sqlite3_stmt*)>& bind,
                                   const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        return std::nullopt;
    const StatementHandle statement(raw);
    if (!statement || (bind && !bind(raw)))
        return std::nullopt;
    int rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW)
        if (row)
            row(raw);
    return rc;
}

// A column's bytes as the store holds them.
inline QByteArray ColumnBytes(sqlite3_stmt* statement, int column)
{
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                      sqlite3_column_bytes(statement, column));
}

// A name in double quotes, its own doubled: SQL reads it as that name whatever it holds.
inline QString QuotedName(const QString& name)
{
    QString doubled = name;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

}  // namespace adodb::foxpro
