#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/system/Contract.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace adodb {

// What a number column does with a number, by its type: the one table of each number column's
// rounding, of what its store keeps (a 64-bit integer or a double) and so of the numbers it holds
// exactly, and of its range, asked by the import's reader and conversion, a field write, the
// store's own constraints and the export's text alike, so that what one takes the others take
// too. The rounding works on the number's decimal digits, never on a double:
// - N (numeric): to the column's decimals, a half away from zero, as FoxPro rounds a number it
//   stores; kept as a 64-bit integer without decimals, else as a double;
// - F (float): rounded as N, but always kept as a double (the store's type keeps reals);
// - Y (currency): to four decimals, a half to the even neighbour, as the platform's currency
//   conversion rounds; kept as a double;
// - I and the other whole-number types: to a whole number, a half to the even neighbour, as the
//   platform's integer conversion rounds; kept as an integer within the type's own bits (I is
//   32-bit);
// - B (double): not rounded; kept as a double.
// The range is what the column's type bounds (10 to the power of the whole digits for N and F, the
// 64-bit count of ten-thousandths for Y, the largest double for B) as far as what the store keeps
// holds it: its limits are the largest numbers within those bounds that the store holds exactly,
// so a limit a refusal names is a number the column stores (N(19,0) ends at 9223372036854775807,
// Y at 922337203685477.5). A number within the range is stored exactly or not at all: one its
// store does not hold exactly (9007199254740993 in a double column) is refused as inexact.
class NumberRange {
public:
    using Rounding = sys::DecimalNumber::Rounding;
    // What the store keeps of a number of the column.
    enum class Kept { Integer, Real };

    // A column of so many digits in all, its decimals among them: a server's decimal(p,s).
    static NumberRange OfDigits(int digits, int decimals);
    // A FoxPro N(w,d) or F(w,d): the width counts the decimal point, so N(7,2) holds 9999.99.
    // keepsReal: the store keeps every number of the column as a double (F).
    static NumberRange OfWidth(int width, int decimals, bool keepsReal = false);
    // A whole-number column of these bounds.
    static NumberRange OfWhole(std::int64_t lowest, std::int64_t highest);
    // A currency column.
    static NumberRange OfCurrency();
    // A double column, which does not round.
    static NumberRange OfDouble();
    // The rule of any number column by its type and, for a fixed-point one, how its provider
    // counts its precision and what its store keeps; a numeric column of no set precision is
    // bounded only by what its store keeps.
    static NumberRange Of(const ColumnInfo& column);

    // The digits before the point any number within the range may have: a plain number of no
    // more whole digits surely lies within it.
    int WholeDigits() const { return m_wholeDigits; }
    // The decimals it rounds to; -1 for a double column, which keeps every digit.
    int Decimals() const { return m_decimals; }
    Rounding RoundingRule() const { return m_rounding; }
    Kept KeptAs() const { return m_kept; }
    // The range's limits, each a number the store holds exactly.
    const sys::DecimalNumber& Lowest() const { return m_lowest; }
    const sys::DecimalNumber& Highest() const { return m_highest; }
    // Whether a double or an integer, bound as it stands, lies within the limits.
    bool HoldsReal(double real) const { return real >= m_lowestReal && real <= m_highestReal; }
    // The lowest and the highest double HoldsReal takes.
    double LowestReal() const { return m_lowestReal; }
    double HighestReal() const { return m_highestReal; }
    bool HoldsInteger(std::int64_t integer) const { return integer >= m_lowestInteger && integer <= m_highestInteger; }
    // The range as a message shows it: "-9999.99 to 9999.99".
    QString LimitText() const;

