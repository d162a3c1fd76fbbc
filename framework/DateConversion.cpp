#include "framework/DateConversion.h"

#include "platform/system/LocalTime.h"
#include "platform/system/MonthFirstDate.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>

namespace framework::DateConversion {

namespace {

const std::array<const char*, 12> kMonthNames = {"january", "february", "march",     "april",   "may",      "june",
                                                  "july",    "august",   "september", "october", "november", "december"};

// 1-12 for an English month name or its three-letter (or "sept") abbreviation; 0 otherwise.
int monthOfName(const QString& word)
{
    const QString lower = word.toLower();
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromLatin1(kMonthNames[static_cast<std::size_t>(i)]);
        if (lower == name || lower == name.left(3) || (i == 8 && lower == QLatin1String("sept")))
            return i + 1;
    }
    return 0;
}

int currentYear()
{
    return sys::LocalTime::now().date().year();
}

QDate makeDate(std::optional<int> year, int month, int day)
{
    return year ? QDate(*year, month, day) : QDate();
}

// The numeric forms of the shared reader, and beyond them dates with English month names.
QDate parseDatePart(QStringView input)
{
    static const QRegularExpression monthFirst(
        QStringLiteral("^([a-z]+)\\.?(?:\\s*[-\\s]\\s*|\\s*)(\\d{1,2})(?:(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{1,4}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dayFirst(
        QStringLiteral("^(\\d{1,2})(?:\\s*-\\s*|\\s*)([a-z]+)\\.?(?:(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{1,4}))?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression monthYear(QStringLiteral("^([a-z]+)\\.?(?:\\s*,\\s*|\\s*-\\s*|\\s+)(\\d{4})$"),
                                              QRegularExpression::CaseInsensitiveOption);

    if (const QDate date = sys::MonthFirstDate::parseDate(input); date.isValid())
        return date;
    const QString text = input.toString();
    if (const auto m = monthYear.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        return month == 0 ? QDate() : makeDate(sys::MonthFirstDate::yearOf(m.captured(2)), month, 1);
    }
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(1));
        const std::optional<int> year = m.hasCaptured(3) ? sys::MonthFirstDate::yearOf(m.captured(3)) : currentYear();
        return month == 0 ? QDate() : makeDate(year, month, m.captured(2).toInt());
    }
    if (const auto m = dayFirst.match(text); m.hasMatch()) {
        const int month = monthOfName(m.captured(2));
        const std::optional<int> year = m.hasCaptured(3) ? sys::MonthFirstDate::yearOf(m.captured(3)) : currentYear();
        return month == 0 ? QDate() : makeDate(year, month, m.captured(1).toInt());
    }
    return {};
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

// The year, month and day a text names; year 0 (which no calendar date has) for none.
struct DayParts {
    int year = 0;
    int month = 0;
    int day = 0;

    bool IsValid() const { return QDate::isValid(year, month, day); }
    QDate Date() const { return IsValid() ? QDate(year, month, day) : QDate(); }
};

// A text of digits and date separators alone holds no time and no month name, so only the
// numeric forms can read it: "m/d/y", "y/m/d" (year of three or four digits) and "m/d". Read
// here without the general reader's expressions, as imported dates come one per field; the
// result is the one the general reader gives: the parts of the date, invalid for no date.
// Nothing for a text with any other character.
std::optional<DayParts> parseDigitsOnly(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (!isAsciiDigit(c) && !isDateSeparator(c))
            return std::nullopt;
    }
    std::array<QStringView, 3> parts;
    QChar separator;
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && isAsciiDigit(text[i]))
            continue;
        if (count == 3 || i == start)
            return DayParts();
        parts[static_cast<std::size_t>(count++)] = text.mid(start, i - start);
        if (i < text.size()) {
            // The same separator twice, as in "1/2/2003".
            if (count > 1 && text[i] != separator)
                return DayParts();
            separator = text[i];
        }
        start = i + 1;
    }
    // Read only once a part is known to hold one to four ASCII digits.
    const auto number = [](QStringView digits) {
        int value = 0;
        for (const QChar c : digits)
            value = value * 10 + (c.unicode() - u'0');
        return value;
    };
    if (count == 3) {
        if (parts[0].size() > 4 || parts[1].size() > 2 || parts[2].size() > 4)
            return DayParts();
        if (parts[0].size() >= 3) {
            if (parts[2].size() > 2)
                return DayParts();
            if (const auto year = sys::MonthFirstDate::yearOf(parts[0]))
                return DayParts{*year, number(parts[1]), number(parts[2])};
        } else if (const auto year = sys::MonthFirstDate::yearOf(parts[2])) {
            return DayParts{*year, number(parts[0]), number(parts[1])};
        }
    } else if (count == 2) {
        if (parts[0].size() > 2 || parts[1].size() > 2)
            return DayParts();
        return DayParts{currentYear(), number(parts[0]), number(parts[1])};
    }
    return DayParts();
}

}  // namespace

QDateTime parse(const QString& text)
{
    if (const std::optional<DayParts> day = parseDigitsOnly(text))
        return day->IsValid() ? QDateTime(day->Date(), QTime(0, 0), Qt::UTC) : QDateTime();
    return sys::MonthFirstDate::parse(text, parseDatePart);
}

bool isDate(const QString& text)
{
    // A date of digits alone, the usual field, is answered without making its time.
    if (const std::optional<DayParts> day = parseDigitsOnly(text))
        return day->IsValid();
    return sys::MonthFirstDate::parse(text, parseDatePart).isValid();
}

QString format(const QDate& date, bool longYear)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!longYear)
        year %= 100;
    // Written digit by digit: this runs for every date field of an import or export.
    char16_t text[10] = {};
    qsizetype size = 0;
    const auto put = [&](int number, int width) {
        for (int power = width == 4 ? 1000 : 10; power > 0; power /= 10)
            text[size++] = static_cast<char16_t>(u'0' + number / power % 10);
    };
    if (date.isValid() && year >= 0 && year <= 9999) {
        put(month, 2);
        text[size++] = u'/';
        put(day, 2);
        text[size++] = u'/';
        put(year, longYear ? 4 : 2);
        return QString(reinterpret_cast<const QChar*>(text), size);
    }
    return QStringLiteral("%1/%2/%3")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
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
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return {};
        return sys::MonthFirstDate::zeroDate().addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
    }
    default: return {};
    }
}

}  // namespace framework::DateConversion
