#pragma once

#include "platform/system/CivilCalendar.h"
#include "platform/system/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace framework {

// Dates as the program reads and writes them: the shared month-first reader (sys::MonthFirstDate,
// two-digit years in 1930-2029) and, beyond its numeric forms, English month names. The
// machine's locale never changes what a text means.
namespace DateConversion {

// The date and time a text holds; an invalid QDateTime when it holds none. A time alone
// falls on the zero date, 12/30/1899. A date without a year falls in the current year.
QDateTime parse(const QString& text);

// A text of ASCII digits and one date separator ("/", "." or "-", the same throughout), the way
// dates mostly come, as parse reads it: the year, month and day it names (year 0 for none), the
// separator and the number before the first separator. Nothing for a text with any other character.
struct DigitDate {
    int year = 0;
    int month = 0;
    int day = 0;
    QChar separator;
    int leading = 0;

    // Whether the parts name a day of the calendar.
    bool IsDate() const { return sys::calendar::IsDay(year, month, day); }
    QDate Date() const { return IsDate() ? QDate(year, month, day) : QDate(); }
};
std::optional<DigitDate> readDigits(QStringView text);
// The usual form of such a text, "mm/dd/yyyy" (its separator the same twice), read at once as
// readDigits reads it; nothing for any other text, which readDigits reads part by part. Of
// characters, or of the bytes of an ASCII text, whose first eight are read as one word.
template <typename Char>
std::optional<DigitDate> readUsualDigits(std::basic_string_view<Char> text)
{
    const Char* const at = text.data();
    if (text.size() != 10 || (at[2] != Char('/') && at[2] != Char('.') && at[2] != Char('-')) || at[5] != at[2])
        return std::nullopt;
    // The values of the eight digits, in their order.
    unsigned digits[8];
    if constexpr (sizeof(Char) == 1) {
        // "mm/dd/yy" and "yy" as words, each byte a digit's value where a digit stands: a byte
        // of 0 to 9 there has no bit above its low four, nor once 6 is added (which a separator's
        // value, below 0x20, never carries beyond its byte).
        static_assert(std::endian::native == std::endian::little, "a word's first byte must be its lowest");
        std::uint64_t head = 0;
        std::uint16_t tail = 0;
        std::memcpy(&head, at, sizeof head);
        std::memcpy(&tail, at + sizeof head, sizeof tail);
        head ^= 0x3030303030303030ull;
        tail ^= 0x3030u;
        constexpr std::uint64_t kDigitBytes = 0xFFFF00FFFF00FFFFull;
        if (((head | (head + 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull & kDigitBytes) != 0
            || ((tail | (tail + 0x0606u)) & 0xF0F0u) != 0)
            return std::nullopt;
        constexpr int kPlaces[6] = {0, 1, 3, 4, 6, 7};
        for (int i = 0; i < 6; ++i)
            digits[i] = unsigned(head >> (8 * kPlaces[i])) & 0xFFu;
        digits[6] = tail & 0xFFu;
        digits[7] = unsigned(tail >> 8);
    } else {
        constexpr int kPlaces[8] = {0, 1, 3, 4, 6, 7, 8, 9};
        for (int i = 0; i < 8; ++i) {
            digits[i] = unsigned(at[kPlaces[i]] - Char('0'));
            if (digits[i] > 9u)
                return std::nullopt;
        }
    }
    DigitDate read;
    read.separator = QChar(char16_t(at[2]));
    read.month = int(digits[0] * 10 + digits[1]);
    read.day = int(digits[2] * 10 + digits[3]);
    const int year = int(digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7]);
    read.year = year < 100 ? 0 : year;
    read.leading = read.month;
    return read;
}
// The day from 1970-01-01 that the bytes of an ASCII "mm/dd/yyyy" name, its separators both "/"
// and its year from 100 on: the day readUsualDigits and the calendar's DaysSince1970IfDay give of
// the same text, read at once, the two digits of each part joined in one multiplication of the
// word. Nothing for any other text, a text of that form that names no day included: the caller
// reads those by readUsualDigits.
inline std::optional<std::int64_t> usualSlashDay(std::string_view ascii)
{
    static_assert(std::endian::native == std::endian::little, "a word's first byte must be its lowest");
    const char* const at = ascii.data();
    if (ascii.size() != 10 || at[2] != '/' || at[5] != '/')
        return std::nullopt;
    std::uint64_t head = 0;
    std::uint16_t tail = 0;
    std::memcpy(&head, at, sizeof head);
    std::memcpy(&tail, at + sizeof head, sizeof tail);
    // Each digit's byte its value, as readUsualDigits tells them; the separators' bytes cleared.
    constexpr std::uint64_t kDigitBytes = 0xFFFF00FFFF00FFFFull;
    head = (head ^ 0x3030303030303030ull) & kDigitBytes;
    tail ^= 0x3030u;
    if (((head | (head + 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull) != 0
        || ((tail | (tail + 0x0606u)) & 0xF0F0u) != 0)
        return std::nullopt;
    // Each byte ten times itself and the next byte's value: no byte passes 99, so none carries.
    const std::uint64_t pairs = head * 10 + (head >> 8);
    const int month = int(pairs & 0xFFu);
    const int day = int((pairs >> 24) & 0xFFu);
    const int year = int((pairs >> 48) & 0xFFu) * 100 + int(tail & 0xFFu) * 10 + int(tail >> 8);
    if (year < 100)
        return std::nullopt;
    return sys::calendar::DaysSince1970IfDay(year, month, day);
}
// readDigits of the bytes of an ASCII text.
std::optional<DigitDate> readDigits(std::string_view ascii);
bool isDate(const QString& text);

// "mm/dd/yy" (or "mm/dd/yyyy" with longYear) of a date.
QString format(const QDate& date, bool longYear);

// The form a date takes in an exported flat file, named by its element's format word (blanks
// around the word aside): "MMDDYY" six digits, "MMDDYYYY" eight digits, "MM/DD/YYYY"
// "mm/dd/yyyy"; any other word "mm/dd/yy". Each reads back as the same date through the
// import's format of the same word (a six-digit year within 1930-2029).
enum class ExportForm { SixDigits, EightDigits, LongYear, ShortYear };
ExportForm exportFormOf(QStringView formatWord);
QString formatForExport(const QDate& date, ExportForm form);
// formatForExport of a day from year 1 to 9999, as its ASCII bytes written at out (room for
// ten): how many were written.
std::size_t writeForExport(const sys::calendar::CivilDate& date, ExportForm form, char* out);

// The date a Variant holds as the platform converts one: a date as it is, a text read by
// parse, a number as days from the zero date. Invalid when it holds no date.
QDateTime fromVariant(const sys::Variant& value);

}  // namespace DateConversion

}  // namespace framework