    // What the column makes of a number: the number as it is stored, or why it is not.
    struct Fit {
        enum class Kind { Integer, Real, Beyond, Inexact };
        Kind kind = Kind::Beyond;
        std::int64_t integer = 0;
        double real = 0;
        bool Stored() const { return kind == Kind::Integer || kind == Kind::Real; }
    };
    Fit Fitted(const sys::DecimalNumber& number) const;
    // Fitted of a plain decimal of at most 15 digits, the reader's number, without a text.
    // Inlined for a number of no more decimals than the column keeps, which needs no rounding:
    // its digits are held to the most the range allows at its scale, settled once a range.
    Fit Fitted(const sys::NumericText::PlainDecimal& number) const
    {
        TARNWELL_EXPECTS(number.scale >= 0 && number.scale < kPlainScales);
        if (number.scale > m_plainDecimalsKept) [[unlikely]]
            return FittedRounded(number);
        return FittedUnrounded(number);
    }
    // The message of a number Fitted refuses, naming the field, the number and the limit.
    QString Refusal(const QString& field, const QString& value, Fit::Kind kind) const
    {
        return Refusal(field, value, kind, LimitText());
    }
    // The same message with the range's LimitText given, for a caller that refuses many numbers
    // of one range and settles its text once.
    static QString Refusal(const QString& field, const QString& value, Fit::Kind kind, const QString& limitText);

    // The text of a stored number as it is stored, for a file that is to read back as it: every
    // digit of an integer; of a double the shortest text that reads back as it, plainly from
    // 0.00001 to below 10^15 and with an exponent beyond ("1.5E+20"). A number of at most 15
    // significant digits is written as the display text of a number writes it.
    static QString StoredText(std::int64_t integer);
    static QString StoredText(double real);
    // StoredText of a double written at the end of text, into the room its buffer has.
    static void AppendStoredText(double real, QString& text);
    // The most bytes StoredText of a finite double takes.
    static constexpr std::size_t MostStoredTextBytes = 32;
    // StoredText of a finite double as its ASCII bytes, written at out (room for
    // MostStoredTextBytes): where they end.
    static char* WriteStoredText(double real, char* out);

private:
    NumberRange(int decimals, Rounding rounding, Kept kept);
    // Sets the limits to the largest numbers within these bounds that the store holds.
    void Bound(const sys::DecimalNumber& lowest, const sys::DecimalNumber& highest);
    Fit Stored(const sys::DecimalNumber& rounded) const;
    // Fitted of a plain decimal of more decimals than the column keeps: rounded on its digits.
    Fit FittedRounded(const sys::NumericText::PlainDecimal& number) const;
    // Fitted of a plain decimal of no more decimals than the column keeps.
    Fit FittedUnrounded(const sys::NumericText::PlainDecimal& number) const
    {
        Fit fit;
        if (number.digits > m_plainMostDigits[std::size_t(number.scale)])
            return fit;
        if (m_kept == Kept::Integer) {
            fit.kind = Fit::Kind::Integer;
            fit.integer = std::int64_t(number.digits);
        } else {
            fit.kind = Fit::Kind::Real;
            fit.real = number.Value();
        }
        return fit;
    }

    int m_decimals = 0;  // -1: no rounding
    Rounding m_rounding = Rounding::HalfAwayFromZero;
    Kept m_kept = Kept::Real;
    sys::DecimalNumber m_lowest;
    sys::DecimalNumber m_highest;
    int m_wholeDigits = 0;
    // The limits as the doubles and the integers within them next to them, for a value bound.
    double m_lowestReal = 0;
    double m_highestReal = 0;
    std::int64_t m_lowestInteger = 0;
    std::int64_t m_highestInteger = 0;
    // For Fitted of a plain decimal: the most decimals it keeps unrounded (every decimal a plain
    // decimal may have in a column that does not round), and by each scale up to them the largest
    // digits within the range.
    static constexpr int kPlainScales = 16;  // a plain decimal's 15 digits may all be decimals
    int m_plainDecimalsKept = kPlainScales - 1;
    std::array<std::uint64_t, kPlainScales> m_plainMostDigits{};
};

}  // namespace adodb
