/*
 * Turns text into UTC date-times and date-times back into ISO text: ParseIso takes only the fixed
 * ISO date or date-and-time forms, ParseAmerican a month/day/year date with an optional 24-hour or
 * AM/PM time, and Parse tries the ISO form first on trimmed text, then the American one. An
 * invalid QDateTime tells that neither form reads.
 */
#include "platform/adodb/DateText.h"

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
    int y, m, d, hh = 0, mm = 0, ss = 0;
    // The length is checked before any fixed position is read, so a short text is never read past
    // its end; only 10 or 19 characters pass, refusing fractions of a second or a zone.
    if (n < 10 || !Digits(p, 4, y) || p[4] != '-' || !Digits(p + 5, 2, m) || p[7] != '-' || !Digits(p + 8, 2, d))
        return {};
    if (n > 10) {
        if (n != 19 || (p[10] != ' ' && p[10] != 'T') || !Digits(p + 11, 2, hh) || p[13] != ':' ||
            !Digits(p + 14, 2, mm) || p[16] != ':' || !Digits(p + 17, 2, ss))
            return {};
    }
    const QDate date(y, m, d);
    const QTime time(hh, mm, ss);
    // QDate and QTime refuse what the digits allow but the calendar does not, such as a 30th of
    // February.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}
}  // namespace

QDateTime DateText::ParseIso(QStringView text)
{
    return IsoFrom(text.utf16(), int(text.size()));
}

QDateTime DateText::ParseIso(const char* text, int length)
{
    return IsoFrom(text, length);
}

QDateTime DateText::ParseAmerican(QStringView input)
{
    const QString text = input.trimmed().toString().toUpper();
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3)
        return {};
    const QStringList dateParts = parts[0].split(u'/');
    if (dateParts.size() != 3)
        return {};
    bool okM, okD, okY;
    const int m = dateParts[0].toInt(&okM);
    const int d = dateParts[1].toInt(&okD);
    int y = dateParts[2].toInt(&okY);
    if (!okM || !okD || !okY || dateParts[2].size() > 4)
        return {};
    // A year of one or two digits gets a century: 49 becomes 2049 and 50 becomes 1950; three or
    // four digits stand as written.
    if (dateParts[2].size() <= 2)
        y += y < 50 ? 2000 : 1900;
    const QDate date(y, m, d);
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (parts.size() >= 2) {
        const QStringList t = parts[1].split(u':');
        if (t.size() < 2 || t.size() > 3)
            return {};
        bool okH, okMin, okS = true;
        int h = t[0].toInt(&okH);
        const int mi = t[1].toInt(&okMin);
        const int s = t.size() == 3 ? t[2].toInt(&okS) : 0;
        if (!okH || !okMin || !okS)
            return {};
        if (parts.size() == 3) {
            if (h < 1 || h > 12 || (parts[2] != "AM" && parts[2] != "PM"))
                return {};
            // 12 AM becomes hour 0, 12 PM stays 12 and 1 PM becomes 13; the upper-casing above
            // lets am and pm match.
            h = (h % 12) + (parts[2] == "PM" ? 12 : 0);
        }
        time = QTime(h, mi, s);
        if (!time.isValid())
            return {};
    }
    return QDateTime(date, time, Qt::UTC);
}

QDateTime DateText::Parse(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    const QDateTime iso = ParseIso(trimmed);
    return iso.isValid() ? iso : ParseAmerican(trimmed);
}

QString DateText::IsoDate(const QDateTime& value)
{
    return value.date().toString(Qt::ISODate);
}

QString DateText::IsoDateTime(const QDateTime& value)
{
    // Seconds are the finest part written, as in the 19-character form ParseIso reads back.
    return value.date().toString(Qt::ISODate) + u' ' + value.time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace adodb
