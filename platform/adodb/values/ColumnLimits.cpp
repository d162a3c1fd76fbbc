/*
 * Derives a column's limits from its type's category and counts UTF-8 characters for HoldsUtf8.
 */
#include "platform/adodb/values/ColumnLimits.h"

#include "platform/adodb/values/ValueRules.h"

#include <algorithm>

namespace adodb {

ColumnLimits ColumnLimits::Of(const ColumnInfo& column)
{
    ColumnLimits limits;
    switch (ValueRules::CategoryOf(column.type)) {
    case ValueRules::Category::Text:
        // A long text keeps characters at 0, meaning no limit. A negative defined size is clamped
        // to 0.
        if (!ValueRules::IsLong(column.type))
            limits.characters = std::max(column.definedSize, 0);
        limits.countsUnits = column.sizeInUtf16Units;
        break;
    case ValueRules::Category::Number:
        limits.number = true;
        limits.range = NumberRange::Of(column);
        break;
    // Every other category leaves all limits off.
    default: break;
    }
    return limits;
}

qsizetype ColumnLimits::Utf8Characters(std::string_view utf8)
{
    qsizetype count = 0;
    for (const char c : utf8) {
        if (c == '\0')
            break;
        // Counts each byte that is not a continuation byte (10xxxxxx), so the two bytes of "é"
        // count once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

}  // namespace adodb
