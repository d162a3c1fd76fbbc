#pragma once

#include "platform/system/AsciiCase.h"
#include "platform/system/CharacterText.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <unordered_map>
#include <utility>

namespace engine {

// How the engine's in-memory look-ups compare texts: as a record-set filter "field = 'value'"
// does (FilterKey), trailing blanks ignored (fixed-width columns come back padded) and letter
// case ignored. Hash and equality work on views of the caller's text, so a look-up copies and
// allocates nothing.
class LookupText {
public:
    using is_transparent = void;

    // The text without its trailing blanks.
    static QStringView Stem(QStringView text)
    {
        return sys::characters::WithoutEndBlanks(text);
    }

    std::size_t operator()(QStringView text) const
    {
        // FNV-1a over the case-folded code points.
        std::size_t hash = 14695981039346656037ull;
        ForEachFolded(Stem(text), [&](char32_t point) {
            hash ^= point;
            hash *= 1099511628211ull;
        });
        return hash;
    }

    bool operator()(QStringView left, QStringView right) const
    {
        left = Stem(left);
        right = Stem(right);
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < left.size() && j < right.size()) {
            if (Folded(left, i) != Folded(right, j))
                return false;
        }
        return i == left.size() && j == right.size();
    }

private:
    // The case-folded code point at position i, which moves past it.
    static char32_t Folded(QStringView text, qsizetype& i)
    {
        const char16_t unit = text[i++].unicode();
        if (unit < 0x80)
            return sys::ascii::Cased(unit, false);
        char32_t point = unit;
        if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
            point = QChar::surrogateToUcs4(unit, text[i++].unicode());
        return QChar::toCaseFolded(point);
    }

    template <typename Visit>
    static void ForEachFolded(QStringView text, Visit&& visit)
    {
        for (qsizetype i = 0; i < text.size();)
            visit(Folded(text, i));
    }
};

// A hash index over rows read in table order that keeps the first row of every key, so a
// look-up answers what a search from the top of the table would find.
template <typename Value>
class FirstMatchIndex {
public:
    // Keeps value under key unless an earlier row holds the key already.
    void Add(const QString& key, Value value) { m_rows.try_emplace(Stored(key), std::move(value)); }
    // The value under the key, added empty when no row holds the key yet.
    Value& FindOrAdd(const QString& key) { return m_rows.try_emplace(Stored(key)).first->second; }
    // The value of the first row added under the key, if any.
    const Value* Find(QStringView key) const
    {
        const auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : &it->second;
    }
    std::size_t Size() const { return m_rows.size(); }

private:
    static QString Stored(const QString& key) { return LookupText::Stem(key).toString(); }

    std::unordered_map<QString, Value, LookupText, LookupText> m_rows;
};

}  // namespace engine
