#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/values/NumberRange.h"
#include "platform/system/CharacterText.h"

#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace adodb {

// What a column holds by its type: the one table of limits that every check of a value against
// its column reads (the import's reader before it takes a line, the import's conversion, a field
// write, a write's test of the values it binds, and the store's own constraints), so that none of
// them can end a column somewhere else.
struct ColumnLimits {
    // The most characters a text column holds: its defined size; 0 for a long text, which has
    // none, and for a column of any other type.
    int characters = 0;
    // The size counts UTF-16 units rather than characters.
    bool countsUnits = false;
    // A number column: a value that is no number is not held.
    bool number = false;
    // A number column's one rule of rounding and range (NumberRange), of every number type.
    std::optional<NumberRange> range;

    static ColumnLimits Of(const ColumnInfo& column);

    // Whether the column holds the text, by its length. A text of no more units than the size
    // has no more characters either: the usual text is told without counting.
    bool HoldsText(QStringView text) const
    {
        return characters <= 0 || (countsUnits ? text.size() <= characters : sys::characters::Fit(text, characters));
    }
    // HoldsText of a text in UTF-8, by the characters before its first NUL, as the store's
    // length() counts them. A text of no more bytes than the size is told at once.
    bool HoldsUtf8(std::string_view utf8) const
    {
        return SurelyHoldsBytes(utf8.size()) || Utf8Characters(utf8) <= characters;
    }
    // Whether a UTF-8 text of so many bytes surely fits, told without the text: false where only
    // HoldsUtf8 can tell.
    bool SurelyHoldsBytes(std::size_t bytes) const { return bytes < BytesSurelyHeldBelow(); }
    // The bytes a UTF-8 text must stay below for SurelyHoldsBytes.
    std::size_t BytesSurelyHeldBelow() const { return characters <= 0 ? SIZE_MAX : std::size_t(characters) + 1; }

private:
    static qsizetype Utf8Characters(std::string_view utf8);
};

}  // namespace adodb
