#pragma once

#include <iterator>
#include <utility>
#include <vector>

namespace testsupport {

// Number columns of each type, by name and FoxPro type, and numbers written into them: each is
// stored as exact decimal arithmetic rounds it to its column (the values are written out here,
// never computed with doubles), or refused with the field, the value and the limit, a limit the
// column stores. The import and a field write both meet this table.
inline constexpr std::pair<const char*, const char*> kExactNumberColumns[] = {
    {"N82", "N(8,2)"},   {"N170", "N(17,0)"}, {"N190", "N(19,0)"}, {"N171", "N(17,1)"},
    {"N195", "N(19,5)"}, {"I4", "I"},         {"Y8", "Y"},         {"B8", "B"},
    {"N200", "N(20,0)"}, {"F180", "F(18,0)"},
};

struct NumberCase {
    int column;  // in kExactNumberColumns
    const char* text;
    const char* stored;   // the number stored, or null when it is refused
    const char* refusal;  // the end of the refusal after "<field> [<text>] field value "
};

inline constexpr const char* kInexactNumber =
    "cannot be stored exactly: its column keeps a double, which holds 15 to 17 significant digits, and no double is "
    "this number.";

inline constexpr const char* kBeyond64Bits =
    "is outside the range of its column, -9223372036854775808 to 9223372036854775807.";
inline constexpr const char* kBeyondCurrency = "is outside the range of its column, -922337203685477.5 to 922337203685477.5.";
inline constexpr const char* kBeyondDouble =
    "is outside the range of its column, -1.7976931348623157E308 to 1.7976931348623157E308.";

inline std::vector<NumberCase> ExactNumberCases()
{
    return {
        {0, "293.465", "293.47", nullptr},
        {0, "1.005", "1.01", nullptr},
        {0, "-0.285", "-0.29", nullptr},
        {0, "99999.995", nullptr, "is outside the range of its column, -99999.99 to 99999.99."},
        {1, "9007199254740993", "9007199254740993", nullptr},
        {1, "99999999999999999", "99999999999999999", nullptr},
        {2, "1234567890123456789", "1234567890123456789", nullptr},
        {2, "9999999999999999999", nullptr, kBeyond64Bits},
        {2, "-9223372036854775808", "-9223372036854775808", nullptr},
        {2, "9223372036854775807", "9223372036854775807", nullptr},
        {3, "999999999999999.9", "999999999999999.9", nullptr},
        // The largest N(19,5) holds by its width is more than its double keeps.
        {4, "9999999999999.99999", nullptr,
         "is outside the range of its column, -9999999999999.998 to 9999999999999.998."},
        {4, "9999999999999.998", "9999999999999.998", nullptr},
        {4, "9999999999999.997", nullptr, kInexactNumber},
        {4, "12345.678905", "12345.67891", nullptr},
        {5, "40000", "40000", nullptr},
        {5, "2147483647", "2147483647", nullptr},
        {5, "2.5", "2", nullptr},
        {5, "3.5", "4", nullptr},
        {5, "-2147483648.5", "-2147483648", nullptr},
        {5, "2147483648", nullptr, "is outside the range of its column, -2147483648 to 2147483647."},
        // A currency is kept as a double: its range is what a double of four decimals holds.
        {6, "922337203685477.5808", nullptr, kBeyondCurrency},
        {6, "922337203685477.5807", nullptr, kBeyondCurrency},
        {6, "-922337203685477.5808", nullptr, kBeyondCurrency},
        {6, "-922337203685477.5", "-922337203685477.5", nullptr},
        {6, "922337203685477.1234", nullptr, kInexactNumber},
        {6, "123456789012.3456", "123456789012.3456", nullptr},
        {6, "0.00015", "0.0002", nullptr},
        {6, "0.03125", "0.0312", nullptr},
        {6, "-12.34565", "-12.3456", nullptr},
        {7, "0.1", "0.1", nullptr},
        {7, "9007199254740993", nullptr, kInexactNumber},
        {7, "51141683897722220", "51141683897722220", nullptr},  // a double's own shortest text
        // A double's own value, every digit of it, is stored as that double.
        {7, "-9223372036854775808", "-9223372036854776000", nullptr},
        {7, "999999999999998592", "999999999999998600", nullptr},
        {7, "999999999999998593", nullptr, kInexactNumber},
        {7, "0.23837975086644292", "0.23837975086644292", nullptr},
        {7, "1e400", nullptr, kBeyondDouble},
        {7, "-1.8e308", nullptr, kBeyondDouble},
        {7, "1.7976931348623157e308", "1.7976931348623157E308", nullptr},
        // A whole number beyond 64 bits: no column keeps it as an integer.
        {8, "9223372036854775808", nullptr, kBeyond64Bits},
        {8, "1e19", nullptr, kBeyond64Bits},
        {8, "-9223372036854775808", "-9223372036854775808", nullptr},
        // F is kept as a double, a whole number too.
        {9, "9007199254740993", nullptr, kInexactNumber},
        {9, "9007199254740992", "9007199254740992", nullptr},
        {9, "999999999999999872", "999999999999999900", nullptr},
        {9, "999999999999999999", nullptr,
         "is outside the range of its column, -999999999999999900 to 999999999999999900."},
        {9, "-999999999999999900", "-999999999999999900", nullptr},
    };
}

}  // namespace testsupport
