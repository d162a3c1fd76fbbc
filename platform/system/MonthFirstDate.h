#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

namespace sys {

// The program's one reader of month-first dates, locale-free: "m/d/y" with "/", "-" or "." (the
// same one twice), "yyyy-m-d" year first, "m/d" in the current year, and an optional time of day
// at the end. A two-digit year reads in the window 1930-2029 wherever a date is read.
namespace MonthFirstDate {

// A two-digit year read through the window: 0-29 in 2000-2029, 30-99 in 1930-1999.
int windowYear(int twoDigitYear);

// The year a text of one to four digits stands for: one or two digits through the window,
// three or four as written when 100 or later; nothing otherwise.
std::optional<int> yearOf(QStringView digits);

// The numeric date a text holds (blanks around it ignored); invalid for any other text, for a
// month above 12 and for a day the month lacks.
QDate parseDate(QStringView text);

// "h:mm" or "h:mm:ss" with an optional "AM"/"PM" (or "A"/"P", any case); invalid otherwise.
QTime parseTime(QStringView text);

// The date and time a text holds: a date, optionally followed by a time of day; a time alone
// falls on the zero date. readDate reads the date part: parseDate unless a caller accepts more
// forms. An invalid QDateTime when the text holds none.
using DateReader = QDate (*)(QStringView);
QDateTime parse(const QString& text, DateReader readDate = parseDate);

// The zero date, 12/30/1899 at midnight.
QDateTime zeroDate();

}  // namespace MonthFirstDate

}  // namespace sys
