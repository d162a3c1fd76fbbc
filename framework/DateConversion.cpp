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

}  // namespace

QDateTime parse(const QString& text)
{
    return sys::MonthFirstDate::parse(text, parseDatePart);
}

bool isDate(const QString& text)
{
    return parse(text).isValid();
}

QString format(const QDate& date, bool longYear)
{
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
        if (!std::isfinite(days) || std::fabs(days) > 3.0e6)
            return {};
        return sys::MonthFirstDate::zeroDate().addMSecs(static_cast<qint64>(std::llround(days * 86400000.0)));
    }
    default: return {};
    }
}

}  // namespace framework::DateConversion
