#pragma once

#include "framework/values/mdlMainFunc.h"

#include <QString>

namespace staging {

// A value that must be unique in one column of a catalogue table, such as a staging table's
// name or a code type's identifier: other records refer to a row by it, so two rows holding it
// would be mixed up. With a scope column it must be unique only among the rows that share the
// scope value, such as the column names of one staging table.
struct UniqueValue {
    mdlMainFunc::DataLocation location;
    QString table;
    QString keyField;
    QString field;
    QString scopeField = {};

    // Whether a row other than the one keyed ownKey (empty while adding), and of the scope
    // value when there is a scope column, holds the value, compared trimmed and without case,
    // as the record-set filters that select by it compare. The table is read afresh and whole:
    // these tables hold tens to hundreds of rows. Raises what the read raises.
    bool TakenByOtherRow(const QString& value, const QString& ownKey, const QString& scopeValue = {}) const;

    // The key of the row the open editor is editing (grsEditRecord), or empty while adding.
    QString EditedRowKey(bool adding) const;
};

}  // namespace staging
