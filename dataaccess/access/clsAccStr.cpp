/*
 * Turns one key value into an Access operand, chosen by its type: bare, as a 1 or 0 digit, between
 * "#" signs, or quoted, and wrapped in parentheses when the value goes under IN.
 */
#include "dataaccess/access/clsAccStr.h"

#include "dataaccess/common/SqlLiteral.h"

namespace dwexado {

using Type = adodb::DataTypeEnum;

QString clsAccStr::className() const
{
    return QStringLiteral("clsAccStr");
}

QString clsAccStr::operand(const QString& value, adodb::DataTypeEnum type, bool inList) const
{
    switch (type) {
    case Type::Integer:
    // bareNumber is passed inList itself, so it does its own wrapping.
    case Type::Numeric: return bareNumber(value, inList);
    case Type::Boolean:
        return inList ? inParentheses(SqlLiteral::logicalDigit(value)) : SqlLiteral::logicalDigit(value);
    case Type::Date:
    case Type::DBDate:
        // Under IN a value that opens with "#" is the caller's ready list of dates.
        if (inList && value.startsWith(QLatin1Char('#')))
            return inParentheses(value);
        return inList ? inParentheses(SqlLiteral::hashDelimited(value)) : SqlLiteral::hashDelimited(value);
    // Every type not listed above, Char included, is quoted.
    default: return inList ? inListQuoted(value) : SqlLiteral::quoted(value);
    }
}

}  // namespace dwexado
