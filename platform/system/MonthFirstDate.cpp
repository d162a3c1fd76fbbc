/*
 * Reads month-first date and time texts without the locale. parse splits a trailing time of day
 * off the simplified text with parseTime, hands the rest to a DateReader (parseDate by default)
 * and joins the two as a UTC QDateTime. parseDate chooses year-first or month-first order by the
 * width of the first number and turns year digits through yearOf, which sends one or two digits
 * through windowYear. makeDate turns a missing year into an invalid date.
 */
#include "platform/system/MonthFirstDate.h"

#include "platform/system/CivilCalendar.h"
#include "platform/system/LocalTime.h"

#include <QRegularExpression>
#include <algorithm>

namespace sys::MonthFirstDate {

namespace {

QDate makeDate(std::optional<int> year, int month, int day)
{
    if (!year)
        return {};
    // QDate refuses a day the month lacks, so 2/29 exists only in leap years.
    return QDate(*year, month, day);
}

}  // namespace

int windowYear(int twoDigitYear)
{
    // The window's edge: 29 gives 2029, 30 gives 1930.
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

std::optional<int> yearOf(QStringView digits)
{
    // Plain ASCII digits, what dates are mostly written in, are read without the number parser.
    if (!digits.isEmpty() && digits.size() <= 4 &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int year = 0;
        for (const QChar c : digits)
            year = year * 10 + (c.unicode() - u'0');
        // For example "07" gives 2007, while "099" is below 100 and gives nothing.
        if (digits.size() <= 2)
            return windowYear(year);
        return year < 100 ? std::nullopt : std::optional<int>(year);
    }
    // Any other text is left to toInt and kept only at one to four characters beginning with a
    // digit, so a sign or an empty text gives nothing.
    bool ok = false;
    const int year = digits.toInt(&ok);
    if (!ok || digits.isEmpty() || digits.size() > 4 || !digits.front().isDigit())
        return std::nullopt;
    if (digits.size() <= 2)
        return windowYear(year);
    if (year < 100)
        return std::nullopt;
    return year;
}

QDate parseDate(QStringView input)
{
    static const QRegularExpression numeric(QStringLiteral("^(\\d{1,4})([/.-])(\\d{1,2})\\2(\\d{1,4})$"));
    static const QRegularExpression noYear(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})$"));
    const QStringView text = input.trimmed();
    if (const auto m = numeric.match(text); m.hasMatch()) {
        // A first number of three or four digits is the year, read year-month-day: "2024-3-15" is
        // March 15, 2024, while "2024-3-150" is refused.
        if (m.capturedLength(1) >= 3) {
            if (m.capturedLength(4) > 2)
                return {};
            return makeDate(yearOf(m.capturedView(1)), m.capturedView(3).toInt(), m.capturedView(4).toInt());
        }
        if (m.capturedLength(1) > 2)
            return {};
        // Month first: "3/15/24" gives month 3, day 15 and year 2024.
        return makeDate(yearOf(m.capturedView(4)), m.capturedView(1).toInt(), m.capturedView(3).toInt());
    }
    // The year comes from LocalTime, so a test clock fixes it, and "2/29" is invalid outside leap
    // years.
    if (const auto m = noYear.match(text); m.hasMatch())
        return makeDate(LocalTime::now().date().year(), m.capturedView(1).toInt(), m.capturedView(3).toInt());
    return {};
}

QTime parseTime(QStringView text)
{
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(am|pm|a|p)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto m = clock.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    int hour = m.capturedView(1).toInt();
    const int minute = m.capturedView(2).toInt();
    const int second = m.hasCaptured(3) ? m.capturedView(3).toInt() : 0;
    if (m.hasCaptured(4)) {
        // 12 AM becomes hour 0 and 12 PM stays 12: "12:05 am" gives 00:05, "1:30 p" gives 13:30.
        if (hour > 12)
            return {};
        const bool afternoon = m.capturedView(4).startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    return QTime(hour, minute, second);
}

QDateTime parse(const QString& text, DateReader readDate)
{
    const QString simplified = text.simplified();
    if (simplified.isEmpty())
        return {};
    // The time of day, when there is one, ends the text: "h:mm[:ss]" with an optional AM/PM.
    static const QRegularExpression timeTail(
        QStringLiteral("(?:^|\\s)(\\d{1,2}:\\d{1,2}(?::\\d{1,2})?(?:\\s*(?:am|pm|a|p))?)$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringView datePart = simplified;
    QTime time(0, 0);
    if (const auto m = timeTail.match(simplified); m.hasMatch()) {
        time = parseTime(m.capturedView(1));
        if (!time.isValid())
            return {};
        // The date is what stands before the match.
        datePart = QStringView(simplified).left(m.capturedStart(0)).trimmed();
    } else if (simplified.contains(QLatin1Char(':'))) {
        return {};
    }
    const QDate date = datePart.isEmpty() ? zeroDate().date() : readDate(datePart);
    if (!date.isValid())
        return {};
    // UTC keeps the written time from any zone shift.
    return QDateTime(date, time, Qt::UTC);
}

QDateTime zeroDate()
{
    return calendar::MidnightOf(calendar::kZeroDay);
}

}  // namespace sys::MonthFirstDate
