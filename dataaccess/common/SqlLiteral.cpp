/*
 * Writes key values as SQL literals. escaped doubles each single quote, and under MySQL also each
 * backslash, writing a NUL as \0. quoted wraps that result in single quotes, and the FoxPro
 * function form builds on quoted. The logical forms write only their fixed outputs, chosen by
 * KeyValueRules::isTrue.
 */
#include "dataaccess/common/SqlLiteral.h"

#include "dataaccess/common/KeyValueRules.h"

namespace dwexado {

QString SqlLiteral::escaped(const QString& value, Quoting quoting)
{
    QString text;
    text.reserve(value.size() + 2);
    for (const QChar c : value) {
        // MySQL reads a NUL as the end of the statement; its escape keeps the value whole.
        if (quoting == Quoting::MySql && c == QChar(u'\0')) {
            text.append(QLatin1String("\\0"));
            continue;
        }
        // Appending c here and again below doubles it: O'Brien becomes O''Brien, and under MySQL
        // a\b becomes a\\b.
        if (c == QLatin1Char('\'') || (quoting == Quoting::MySql && c == QLatin1Char('\\')))
            text.append(c);
        text.append(c);
    }
    return text;
}

QString SqlLiteral::quoted(const QString& value, Quoting quoting)
{
    return QLatin1Char('\'') + escaped(value, quoting) + QLatin1Char('\'');
}

QString SqlLiteral::hashDelimited(const QString& value)
{
    // Nothing doubles a '#' inside this delimiter, so such a value is refused instead of written.
    if (value.contains(QLatin1Char('#')))
        throw KeyValueRules::refused();
    return QLatin1Char('#') + value + QLatin1Char('#');
}

QString SqlLiteral::foxFunction(const QString& function, const QString& value)
{
    return function + QLatin1Char('(') + quoted(value) + QLatin1Char(')');
}

QString SqlLiteral::foxLogical(const QString& value)
{
    // Only one of two fixed texts reaches the SQL, so the value's own characters never appear in
    // the statement.
    return KeyValueRules::isTrue(value) ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

QString SqlLiteral::logicalDigit(const QString& value)
{
    return KeyValueRules::isTrue(value) ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace dwexado
