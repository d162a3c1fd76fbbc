#pragma once

#include "platform/system/Variant.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace framework {

// Dates as the program reads and writes them: the shared month-first reader (sys::MonthFirstDate,
// two-digit years in 1930-2029) and, beyond its numeric forms, English month names. The
// machine's locale never changes what a text means.
namespace DateConversion {

// The date and time a text holds; an invalid QDateTime when it holds none. A time alone
// falls on the zero date, 12/30/1899. A date without a year falls in the current year.
QDateTime parse(const QString& text);
bool isDate(const QString& text);

// "mm/dd/yy" (or "mm/dd/yyyy" with longYear) of a date.
QString format(const QDate& date, bool longYear);

// The date a Variant holds as the platform converts one: a date as it is, a text read by
// parse, a number as days from the zero date. Invalid when it holds no date.
QDateTime fromVariant(const sys::Variant& value);

}  // namespace DateConversion

}  // namespace framework
