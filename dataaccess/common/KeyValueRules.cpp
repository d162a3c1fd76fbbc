#include "dataaccess/common/KeyValueRules.h"

#include <QStringList>

namespace dwexado {

namespace {
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a run of digits from pos; returns how many it read.
qsizetype digitRun(const QString& text, qsizetype& pos)
{
    const qsizetype start = pos;
    while (pos < text.size() && isAsciiDigit(text.at(pos)))
        ++pos;
    return pos - start;
}
}  // namespace

QString KeyValueRules::refusedDescription()
{
    return QStringLiteral("The key value cannot be written as a literal of its data type.");
}

com::ComError KeyValueRules::refused()
{
    return com::ComError(RefusedNumber, QString(), refusedDescription());
}

bool KeyValueRules::isNumberText(const QString& value)
{
    qsizetype pos = 0;
    const qsizetype size = value.size();
    if (pos < size && (value.at(pos) == QLatin1Char('+') || value.at(pos) == QLatin1Char('-')))
        ++pos;
    qsizetype digits = digitRun(value, pos);
    if (pos < size && value.at(pos) == QLatin1Char('.')) {
        ++pos;
        digits += digitRun(value, pos);
    }
    if (digits == 0)
        return false;
    if (pos < size && (value.at(pos) == QLatin1Char('e') || value.at(pos) == QLatin1Char('E'))) {
        ++pos;
        if (pos < size && (value.at(pos) == QLatin1Char('+') || value.at(pos) == QLatin1Char('-')))
            ++pos;
        if (digitRun(value, pos) == 0)
            return false;
    }
    return pos == size;
}

bool KeyValueRules::isNumberList(const QString& value)
{
    const QStringList items = value.split(QLatin1Char(','));
    for (const QString& item : items) {
        if (!isNumberText(item.trimmed()))
            return false;
    }
    return true;
}

const QString& KeyValueRules::requireNumber(const QString& value)
{
    if (!isNumberText(value))
        throw refused();
    return value;
}

const QString& KeyValueRules::requireNumberList(const QString& value)
{
    if (!isNumberList(value))
        throw refused();
    return value;
}

bool KeyValueRules::isTrue(const QString& value)
{
    return value.toUpper() == QLatin1String(".T.");
}

}  // namespace dwexado
