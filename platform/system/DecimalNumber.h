#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

// A number as its text writes it, kept exactly: its significant digits and the power of ten of
// the last of them, never a binary approximation. The one reading of a number's text, by the one
// grammar (NumberGrammar: blanks around it, a sign, digits with one point, an exponent) and never
// the machine's locale. Rounding works on the digits, so 1.005 to two decimals is
// 1.01 (away from zero) whatever a double makes of it.
class DecimalNumber {
public:
    // How a digit of one half is rounded; TowardZero drops every digit past the decimals kept.
    enum class Rounding { HalfAwayFromZero, HalfToEven, TowardZero };

    DecimalNumber() = default;
    // The number a text writes; nothing for a text that is no number.
    static std::optional<DecimalNumber> Read(QStringView text);
    static std::optional<DecimalNumber> Read(std::string_view ascii);
    static DecimalNumber OfInteger(std::int64_t integer);
    // The shortest decimal that reads back as the double (51141683897722220, not the double's own
    // 51141683897722224); nothing for an infinity or a NaN.
    static std::optional<DecimalNumber> OfDouble(double number);
    // The double's own value, every digit of it (0.1000000000000000055511151231257827...); nothing
    // for an infinity or a NaN.
    static std::optional<DecimalNumber> OfDoubleExactly(double number);
    // digits * 10^-scale, the number of a plain decimal text.
    static DecimalNumber OfDigits(std::uint64_t digits, int scale, bool negative = false);

    bool IsZero() const { return m_digits.empty(); }
    bool IsNegative() const { return m_negative; }
    bool IsWhole() const { return m_exponent >= 0; }
    // The digits before the point (0 for a number below 1 in magnitude): a number below
    // 10^n has at most n of them.
    int WholeDigits() const;
    // The digits after the point that it needs (0 for a whole number).
    int Decimals() const { return m_exponent < 0 ? -m_exponent : 0; }
    int SignificantDigits() const { return int(m_digits.size()); }

    // The number rounded to so many decimals by the rule.
    DecimalNumber Rounded(int decimals, Rounding rounding) const;
    // The same number of the other sign.
    DecimalNumber Negated() const
    {
        DecimalNumber negated = *this;
        negated.m_negative = !m_negative && !IsZero();
        return negated;
    }
    // The whole number it is, when that fits 64 bits; nothing for a fraction or a larger one.
    std::optional<std::int64_t> ToInt64() const;
    // The double nearest to it: an infinity beyond the largest double, 0 below the smallest.
    double ToDouble() const;
    // Whether a stored double keeps it: the double nearest to it is this very number
    // (-9223372036854775808, 999999999999998592, 0.5), or its shortest text is (0.1).
    bool HeldByDouble() const;
    // The number written plainly, "-1234.5", "0.001", "0"; one whose last digit stands at a power
    // of ten beyond 60 either way is written with an exponent instead of its zeros: "1E61",
    // "-1.5E-70".
    QString Text() const;

    // Magnitudes compared (the sign left out): below, equal or above.
    int CompareMagnitude(const DecimalNumber& other) const;
    bool operator==(const DecimalNumber& other) const = default;

private:
    template <typename Char>
    static std::optional<DecimalNumber> ReadChars(std::basic_string_view<Char> text);
    void Normalize();

    std::string m_digits;  // significant digits, no zero first or last; empty for 0
    int m_exponent = 0;    // the power of ten of the last digit
    bool m_negative = false;
};

}  // namespace sys
