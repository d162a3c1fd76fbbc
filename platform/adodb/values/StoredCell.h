#pragma once

#include "platform/system/CivilCalendar.h"
#include "platform/system/Variant.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace adodb {

// One value as a client-side set stores it, read without making a Variant: the batch writer
// compares and binds a million rows this way. A view: the text and the value kept aside stay
// valid until the column is written again.
struct StoredCell {
    enum class Kind : std::uint8_t { Empty, Null, Logical, Integer, Real, Date, Day, Text, Other };

    // Text: the text is to be blank-padded to padWidth characters (it is kept without the blanks).
    bool padded = false;
    Kind kind = Kind::Empty;
    // Text: told when the text was kept: plain ASCII of at least one byte, the last no blank. Its
    // bytes are what a fixed-length column is bound, with nothing to look at; false tells nothing.
    // Right after the kind, so that IsBareText reads the two at once.
    bool bareAscii = false;
    int padWidth = 0;
    // Integer: the value; Date: milliseconds since 1970 in UTC; Day: the days since 1970 of a
    // date at midnight (in UTC), held without the milliseconds; Logical: 0 or 1.
    std::int64_t word = 0;
    double real = 0;
    std::string_view utf8;                // Text, as UTF-8 bytes
    bool ascii = false;                   // Text: known to be plain ASCII without looking
    const sys::Variant* other = nullptr;  // Other: the value kept whole

    // An integer's cell: a row's locator, as a writer binds it after the row's values.
    static StoredCell OfInteger(std::int64_t value)
    {
        StoredCell cell;
        cell.kind = Kind::Integer;
        cell.word = value;
        return cell;
    }

    // A text cell told bare (bareAscii): its kind and the mark read as one word, one comparison
    // for the binder's usual text.
    bool IsBareText() const
    {
        static_assert(std::endian::native == std::endian::little, "the kind is the word's low byte");
        static_assert(offsetof(StoredCell, bareAscii) == offsetof(StoredCell, kind) + 1);
        static_assert(sizeof(Kind) == 1 && sizeof(bool) == 1);
        std::uint16_t both;
        std::memcpy(&both, reinterpret_cast<const char*>(this) + offsetof(StoredCell, kind), sizeof both);
        return both == (std::uint16_t(Kind::Text) | std::uint16_t(std::uint16_t(true) << 8));
    }
    bool IsMissing() const { return kind == Kind::Empty || kind == Kind::Null; }
    // Whether the text is plain ASCII: its bytes are its characters.
    bool IsAsciiText() const { return ascii || HasOnlyAscii(utf8); }
    // Date or Day: the milliseconds since 1970 of the date.
    std::int64_t DateMSecs() const { return kind == Kind::Day ? word * sys::calendar::kMSecsPerDay : word; }
    static bool HasOnlyAscii(std::string_view bytes);
    // The Variant the cell stands for, as the column reads it.
    sys::Variant ToVariant() const;
    // Whether the cell surely holds this value (its Variant equals value). False answers may be
    // wrong for texts that are not plain ASCII and values kept whole: a caller that skips a
    // write of the value the cell holds then writes it, which changes nothing.
    // A field write skips the value its cell holds by this rule, not by the store's comparison
    // (a provider's row scan): the question is whether the set's own cell would change, and a
    // Variant's kind is part of what a field reads back (an integer 7 written over a real 7.0 is
    // a change to the set, not to a NUMERIC column of the store).
    bool Holds(const sys::Variant& value) const;
    // The same for the text blank-padded to padTo characters (never cut).
    bool HoldsText(QStringView text, int padTo) const
    {
        return kind == Kind::Text && TextHolds(utf8, padded ? padWidth : 0, text, padTo);
    }
    // HoldsText of a text cell of these bytes, blank-padded to padWidth characters.
    static bool TextHolds(std::string_view utf8, int padWidth, QStringView text, int padTo);
    // Whether the two cells hold equal values, an Empty cell counting as Null, exactly as the
    // Variants they stand for compare.
    // The batch writer leaves out of an update a column set back to its value as read by this
    // rule, not by the store's comparison: both values are the set's own, and a column left out
    // must read as it would once written, which equal Variants do whatever the store holds.
    static bool SameValue(const StoredCell& a, const StoredCell& b);
};

}  // namespace adodb
