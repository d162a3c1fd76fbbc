#include "controls/Bellwick/DateText.h"

#include "platform/system/LocalTime.h"

#include <QRegularExpression>

namespace bellwick {

namespace {

int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

}  // namespace

std::optional<QDate> DateText::read(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,4})\s*[/.\-]\s*(\d{1,2})\s*(?:[/.\-]\s*(\d{1,4}))?\s*$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString first = match.captured(1);
    const QString second = match.captured(2);
    const QString third = match.captured(3);
    QDate date;
    if (first.size() > 2) {
        if (third.isEmpty() || third.size() > 2)
            return std::nullopt;
        date = QDate(first.toInt(), second.toInt(), third.toInt());
    } else {
        const int year = third.isEmpty() ? sys::LocalTime::now().date().year() : fullYear(third);
        date = QDate(year, first.toInt(), second.toInt());
    }
    if (!date.isValid() || date.year() < 100)
        return std::nullopt;
    return date;
}

QString DateText::mmddyy(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

QString DateText::toMmDdYy(const QString& text)
{
    const std::optional<QDate> date = read(text);
    return date ? mmddyy(*date) : text;
}

}  // namespace bellwick
