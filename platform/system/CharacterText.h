#pragma once

#include "platform/system/AsciiCase.h"
#include "platform/system/AsciiText.h"

#include <QChar>
#include <QString>
#include <QStringView>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sys::characters {

// Lengths of texts as the staging database counts them: in characters (code points), the way
// SQLite's length() does, where QString counts UTF-16 units and a character beyond U+FFFF (an
// emoji, a CJK extension character) takes two of them. A text of no more units than a width is
// no longer than it in characters either, so the usual text is measured without a scan.

// The UTF-16 units of a text, as the rules written once for characters and for the bytes of an
// ASCII text read them.
inline std::u16string_view Units(QStringView text)
{
    return {text.utf16(), std::size_t(text.size())};
}

// Whether the unit at i begins a surrogate pair, which makes one character with the unit after it.
inline bool PairAt(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
}

// The characters of text: a surrogate pair counts once, a surrogate without its pair once.
inline qsizetype Count(QStringView text)
{
    // Most texts hold no surrogate at all, which one plain pass over the units tells.
    const char16_t* const units = text.utf16();
    char16_t surrogates = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        surrogates |= char16_t((units[i] & 0xF800) == 0xD800);
    if (surrogates == 0)
        return text.size();
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (PairAt(text, i)) {
            ++pairs;
            ++i;
        }
    }
    return text.size() - pairs;
}

// Whether text holds no more than width characters.
inline bool Fit(QStringView text, qsizetype width)
{
    return text.size() <= width || Count(text) <= width;
}
// Fit of an ASCII text's bytes, each of them a character.
inline bool Fit(std::string_view ascii, qsizetype width)
{
    return qsizetype(ascii.size()) <= width;
}

// Whether a character is white space as QChar tells it; of an ASCII text's byte, the same answer
// without the table: a blank, or a tab to a carriage return.
inline bool IsSpace(char16_t character)
{
    return QChar::isSpace(character);
}
inline bool IsSpace(char ascii)
{
    return ascii == ' ' || unsigned(ascii - '\t') <= unsigned('\r' - '\t');
}

// An ASCII text without the white space (IsSpace) at its ends, as QString::trimmed leaves it.
inline std::string_view WithoutSpaces(std::string_view ascii)
{
    while (!ascii.empty() && IsSpace(ascii.front()))
        ascii.remove_prefix(1);
    while (!ascii.empty() && IsSpace(ascii.back()))
        ascii.remove_suffix(1);
    return ascii;
}

// What a blank is to every trim of blanks: the space alone. The file's fields are trimmed of it,
// a fixed-length column pads with it and the store's RTRIM compares without it, so a key, a
// stored text and a field all lose the same ends; the required check (FieldValueIsEmpty), the
// logged line's text, a number's text or zero (NumberOrZero) and the export trim the same. A tab
// or any other white space is a character of the value (the white space of QString::trimmed and
// IsSpace is another rule, of typed words, and NumberGrammar::IsNumberBlank another, of a
// number's text). Of an ASCII or UTF-8 text's bytes the same: a blank is a byte of its own in
// UTF-8.
template <typename Char>
constexpr bool IsPaddingBlank(Char unit)
{
    return unit == Char(' ');
}

// The text without the blanks at its end: of characters' units, or of bytes.
template <typename Char>
constexpr std::basic_string_view<Char> WithoutEndBlanks(std::basic_string_view<Char> text)
{
    while (!text.empty() && IsPaddingBlank(text.back()))
        text.remove_suffix(1);
    return text;
}
inline QStringView WithoutEndBlanks(QStringView text)
{
    return text.first(qsizetype(WithoutEndBlanks(Units(text)).size()));
}

