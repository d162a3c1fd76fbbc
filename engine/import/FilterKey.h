#pragma once

#include "platform/adodb/values/ValueRules.h"
#include "platform/system/AsciiCase.h"
#include "platform/system/CharacterText.h"

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <unordered_set>
#include <utility>

namespace engine {

// The form under which the engine's hash indexes hold a value, so that a look-up answers what a
// record-set filter "field = 'value'" would: trailing blanks and letter case ignored (fixed-width
// columns come back padded), leading blanks kept.
namespace detail {
// Lowers A to Z of a text into out (which may be the text itself); whether the text is plain
// ASCII, for which that is all Unicode case folding does. Any other text may be lowered in part
// by then, which changes nothing that folding it makes of it.
inline bool FoldAscii(QStringView text, QChar* out)
{
    return sys::ascii::Cased(sys::characters::Units(text), reinterpret_cast<char16_t*>(out), false);
}
}  // namespace detail

inline QString FilterKey(QStringView value)
{
    const QStringView stem = adodb::ValueRules::RightTrimmed(value);
    QString key(stem.size(), Qt::Uninitialized);
    if (detail::FoldAscii(stem, key.data()))
        return key;
    return stem.toString().toCaseFolded();
}

// The same, added to the end of keys: the keys of many values held in one text, none a text of
// its own.
inline void AppendFilterKey(QString& keys, QStringView value)
{
    const QStringView stem = adodb::ValueRules::RightTrimmed(value);
    const qsizetype at = keys.size();
    keys.resize(at + stem.size());
    if (detail::FoldAscii(stem, keys.data() + at))
        return;
    keys.truncate(at);
    keys += stem.toString().toCaseFolded();
}

// The same, made in the text's own memory when no one else holds it.
inline QString FilterKey(QString&& value)
{
    value.truncate(adodb::ValueRules::RightTrimmed(value).size());
    QChar* const out = value.data();  // its own copy first when another holds it
    if (detail::FoldAscii(value, out))
        return std::move(value);
    return std::move(value).toCaseFolded();
}

// Adds the key of one value to the key of several compared together (a composite id): prefixed
// by its length, so that no two different lists of keys make the same key.
inline void AppendKeyPart(QString& key, QStringView part)
{
    key += QString::number(part.size());
    key += QLatin1Char(':');
    key += part;
}

// The key of several values compared together: each value in its filter form (AppendKeyPart).
inline QString FilterKey(const QStringList& values)
{
    if (values.size() == 1)
        return FilterKey(values.front());
    QString key;
    for (const QString& value : values)
        AppendKeyPart(key, FilterKey(value));
    return key;
}

// A set of values held in their filter form.
using FilterKeySet = std::unordered_set<QString>;

}  // namespace engine
