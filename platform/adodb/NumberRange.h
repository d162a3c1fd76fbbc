#pragma once

#include "platform/adodb/ColumnInfo.h"

#include <QString>
#include <cmath>

namespace adodb {

// The numbers a fixed-point column holds: rounded to its decimals, and below 10 to the power of
// its whole digits in magnitude. The one rule for such a column, met by a field write and by the
// store's own constraint alike, so that what a write takes the store takes too.
class NumberRange {
public:
    // A column of so many digits in all, its decimals among them: a server's decimal(p,s).
    static NumberRange OfDigits(int digits, int decimals);
    // A FoxPro N(w,d) or F(w,d): the width counts the decimal point, so N(7,2) holds 9999.99.
    static NumberRange OfWidth(int width, int decimals);
    // The range of a number column whose values a write rounds to its scale (numeric, decimal,
    // currency), by how its provider counts its precision; no whole digits are set for a column
    // of no set precision, which holds any number.
    static NumberRange Of(const ColumnInfo& column);

    int WholeDigits() const { return m_wholeDigits; }
    int Decimals() const { return m_decimals; }
    bool IsBounded() const { return m_wholeDigits >= 0; }
    // The number as the column keeps it: rounded to its decimals, half away from zero.
    double Rounded(double number) const
    {
        return m_decimals == 0 ? std::round(number) : std::round(number * m_scale) / m_scale;
    }
    // Whether the column holds the number as Rounded gives it.
    bool Holds(double rounded) const { return m_wholeDigits < 0 || std::fabs(rounded) < m_bound; }
    // The largest number the column holds, as written: "9999.99" for N(7,2).
    QString LargestText() const;

private:
    NumberRange(int wholeDigits, int decimals);

    int m_wholeDigits = -1;  // -1: no bound
    int m_decimals = 0;
    double m_scale = 1;  // 10 to the power of the decimals
    double m_bound = 1;  // 10 to the power of the whole digits, where they are set
};

}  // namespace adodb