// The text without the blanks at its start.
template <typename Char>
constexpr std::basic_string_view<Char> WithoutStartBlanks(std::basic_string_view<Char> text)
{
    while (!text.empty() && IsPaddingBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The text without the blanks at both ends.
template <typename Char>
constexpr std::basic_string_view<Char> WithoutBlanks(std::basic_string_view<Char> text)
{
    return WithoutEndBlanks(WithoutStartBlanks(text));
}
inline QStringView WithoutBlanks(QStringView text)
{
    const std::u16string_view kept = WithoutBlanks(Units(text));
    return QStringView(kept.data(), qsizetype(kept.size()));
}

// WithoutBlanks a word at a time, for the fields of a fixed-width file, which end in long runs of
// blanks: the same text, told by looking at eight bytes at once from the end. In the last word
// that holds another character than a blank, the blanks after it are counted at once: on a
// little-endian processor the last character is the word's highest.
template <typename Char>
std::basic_string_view<Char> WithoutBlanksWordWise(std::basic_string_view<Char> text)
{
    static_assert(std::endian::native == std::endian::little, "the last character must be the word's highest");
    static_assert(sizeof(Char) == 1 || sizeof(Char) == 2);
    const Char* const data = text.data();
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Most fields have no blank at either end.
    if (end == 0 || (!IsPaddingBlank(data[0]) && !IsPaddingBlank(data[end - 1])))
        return text;
    while (begin < end && IsPaddingBlank(data[begin]))
        ++begin;
    if (begin == end || !IsPaddingBlank(data[end - 1]))
        return {data + begin, end - begin};
    constexpr std::size_t kPerWord = sizeof(std::uint64_t) / sizeof(Char);
    constexpr std::uint64_t kBlanks = sizeof(Char) == 1 ? 0x2020202020202020ull : 0x0020002000200020ull;
    while (end - begin >= kPerWord) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + end - kPerWord, sizeof word);
        if (const std::uint64_t other = word ^ kBlanks; other != 0) {
            end -= std::size_t(std::countl_zero(other)) / (8 * sizeof(Char));
            return {data + begin, end - begin};
        }
        end -= kPerWord;
    }
    while (end > begin && IsPaddingBlank(data[end - 1]))
        --end;
    return {data + begin, end - begin};
}
inline QStringView WithoutBlanksWordWise(QStringView text)
{
    const std::u16string_view kept = WithoutBlanksWordWise(Units(text));
    return QStringView(kept.data(), qsizetype(kept.size()));
}

// The first count characters of text, all of it when it holds fewer: a pair is never cut in two.
inline QStringView Left(QStringView text, qsizetype count)
{
    if (text.size() <= count)
        return text;
    qsizetype units = 0;
    for (qsizetype characters = 0; characters < count && units < text.size(); ++characters)
        units += PairAt(text, units) ? 2 : 1;
    return text.first(units);
}

// Blanks appended to text until it holds width characters; a text as long or longer stays as it is.
inline void PadTo(QString& text, qsizetype width)
{
    const qsizetype characters = Count(text);
    if (characters < width)
        text.resize(text.size() + (width - characters), u' ');
}

// Appends the text with each character (a surrogate pair being one) in its own upper or lower
// case: the simple case mapping, one character for one, as SQL's UPPER and LOWER map. The full
// mapping of QString's casing would make "STRASSE" of "Straße" and "FI" of "ﬁ": another word,
// and a value that fits its column would no longer fit it.
inline void AppendCased(QStringView text, bool upper, QString& out)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text[i].unicode();
        if (PairAt(text, i)) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const char32_t cased = upper ? QChar::toUpper(character) : QChar::toLower(character);
        if (QChar::requiresSurrogates(cased)) {
            out += QChar(QChar::highSurrogate(cased));
            out += QChar(QChar::lowSurrogate(cased));
        } else {
            out += QChar(char16_t(cased));
        }
    }
}

// The text in upper (or lower) case, one character for one (AppendCased): the one case mapping
// of every value the program stores, compares or checks; plain ASCII, what flat files mostly
// hold, letter by letter (sys::ascii::Cased).
inline QString Cased(QStringView text, bool upper)
{
    if (!sys::ascii::IsAscii(text)) {
        QString mapped;
        mapped.reserve(text.size());
        AppendCased(text, upper, mapped);
        return mapped;
    }
    QString cased(text.size(), Qt::Uninitialized);
    sys::ascii::Cased(Units(text), reinterpret_cast<char16_t*>(cased.data()), upper);
    return cased;
}
inline QString Upper(QStringView text)
{
    return Cased(text, true);
}

}  // namespace sys::characters
