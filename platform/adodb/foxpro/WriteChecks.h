#pragma once

#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ColumnChecks.h"
#include "platform/adodb/foxpro/FoxProTypes.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace adodb::foxpro {

// The checks of one write statement's values, made as they are bound. A row whose values all
// surely fit their columns may skip the store's own row-by-row CHECK constraints; any other row
// runs with them, so the store refuses it exactly as it refuses plain SQL. The statement must
// write each named value straight into that column of one table. It only vouches for a table
// whose constraints are just the ones its column types bring: none of a user's own, no triggers,
// no enforced foreign keys, and for an insert no default that could break a constraint.
class WriteChecks {
public:
    WriteChecks() = default;  // vouches for nothing

    // written: per parameter, the column its value is stored in; empty for a compared value.
    static WriteChecks For(sqlite3* db, const QString& table, const QStringList& written, bool insert);

    bool AllFit(const std::vector<BoundValue>& parameters) const
    {
        if (!m_vouches)
            return false;
        for (const auto& [parameter, type] : m_checked)
            if (parameter >= parameters.size() || !ColumnChecks::SurelyFits(type, parameters[parameter]))
                return false;
        return true;
    }

private:
    bool m_vouches = false;
    std::vector<std::pair<std::size_t, FoxColumnType>> m_checked;  // parameter, its column's type
};

}  // namespace adodb::foxpro
