#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

namespace sys::NumberGrammar {

// The one grammar of a number's text, which every reader of one scans by: an optional sign,
// ASCII digits with at most one decimal point among or after them (at least one digit), and an
// optional exponent ("e" or "E", an optional sign, digits). Never the machine's locale, and never
// the words "inf" or "nan" or a hexadecimal form. The same rule reads characters and the bytes of
// an ASCII text.

// The blanks of a number, around its text, and all a number field may hold to be empty: the
// space, the tab and the no-break space (U+00A0) of characters; the space and the tab of an ASCII
// text's bytes. No other white space is one: U+0085 (a Windows-1252 ellipsis read a byte a
// character), U+2028, U+1680 or U+3000 is a character of the field, as any other that is no digit.
template <typename Char>
constexpr bool IsNumberBlank(Char c)
{
    return c == Char(' ') || c == Char('\t') || (sizeof(Char) > 1 && c == Char(0xA0));
}

// The text without the blanks around it.
template <typename Char>
constexpr std::basic_string_view<Char> Trimmed(std::basic_string_view<Char> text)
{
    while (!text.empty() && IsNumberBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Whether the text holds nothing but blanks.
template <typename Char>
bool IsBlankText(std::basic_string_view<Char> text)
{
    return Trimmed(text).empty();
}

template <typename Char>
constexpr unsigned DigitOf(Char c)
{
    return unsigned(static_cast<std::make_unsigned_t<Char>>(c)) - unsigned('0');
}

// Where the parts of the number at the start of a text lie.
struct Scan {
    static constexpr std::size_t kNone = std::size_t(-1);
    std::size_t length = 0;        // of the number; 0 when the text begins with none
    std::size_t exponent = kNone;  // where its "e" stands; kNone without an exponent
};

// The longest number at the start of text. An "e" that no digit follows ends the number before
// it; withExponent false reads no exponent at all (FoxPro's VAL()).
template <typename Char>
constexpr Scan Leading(std::basic_string_view<Char> text, bool withExponent = true)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (i < n && (text[i] == Char('+') || text[i] == Char('-')))
        ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (DigitOf(text[i]) <= 9u)
            ++digits;
        else if (text[i] == Char('.') && !point)
            point = true;
        else
            break;
    }
    Scan scan;
    if (digits == 0)
        return scan;
    scan.length = i;
    if (withExponent && i < n && (text[i] == Char('e') || text[i] == Char('E'))) {
        std::size_t j = i + 1;
        if (j < n && (text[j] == Char('+') || text[j] == Char('-')))
            ++j;
        const std::size_t start = j;
        while (j < n && DigitOf(text[j]) <= 9u)
            ++j;
        if (j > start) {
            scan.exponent = i;
            scan.length = j;
        }
    }
    return scan;
}

// Whether the whole text, blanks around it aside, is one number.
template <typename Char>
bool IsNumber(std::basic_string_view<Char> text)
{
    const std::basic_string_view<Char> trimmed = Trimmed(text);
    return !trimmed.empty() && Leading(trimmed).length == trimmed.size();
}

}  // namespace sys::NumberGrammar
