#include "controls/Bellwick/DateBoxText.h"

#include "platform/system/MonthFirstDate.h"

#include <QRegularExpression>

namespace bellwick {

std::optional<QDate> DateBoxText::read(const QString& text)
{
    // The box also takes blanks around the separators and any mix of "/", "-" and ".".
    static const QRegularExpression separator(QStringLiteral(R"(\s*[/.\-]\s*)"));
    const QDate date = sys::MonthFirstDate::parseDate(QString(text).replace(separator, QStringLiteral("/")));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString DateBoxText::mmddyy(const QDate& date)
{
    return date.toString(QStringLiteral("MM/dd/yy"));
}

QString DateBoxText::toMmDdYy(const QString& text)
{
    const std::optional<QDate> date = read(text);
    return date ? mmddyy(*date) : text;
}

}  // namespace bellwick
