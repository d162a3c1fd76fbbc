#pragma once

#include "platform/adodb/foxpro/FoxProTypes.h"

#include <QString>
#include <optional>
#include <vector>

namespace dwexrepair {

// One column of a field-list text such as "REFID C(38) NOT NULL,E_NAME C(30) NULL".
struct FieldClause {
    QString name;
    adodb::foxpro::FoxColumnType type;
    bool notNull = false;
};

// A FoxPro name: a letter or underscore, then letters, digits and underscores, at most 128.
// Only such names ever reach a statement, so no text of a caller can change what it does.
bool IsValidName(const QString& name);

// The columns of a field-list text, in order. Nothing when any clause is not a plain column
// (name, FoxPro type with its width, NULL or NOT NULL) or a name is given twice. The fixed
// widths FoxPro states for its fixed-size types (Y(8), I(4), M(4), ...) are accepted.
std::optional<std::vector<FieldClause>> ParseFieldList(const QString& text);

}  // namespace dwexrepair
