#pragma once

#include "platform/adodb/foxpro/BoundValue.h"

#include <sqlite3.h>
#include <string_view>

namespace adodb::foxpro {

// How the store compares a value written to a column with the value the column holds, as the
// "IS NOT" of a conditional UPDATE compares them: the column's affinity applied to the value
// written, then the column's collating sequence for two texts. It answers only what it is sure
// of: a case it does not follow counts as a difference, which leaves the decision to the store.
// A reread of a changed row relies on it (FoxProRowScan): the row the store holds is compared.
// A client-side set's own skips (StoredCell::Holds and SameValue) compare two of its values as
// Variants instead, the kind of each included.
class ColumnComparison {
public:
    // declaredType and collation as the table declares the column (the collation's name, BINARY
    // when it names none).
    ColumnComparison(std::string_view declaredType, std::string_view collation);

    // Whether the value a column holds (a row's own value, sqlite3_column_value) is the value
    // written.
    bool Same(const BoundValue& written, sqlite3_value* stored) const;

private:
    // The affinities as a comparison applies them: INTEGER and REAL columns apply NUMERIC.
    enum class Affinity { Text, Numeric, Blob };
    enum class Collation { Binary, RightTrimmed, Other };

    bool SameText(std::string_view written, std::string_view stored) const;

    Affinity m_affinity;
    Collation m_collation;
};

}  // namespace adodb::foxpro
