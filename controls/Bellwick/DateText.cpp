#include "controls/Bellwick/DateText.h"

#include "platform/system/DateText.h"

#include <QRegularExpression>

namespace bellwick {

std::optional<QDate> DateText::read(const QString& text)
{
    // The box also takes blanks around the separators and any mix of "/", "-" and ".".
    static const QRegularExpression separator(QStringLiteral(R"(\s*[/.\-]\s*)"));
    const QDate date = sys::DateText::parseDate(QString(text).replace(separator, QStringLiteral("/")));
    if (!date.isValid())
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
