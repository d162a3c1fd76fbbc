/*
 * Parses and writes ISO date texts by hand. One template serves both UTF-16 and 8-bit characters.
 * Parse falls back to the month-first reader for any other text. Each parse checks every fixed
 * position and digit run, then leaves impossible values to QDate and QTime. Results are in UTC.
 */
#include "platform/adodb/values/IsoDateText.h"

#include "platform/system/MonthFirstDate.h"

namespace adodb {

namespace {
template <class Char>
bool Digits(const Char* p, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const auto c = p[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + int(c - '0');
    }
    return true;
}

template <class Char>
QDateTime IsoFrom(const Char* p, int n)
{
    // The time parts start at 0, so a bare date means midnight.
    int y, m, d, hh = 0, mm = 0, ss = 0;
    // The length test comes first, so no character at or past n is read.
    if (n < 10 || !Digits(p, 4, y) || p[4] != '-' || !Digits(p + 5, 2, m) || p[7] != '-' || !Digits(p + 8, 2, d))
        return {};
    if (n > 10) {
        // Anything longer than a date must be exactly 19 units long. Fractions or a zone make the
        // result invalid.
        if (n != 19 || (p[10] != ' ' && p[10] != 'T') || !Digits(p + 11, 2, hh) || p[13] != ':' ||
            !Digits(p + 14, 2, mm) || p[16] != ':' || !Digits(p + 17, 2, ss))
            return {};
    }
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    // A day 30 in February passes the shape checks but fails here.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}
}  // namespace

QDateTime IsoDateText::ParseIso(QStringView text)
{
    return IsoFrom(text.utf16(), int(text.size()));
}

QDateTime IsoDateText::ParseIso(const char* text, int length)
{
    return IsoFrom(text, length);
}

QDateTime IsoDateText::Parse(QStringView text)
{
    // Only Parse trims. ParseIso needs a length of exactly 10 or 19, so it refuses surrounding
    // blanks.
    const QStringView trimmed = text.trimmed();
    const QDateTime iso = ParseIso(trimmed);
    return iso.isValid() ? iso : sys::MonthFirstDate::parse(trimmed.toString());
}

QString IsoDateText::IsoDate(const QDateTime& value)
{
    return value.date().toString(Qt::ISODate);
}

QString IsoDateText::IsoDateTime(const QDateTime& value)
{
    // Seconds are always written and milliseconds dropped.
    return value.date().toString(Qt::ISODate) + u' ' + value.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace adodb
