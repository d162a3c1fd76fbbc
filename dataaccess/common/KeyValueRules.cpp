/*
 * Holds the checks that keep a key value a single literal, and the one refusal error they raise.
 * The require functions hand back their argument by reference, unchanged, so a caller can put it
 * straight into SQL text after the check.
 */
#include "dataaccess/common/KeyValueRules.h"

#include "platform/system/NumericText.h"

#include <QStringList>

namespace dwexado {

QString KeyValueRules::refusedDescription()
{
    return QStringLiteral("The key value cannot be written as a literal of its data type.");
}

com::ComError KeyValueRules::refused()
{
    return com::ComError(com::errors::InvalidArgument, QString(), refusedDescription());
}

bool KeyValueRules::isNumberText(const QString& value)
{
    // The shared test ignores surrounding blanks; a literal may not carry any.
    return !value.isEmpty() && !value.front().isSpace() && !value.back().isSpace() &&
           sys::NumericText::isNumeric(value);
}

bool KeyValueRules::isNumberList(const QString& value)
{
    const QStringList items = value.split(QLatin1Char(','));
    for (const QString& item : items) {
        // Each item is trimmed before the strict test, so "1, 2 ,3" passes, while "", "1,,2" or
        // "1,2," fail on their empty item.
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
    // Case is folded first, so ".t." counts as true; anything else, empty included, is false.
    return value.toUpper() == QLatin1String(".T.");
}

}  // namespace dwexado
