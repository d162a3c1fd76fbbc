#pragma once

#include "platform/system/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace framework {

// Dates as the program reads and writes them: month first, "/" "-" or "." between the numbers
// (a four-digit first number reads year first), English month names, an optional time of day
// with AM/PM, and a two-digit year read in the window 1930-2029. Our own reader: the
// machine's locale never changes what a text means.
namespace DateText {

// The date and time a text holds; an invalid QDateTime when it holds none. A time alone
// falls on the zero date, 12/30/1899. A date without a year falls in the current year.
QDateTime parse(const QString& text);
bool isDate(const QString& text);

// A two-digit year read through the window: 0-29 in 2000-2029, 30-99 in 1930-1999.
int windowYear(int twoDigitYear);

// "mm/dd/yy" (or "mm/dd/yyyy" with longYear) of a date.
QString format(const QDate& date, bool longYear);

// The date a Variant holds as the platform converts one: a date as it is, a text read by
// parse, a number as days from the zero date. Invalid when it holds no date.
QDateTime fromVariant(const sys::Variant& value);

// The zero date, 12/30/1899 at midnight.
QDateTime zeroDate();

}  // namespace DateText

}  // namespace framework
