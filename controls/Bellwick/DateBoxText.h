#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace bellwick {

// Dates as the date box reads and writes them: month first, "/", "-" or "." between the parts,
// read by the program's one date reader (sys::MonthFirstDate).
class DateBoxText {
public:
    // The date a text stands for: "m/d/yy", "m/d/yyyy", "m/d" (this year) or "yyyy-m-d".
    // Two-digit years 00-29 are 2000-2029, 30-99 are 1930-1999. Nothing for any other text,
    // for a month above 12 and for a day the month lacks.
    static std::optional<QDate> read(const QString& text);
    // The date as "mm/dd/yy".
    static QString mmddyy(const QDate& date);
    // A text that reads as a date written as "mm/dd/yy"; any other text as it is.
    static QString toMmDdYy(const QString& text);
};

}  // namespace bellwick
