#pragma once

#include "platform/system/CivilCalendar.h"
#include "platform/system/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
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
