#pragma once

#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ColumnChecks.h"
#include "platform/adodb/foxpro/FoxProTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace adodb::foxpro {

// A CHECK constraint of a table's CREATE text.
struct TableCheck {
    QByteArray text;        // as written: from its CONSTRAINT word, or its CHECK, to its closing parenthesis
    QString name;           // as the store shows it; empty for a check without one
    QByteArray expression;  // within its parentheses
};
// Each CHECK constraint of a CREATE text, read outside quoted names, literals and comments;
// nothing where an expression is not closed.
std::optional<std::vector<TableCheck>> TableChecks(const QByteArray& createSql);

// The checks of one write statement's values, made as they are bound. A row whose values all
// surely fit their columns may skip the store's own row-by-row CHECK constraints; any other row
// runs with them, so the store refuses it exactly as it refuses plain SQL. The statement must
// write each named value straight into that column of one table. It only vouches for a table
// whose constraints are just the ones its column types bring: none of a user's own, no triggers,
// no enforced foreign keys, and for an insert no default that could break a constraint.
class WriteChecks {
public:
    WriteChecks() = default;  // vouches for nothing

    // What the checks read of a table, whatever a statement writes: its columns, whether its
    // constraints are just its types', and whether each column's default surely fits.
    struct Table;
    // Read from the database; null for a table that cannot be vouched for at all.
    static std::shared_ptr<const Table> ReadTable(sqlite3* db, const QString& table);

    // written: per parameter, the column its value is stored in; empty for a compared value.
    static WriteChecks For(sqlite3* db, const QString& table, const QStringList& written, bool insert);
    // The same of a table read before, while its schema is still the one read.
    static WriteChecks For(const Table& table, const QStringList& written, bool insert);

    // Whether a row of count values can be vouched for at all: not without every value checked.
    bool Vouches(std::size_t count) const { return m_vouches && count >= m_types.size(); }
    // Whether the value of a parameter surely fits the column it is stored in; true for a value
    // that goes to no column of a checked type.
    bool Fits(std::size_t parameter, const BoundValue& value) const
    {
        if (parameter >= m_types.size() || !m_types[parameter])
            return true;
        return ColumnChecks::SurelyFits(m_types[parameter]->type, m_types[parameter]->limits, value);
    }
    // The bytes below which a text surely fits the parameter's column, told without the text (the
    // usual text, no longer than a text column's width); 0 where only Fits can tell.
    std::size_t TextBytesBelow(std::size_t parameter) const
    {
        if (parameter >= m_types.size() || !m_types[parameter])
            return SIZE_MAX;
        return ColumnChecks::ShortTextBytesBelow(m_types[parameter]->type, m_types[parameter]->limits);
    }
    // Fits of an integer.
    bool IntegerSurelyFits(std::size_t parameter, std::int64_t integer) const
    {
        if (parameter >= m_types.size() || !m_types[parameter])
            return true;
        return ColumnChecks::IntegerFits(m_types[parameter]->type, m_types[parameter]->limits, integer);
    }
    // The reals Fits takes of the parameter, told once for all its reals.
    ColumnChecks::FittingReals RealsSurelyFitting(std::size_t parameter) const
    {
        if (parameter >= m_types.size() || !m_types[parameter])
            return ColumnChecks::FittingReals::Every();
        return ColumnChecks::RealsFitting(m_types[parameter]->type, m_types[parameter]->limits);
    }
    bool AllFit(const std::vector<BoundValue>& parameters) const
    {
        if (!Vouches(parameters.size()))
            return false;
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (!Fits(i, parameters[i]))
                return false;
        return true;
    }

private:
    // A column a value is stored in: its type, and its limits read once for every row.
    struct Checked {
        FoxColumnType type;
        ColumnLimits limits;
    };

    bool m_vouches = false;
    // By parameter up to the last one checked: the column its value is stored in.
    std::vector<std::optional<Checked>> m_types;
};

// The tables a connection's write statements were checked by, each read once and read again
// only once what it was read from may have changed: the schema of the main or the temporary
// database (each change counts on its schema version, whoever made it) or whether foreign keys
// are enforced. A statement prepared after a table was altered, dropped or shadowed by a
// temporary one, or after a trigger was made, is checked by the table as it now is.
class KeptWriteChecks {
public:
    WriteChecks For(sqlite3* db, const QString& table, const QStringList& written, bool insert);

private:
    // What the kept tables were read under.
    struct Stamp {
        std::int64_t mainSchema = 0;
        std::int64_t tempSchema = 0;
        int foreignKeys = 0;
        bool operator==(const Stamp&) const = default;
    };
    // Null when any of it cannot be read: then nothing is kept.
    static std::optional<Stamp> StampOf(sqlite3* db);

    std::optional<Stamp> m_stamp;
    // By the table's name as the statements spell it; null for a table vouched for not at all.
    QHash<QString, std::shared_ptr<const WriteChecks::Table>> m_tables;
};

}  // namespace adodb::foxpro
