#include "engine/import/FillStep.h"

#include "platform/adodb/values/ColumnLimits.h"
#include "platform/adodb/values/ValueRules.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine {

namespace app = framework::basApplication;

bool FillStep::TakesValueAsRead(const adodb::ColumnInfo& column)
{
    using adodb::ValueRules;
    if (ValueRules::PadsText(column) || app::IsImportedNumberType(column.type))
        return true;
    return ValueRules::CategoryOf(column.type) == ValueRules::Category::Text && column.type != adodb::DataTypeEnum::Char
           && column.type != adodb::DataTypeEnum::WChar;
}

FillStep FillStep::Of(int cell, const adodb::ColumnInfo& column, int elementLength)
{
    const bool asRead = TakesValueAsRead(column);
    switch (app::ImportedKindOf(column.type)) {
    case app::ImportedKind::WholeText:
        // A long text takes the text whole, however long.
        if (asRead)
            return FillStep(cell, Action::Utf8Text, asRead, std::numeric_limits<std::size_t>::max());
        break;
    case app::ImportedKind::Text:
        // A text of no more bytes than the column's size in characters has no more UTF-16 units
        // either: the column holds it as it is (FittedText gives it whole).
        if (asRead) {
            const auto limit = std::size_t(std::max(adodb::ColumnLimits::Of(column).characters, 0));
            // A fixed-length column keeps such a text as it is, padded to its width. (No value
            // kept is longer than the lines keep: a wider column takes its texts by the other step.)
            const std::optional<adodb::CellRows::PaddedText> padded = adodb::CellRows::PaddedTextOf(cell, column);
            if (padded && padded->mostBytes == limit && limit <= CheckedLines::kMaxValueLength)
                return FillStep(cell, Action::PaddedText, asRead, limit, *padded);
            return FillStep(cell, Action::Utf8Text, asRead, limit);
        }
        break;
    case app::ImportedKind::Date: return FillStep(cell, Action::Day, asRead, std::size_t(std::max(elementLength, 0)));
    case app::ImportedKind::Number:
        // The conversion reads a number exactly, as the checks read its digits, and the column's one
        // rule (adodb::NumberRange) stores it, whatever the number column.
        if (asRead)
            return FillStep(cell, Action::Number, asRead, 0);
        break;
    case app::ImportedKind::Logical: break;
    }
    return FillStep(cell, Action::General, asRead, 0);
}

}  // namespace engine
