#pragma once

#include "platform/adodb/ColumnInfo.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumericText.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <optional>

namespace adodb {

// What a number column does with a number, by its type: the one rule of rounding and the one
// range of each number column, met by the import's reader and conversion, a field write and the
// store's own constraints alike, so that what one takes the others take too. The rounding works
// on the number's decimal digits, never on a double:
// - N and F (numeric, decimal): to the column's decimals, a half away from zero, as FoxPro
//   rounds a number it stores; below 10 to the power of the whole digits in magnitude;
// - Y (currency): to four decimals, a half to the even neighbour, as the platform's currency
//   conversion rounds; within the 64-bit count of ten-thousandths;
// - I and the other whole-number types: to a whole number, a half to the even neighbour, as the
//   platform's integer conversion rounds; within the type's own bits (I is 32-bit);
// - B (double): not rounded and not bounded.
// A number is then stored exactly or not at all: a whole number of a column of no decimals as a
// 64-bit integer, any other as the double that reads back as it; one neither holds is refused.
class NumberRange {
public:
    using Rounding = sys::DecimalNumber::Rounding;

    // A column of so many digits in all, its decimals among them: a server's decimal(p,s).
    static NumberRange OfDigits(int digits, int decimals);
    // A FoxPro N(w,d) or F(w,d): the width counts the decimal point, so N(7,2) holds 9999.99.
    static NumberRange OfWidth(int width, int decimals);
    // A whole-number column of these bounds.
    static NumberRange OfWhole(std::int64_t lowest, std::int64_t highest);
    // A currency column.
    static NumberRange OfCurrency();
    // A double column, which neither rounds nor bounds.
    static NumberRange OfDouble();
    // The rule of any number column by its type and, for a fixed-point one, how its provider
    // counts its precision; no whole digits are set for a numeric column of no set precision,
    // which holds any number.
    static NumberRange Of(const ColumnInfo& column);

    // The digits before the point any number below the range's bounds may have: for a
    // fixed-point column its very bound, for a whole-number or currency column fewer than the
    // bounds allow. -1: no bound.
    int WholeDigits() const { return m_wholeDigits; }
    // The decimals it rounds to; -1 for a double column, which keeps every digit.
    int Decimals() const { return m_decimals; }
    Rounding RoundingRule() const { return m_rounding; }
    // The bounds of a whole-number or currency column, in units of its last decimal.
    std::optional<std::int64_t> LowestUnits() const { return m_lowestUnits; }
    std::optional<std::int64_t> HighestUnits() const { return m_highestUnits; }
    bool IsBounded() const { return m_wholeDigits >= 0; }
    // Whether a double, bound as it stands, lies below 10 to the power of WholeDigits.
    bool Holds(double rounded) const { return m_wholeDigits < 0 || std::fabs(rounded) < m_bound; }
    // The largest number the column holds, as written: "9999.99" for N(7,2).
    QString LargestText() const;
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
    Fit Fitted(const sys::NumericText::PlainDecimal& number) const;
    // The message of a number Fitted refuses, naming the field, the number and the limit.
    QString Refusal(const QString& field, const QString& value, Fit::Kind kind) const;

private:
    NumberRange(int wholeDigits, int decimals, Rounding rounding);
    Fit Stored(const sys::DecimalNumber& rounded) const;

    int m_wholeDigits = -1;  // -1: no bound
    int m_decimals = 0;      // -1: no rounding
    Rounding m_rounding = Rounding::HalfAwayFromZero;
    double m_bound = 1;  // 10 to the power of the whole digits, where they are set
    // Bounds of their own, in units of the last decimal (whole-number and currency columns).
    std::optional<std::int64_t> m_lowestUnits;
    std::optional<std::int64_t> m_highestUnits;
};

}  // namespace adodb
