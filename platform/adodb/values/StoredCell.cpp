#include "platform/adodb/values/StoredCell.h"

#include "platform/adodb/values/ValueRules.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace adodb {

namespace {
// Two ASCII texts as read: padded ones are their bytes blank-padded to the width (never cut).
bool SameAsciiText(const StoredCell& a, const StoredCell& b)
{
    if (!a.padded)
        return a.utf8 == b.utf8;
    const std::size_t width = std::size_t(std::max(a.padWidth, 0));
    return std::max(a.utf8.size(), width) == std::max(b.utf8.size(), width)
           && sys::characters::WithoutEndBlanks(a.utf8) == sys::characters::WithoutEndBlanks(b.utf8);
}
}  // namespace

bool StoredCell::HasOnlyAscii(std::string_view text)
{
    // Eight bytes at a time: a byte at 0x80 or above sets the high bit of its place in the word.
    const char* const bytes = text.data();
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        high |= word;
    }
    for (; i < text.size(); ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return (high & 0x8080808080808080u) == 0;
}

sys::Variant StoredCell::ToVariant() const
{
    switch (kind) {
    case Kind::Empty: return {};
    case Kind::Null: return sys::Variant::null();
    case Kind::Logical: return sys::Variant(word != 0);
    case Kind::Integer: return sys::Variant(word);
    case Kind::Real: return sys::Variant(real);
    case Kind::Date: return sys::Variant(QDateTime::fromMSecsSinceEpoch(word, Qt::UTC));
    case Kind::Day: return sys::Variant(sys::calendar::MidnightOf(word));
    case Kind::Text:
        if (padded)
            return ValueRules::Padded(utf8, padWidth);
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    case Kind::Other: return *other;
    }
    return sys::Variant::null();
}

bool StoredCell::Holds(const sys::Variant& value) const
{
    switch (kind) {
    case Kind::Empty: return value.isEmpty();
    case Kind::Null: return value.isNull();
    case Kind::Logical: return value.kind() == sys::Variant::Kind::Boolean && value.toBool() == (word != 0);
    case Kind::Integer: return value.kind() == sys::Variant::Kind::Integer && value.toInt64() == word;
    case Kind::Real: return value.kind() == sys::Variant::Kind::Double && value.toDouble() == real;
    case Kind::Date:
    case Kind::Day:
        return value.kind() == sys::Variant::Kind::Date && value.toDateTime().toMSecsSinceEpoch() == DateMSecs();
    case Kind::Text: return value.kind() == sys::Variant::Kind::String && HoldsText(value.toString(), 0);
    case Kind::Other: return false;
    }
    return false;
}

bool StoredCell::TextHolds(std::string_view utf8, int padWidth, QStringView text, int padTo)
{
    // True only for a text of plain ASCII bytes, each the character at its place, and blanks
    // where one of the two is padded past the other's end.
    const std::size_t length = std::max(utf8.size(), std::size_t(std::max(padWidth, 0)));
    const std::size_t size = std::size_t(text.size());
    if (std::max(size, std::size_t(std::max(padTo, 0))) != length)
        return false;
    const std::size_t common = std::min(utf8.size(), size);
    if (!sys::ascii::SameAscii(utf8.data(), text.first(qsizetype(common))))
        return false;
    for (std::size_t i = common; i < utf8.size(); ++i)
        if (utf8[i] != ' ')
            return false;
    for (std::size_t i = common; i < size; ++i)
        if (text[qsizetype(i)] != u' ')
            return false;
    return true;
}

bool StoredCell::SameValue(const StoredCell& a, const StoredCell& b)
{
    if (a.IsMissing() || b.IsMissing())
        return a.IsMissing() && b.IsMissing();
    if (a.kind == Kind::Other || b.kind == Kind::Other)
        return a.ToVariant() == b.ToVariant();
    if (a.kind != b.kind) {
        // A day is a date at its midnight; Variants of other different kinds never compare equal.
        const auto isDate = [](const StoredCell& cell) { return cell.kind == Kind::Date || cell.kind == Kind::Day; };
        return isDate(a) && isDate(b) && a.DateMSecs() == b.DateMSecs();
    }
    switch (a.kind) {
    case Kind::Logical:
    case Kind::Integer:
    case Kind::Date:
    case Kind::Day: return a.word == b.word;
    case Kind::Real: return a.real == b.real;
    case Kind::Text:
        if (a.padded == b.padded && a.padWidth == b.padWidth && a.IsAsciiText() && b.IsAsciiText())
            return SameAsciiText(a, b);
        return a.ToVariant() == b.ToVariant();
    default: return true;
    }
}

}  // namespace adodb
