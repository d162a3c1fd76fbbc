#pragma once

#include "platform/system/CivilCalendar.h"
#include "platform/system/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <algorithm>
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
// characters, or of the bytes of an ASCII text.
template <typename Char>
std::optional<DigitDate> readUsualDigits(std::basic_string_view<Char> text)
{
    const Char* const at = text.data();
    const auto digit = [&](std::size_t i) { return unsigned(at[i] - Char('0')); };
    if (text.size() != 10 || (at[2] != Char('/') && at[2] != Char('.') && at[2] != Char('-')) || at[5] != at[2]
        || std::max({digit(0), digit(1), digit(3), digit(4), digit(6), digit(7), digit(8), digit(9)}) > 9u)
        return std::nullopt;
    DigitDate read;
    read.separator = QChar(char16_t(at[2]));
    read.month = int(digit(0) * 10 + digit(1));
    read.day = int(digit(3) * 10 + digit(4));
    const int year = int(digit(6) * 1000 + digit(7) * 100 + digit(8) * 10 + digit(9));
    read.year = year < 100 ? 0 : year;
    read.leading = read.month;
    return read;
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

// The date a Variant holds as the platform converts one: a date as it is, a text read by
// parse, a number as days from the zero date. Invalid when it holds no date.
QDateTime fromVariant(const sys::Variant& value);

}  // namespace DateConversion

}  // namespace framework
