/*
 * Reads and writes month-first dates for the whole program. parse collapses whitespace and splits
 * off a trailing clock time. It then tries the date forms in a fixed order: numeric with a year,
 * numeric without one, month and year, month before day, day before month. The first form that
 * matches decides the result, and the date and time are joined as UTC. Two-digit years go through
 * windowYear; a missing year becomes the current one. fromVariant sends strings to parse and
 * numbers to days counted from zeroDate.
 */
#include "DateText.h"

#include "platform/system/LocalTime.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>

namespace framework::DateText {

namespace {

// Names are stored in lower case, and monthOfName lower-cases the word before comparing.
const std::array<const char*, 12> kMonthNames = {"january", "february", "march",     "april",   "may",      "june",
                                                  "july",    "august",   "september", "october", "november", "december"};

// 1-12 for an English month name or its three-letter (or "sept") abbreviation; 0 otherwise.
int monthOfName(const QString& word)
{
    const QString lower = word.toLower();
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromLatin1(kMonthNames[static_cast<std::size_t>(i)]);
        // Index 8 is September, so "Sep", "sept" and "September" all give 9.
        if (lower == name || lower == name.left(3) || (i == 8 && lower == QLatin1String("sept")))
            return i + 1;
    }
    return 0;
}

// The year a text of one to four digits stands for.
std::optional<int> yearOf(const QString& digits)
{
    const int year = digits.toInt();
    // "5" gives 2005 and "75" gives 1975. "0075" has four digits but is below 100, so it is
    // rejected.
    if (digits.size() <= 2)
        return windowYear(year);
    if (year < 100 || year > 9999)
        return std::nullopt;
    return year;
}

int currentYear()
{
    return sys::LocalTime::now().date().year();
}

QDate makeDate(std::optional<int> year, int month, int day)
{
    if (!year)
        return {};
    // QDate refuses a day the month lacks, so 2/29 exists only in leap years.
    return QDate(*year, month, day);
}

QDate parseDatePart(const QString& text)
{
    // The backreference demands the same separator twice, so "1/2-2003" does not match.
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,4})$"));
    static const QRegularExpression numericNoYear(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})$"));
    static const QRegularExpression monthFirst(
        QStringLiteral("^([a-z]+)\\.?(?:\\s*[-\\s]\\s*|\\s*)(\\d{1,2})(?:(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{1,4}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})(?:\\s*-\\s*|\\s*)([a-z]+)\\.?(?:(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{1,4}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression monthYear(QStringLiteral("^([a-z]+)\\.?(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{4})$"),
                                              QRegularExpression::CaseInsensitiveOption);

    if (const auto m = numeric.match(text); m.hasMatch()) {
        // A three- or four-digit first part is a year: "2003-1-2" is January 2, 2003, and its day
        // may have at most two digits.
        if (m.capturedLength(1) >= 3) {
            if (m.capturedLength(4) > 2)
                return {};
            return makeDate(yearOf(m.captured(1)), m.captured(3).toInt(), m.captured(4).toInt());
        }
        if (m.capturedLength(1) > 2)
            return {};
        // Month first: "1/2/03" is January 2, 2003.
        return makeDate(yearOf(m.captured(4)), m.captured(1).toInt(), m.captured(3).toInt());
    }
    // "12/25" falls in the current year.
    if (const auto m = numericNoYear.match(text); m.hasMatch())
        return makeDate(currentYear(), m.captured(1).toInt(), m.captured(3).toInt());
    // Tried before monthFirst; the day is 1, so "March 2004" is 3/1/2004.
    if (const auto m = monthYear.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        return month == 0 ? QDate() : makeDate(yearOf(m.captured(2)), month, 1);
    }
    // "Jan 5, 99" is 1/5/1999. An unknown word such as "foo 5" gives month 0 and an invalid date.
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        const std::optional<int> year = m.hasCaptured(3) ? yearOf(m.captured(3)) : currentYear();
        return month == 0 ? QDate() : makeDate(year, month, m.captured(2).toInt());
    }
    // "5-Jan-2004" and "5 Jan" are read here.
    if (const auto m = dayFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        const std::optional<int> year = m.hasCaptured(3) ? yearOf(m.captured(3)) : currentYear();
        return month == 0 ? QDate() : makeDate(year, month, m.captured(1).toInt());
    }
    return {};
}

// The time of day of a text such as "2:05", "14:05:09" or "2:05:09 PM"; invalid when none.
QTime parseTimePart(const QString& text)
{
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(am|pm|a|p)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = clock.match(text);
    if (!m.hasMatch())
        return {};
    int hour = m.captured(1).toInt();
    const int minute = m.captured(2).toInt();
    const int second = m.hasCaptured(3) ? m.captured(3).toInt() : 0;
    if (m.hasCaptured(4)) {
        // With AM/PM, the hour % 12 step turns "12 AM" into 0, "12 PM" into 12 and "2 PM" into 14.
        if (hour > 12)
            return {};
        const bool afternoon = m.captured(4).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    // Out-of-range parts, such as minute 75, give an invalid QTime, which parse turns into no
    // result.
    return QTime(hour, minute, second);
}

}  // namespace

int windowYear(int twoDigitYear)
{
    // 29 gives 2029 and 30 gives 1930.
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
}

QDateTime parse(const QString& text)
{
    // Whitespace is collapsed to single spaces, so the expressions only ever see one space at a
    // time.
    const QString simplified = text.simplified();
    if (simplified.isEmpty())
        return {};
    // The time of day, when there is one, ends the text: "h:mm[:ss]" with an optional AM/PM.
    static const QRegularExpression timeTail(
        QStringLiteral("(?:^|\\s)(\\d{1,2}:\\d{1,2}(?::\\d{1,2})?(?:\\s*(?:am|pm|a|p))?)$"),
        QRegularExpression::CaseInsensitiveOption);
    QString datePart = simplified;
    QTime time(0, 0);
    // The time has to be the whole text or follow a space, so "1/2/2003 14:05" splits into a date
    // and a time.
    if (const auto m = timeTail.match(simplified); m.hasMatch()) {
        time = parseTimePart(m.captured(1));
        if (!time.isValid())
            return {};
        datePart = simplified.left(m.capturedStart(0)).trimmed();
    } else if (simplified.contains(QLatin1Char(':'))) {
        return {};
    }
    // A time alone, such as "14:05", falls on 12/30/1899.
    const QDate date = datePart.isEmpty() ? zeroDate().date() : parseDatePart(datePart);
    if (!date.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

bool isDate(const QString& text)
{
    return parse(text).isValid();
}

QString format(const QDate& date, bool longYear)
{
    // Without longYear, 2004 is written as 04.
    const int year = longYear ? date.year() : date.year() % 100;
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(year, longYear ? 4 : 2, 10, QLatin1Char('0'));
}

QDateTime fromVariant(const sys::Variant& value)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Date: return value.toDateTime();
    case sys::Variant::Kind::String: return parse(value.toString());
    case sys::Variant::Kind::Integer:
    case sys::Variant::Kind::Double: {
        const double days = value.toDouble();
        // More than three million days either way gives no date. 1.5 gives 12/31/1899 at 12:00.
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return {};
        return zeroDate().addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
    }
    default: return {};
    }
}

}  // namespace framework::DateText
