#pragma once

#include "platform/adodb/foxpro/BoundValue.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <sqlite3.h>
#include <vector>

namespace adodb::foxpro {

// What rule of its table's own the one row a statement writes breaks, asked only after the store
// refused the row and undid the statement alone: a CHECK its values break or cannot be judged by
// (an earlier build's abs(w) < 1e19 of -9223372036854775808), a unique index whose values it
// repeats, a required column it leaves empty. SQLite names an unnamed CHECK after the named one
// before it and a unique index by its columns alone, so the rule is found again from the row's
// values and named by its own name or text.
class RowRefusal {
public:
    // For a statement that writes one row of table, written as PrepareWrite's: an insert, or a
    // change whose one compared value is its row's id. Nothing for a statement of several rows.
    static std::optional<RowRefusal> For(const QString& table, const QStringList& written, bool insert);

    // After the failure rc (an extended result code) of a run with these values, by parameter:
    // the words naming the rule the row broke; nothing for a failure that is no refusal of the
    // row (a trigger's own, a full disk, a lock).
    std::optional<QString> Words(sqlite3* db, int rc, std::span<const BoundValue> values) const;

private:
    RowRefusal(QString table, QStringList written, int locator)
        : m_table(std::move(table)), m_written(std::move(written)), m_locator(locator)
    {
    }

    // "SELECT <value> AS "c", …" of every column of the table as the row would store it, the
    // values bound by parameter as ?1, ?2, …; empty when the table cannot be read.
    QByteArray RowSource(sqlite3* db) const;
    // The first CHECK the row breaks, or that cannot judge it (only such a one with onlyUnjudged):
    // "CHECK constraint failed: <its name or text>", with the store's words where it cannot
    // judge; nothing where none does.
    std::optional<QString> BrokenCheck(sqlite3* db, const QByteArray& row, std::span<const BoundValue> values,
                                       bool onlyUnjudged) const;
    // The unique index whose values the row repeats, with its columns; nothing where none does.
    std::optional<QString> RepeatedIndex(sqlite3* db, const QByteArray& row, std::span<const BoundValue> values) const;

    QString m_table;
    QStringList m_written;
    int m_locator;  // the parameter (from 0) of a changed row's id; -1 for an insert
};

}  // namespace adodb::foxpro
