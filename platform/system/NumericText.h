#pragma once

#include <QString>
#include <QStringView>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

namespace sys {

// The one test of whether a text is a number, used wherever the program asks, and the doubles of
// such texts: the text is read by the one grammar of a number (NumberGrammar: surrounding blanks
// ignored, an optional sign, ASCII digits with at most one decimal point, an optional exponent),
// never by the machine's locale, and never the words "inf" or "nan" or a hexadecimal form.
namespace NumericText {

bool isNumeric(QStringView text);

// The value of the number a text begins with: leading blanks skipped, reading stops at the
// first character that cannot continue the number; no number gives 0.
double leadingNumber(QStringView text);

// The value of a text that isNumeric accepts (0 for any other text).
double value(QStringView text);

// A plain decimal as its text writes it: digits / 10^scale, exactly.
struct PlainDecimal {
    std::uint64_t digits = 0;
    int scale = 0;  // the digits after the point

    // The double nearest to it: of at most 15 digits, an exact integer over an exact power of ten,
    // one division gives it.
    double Value() const
    {
        static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        return double(digits) / powers[scale];
    }
};

// Whether text is digits with at most one point among or after them, and a digit: the usual
// number, without a sign or blanks. Of one of at most 15 digits, number is its digits and scale
// (PlainDecimal); of a longer one it is left empty. The same rule reads characters and the bytes
// of an ASCII text.
bool readPlainDecimalWord(std::string_view ascii, std::optional<PlainDecimal>& number);

template <typename Char>
bool readPlainDecimal(std::basic_string_view<Char> text, std::optional<PlainDecimal>& number)
{
    // Most numbers of a file are of four to eight bytes: read as one word.
    if constexpr (sizeof(Char) == 1) {
        if (text.size() - 4 <= 4)
            return readPlainDecimalWord(text, number);
    }
    constexpr std::size_t maxDigits = 15;
    constexpr std::size_t noPoint = std::size_t(-1);
    // The digits of a longer number wrap, and are then never looked at.
    std::uint64_t digits = 0;
    std::size_t pointAt = noPoint;
    // The digits up to the point, then those after it.
    const auto readDigits = [&](std::size_t i) {
        for (; i < text.size(); ++i) {
            const unsigned digit = unsigned(static_cast<std::make_unsigned_t<Char>>(text[i])) - '0';
            if (digit > 9u)
                break;
            digits = digits * 10 + digit;
        }
        return i;
    };
    if (const std::size_t at = readDigits(0); at < text.size()) {
        if (text[at] != Char('.') || readDigits(at + 1) < text.size())
            return false;
        pointAt = at;
    }
    const std::size_t count = text.size() - (pointAt == noPoint ? 0 : 1);
    if (count == 0)
        return false;
    if (count <= maxDigits)
        number = PlainDecimal{digits, pointAt == noPoint ? 0 : int(text.size() - 1 - pointAt)};
    else
        number.reset();
    return true;
}

// readPlainDecimal of four to eight bytes, read as one word without a branch a byte: the same
// answer. The bytes stand at the top of the word, the first of them lowest, below them lanes of
// 0; each lane's byte less '0' is its digit's value when it is one.
inline bool readPlainDecimalWord(std::string_view ascii, std::optional<PlainDecimal>& number)
{
    static_assert(std::endian::native == std::endian::little, "a word's first byte must be its lowest");
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kLows = 0x7F7F7F7F7F7F7F7Full;
    const std::size_t size = ascii.size();
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::memcpy(&first, ascii.data(), sizeof first);
    std::memcpy(&last, ascii.data() + size - sizeof last, sizeof last);
    const unsigned empty = 8 * unsigned(8 - size);  // the bits of the lanes below the bytes
    const std::uint64_t lanes = ~std::uint64_t(0) << empty;
    const std::uint64_t values = ((std::uint64_t(first) << empty) | (std::uint64_t(last) << 32)) ^ (lanes & '0' * kOnes);
    // A lane that is no digit has a bit of its high half set, itself or with 6 added: a carry
    // out of a lane comes only from one that is no digit and no point, which refuses the text.
    const std::uint64_t high = (values | (values + 6 * kOnes)) & 0xF0 * kOnes;
    const std::uint64_t others = (high | high << 1 | high << 2 | high << 3) & 0x80 * kOnes;
    // The lanes of a point ('.' less '0'), told exactly.
    const std::uint64_t fromPoint = values ^ (lanes & 0x1E * kOnes);
    const std::uint64_t points = ~(((fromPoint & kLows) + kLows) | fromPoint | kLows) & lanes;
    if (others != points || (points & (points - 1)) != 0)
        return false;
    std::uint64_t digits = values;
    int scale = 0;
    if (points != 0) {
        // The digits before the point move up into its lane.
        const int pointLane = std::countr_zero(points) / 8;
        const std::uint64_t below = (std::uint64_t(1) << (8 * pointLane)) - 1;
        digits = (values & ~below & ~(std::uint64_t(0xFF) << (8 * pointLane))) | (values & below) << 8;
        scale = 7 - pointLane;
    }
    // Each lane ten times itself and the next one's digit, then each pair a hundred times itself
    // and the next pair, then each four: no lane carries into the next.
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFull;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFull;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFull;
    number = PlainDecimal{digits, scale};
    return true;
}

inline bool readPlainDecimal(QStringView text, std::optional<PlainDecimal>& number)
{
    return readPlainDecimal(std::u16string_view(text.utf16(), std::size_t(text.size())), number);
}

// readPlainDecimal giving the double nearest to the number (PlainDecimal::Value).
template <typename Text>
bool readPlainDecimal(Text text, std::optional<double>& number)
{
    std::optional<PlainDecimal> plain;
    const bool read = readPlainDecimal(text, plain);
    number = plain ? std::optional<double>(plain->Value()) : std::nullopt;
    return read;
}

// The value of a text that isNumeric accepts and a double can hold; nothing for any other text,
// nor for a number beyond the largest double ("1" and 310 zeros, "1e400"). A number below the
// smallest double gives 0.
std::optional<double> read(QStringView text);

}  // namespace NumericText

}  // namespace sys
