/*
 * Writes the ODBC-source operand: text between quotes, logicals as 1 or 0, and other types bare
 * after a number check.
 */
#include "dataaccess/odbcdatasource/clsIfxStr.h"

#include "dataaccess/common/KeyValueRules.h"
#include "dataaccess/common/SqlLiteral.h"

namespace dwexado {

using Type = adodb::DataTypeEnum;

QString clsIfxStr::className() const
{
    return QStringLiteral("clsIfxStr");
}

QString clsIfxStr::operand(const QString& value, adodb::DataTypeEnum type, bool inList) const
{
    // Under IN, a text value goes to inParentheses unquoted, so a ready list such as ('a','b')
    // passes as given.
    if (type == Type::Char)
        return inList ? inParentheses(value) : SqlLiteral::quoted(value);
    const bool logical = type == Type::Boolean;
    // Under IN, any other value is quoted in parentheses: 5 gives ('5'), and a true logical gives
    // ('1').
    if (inList)
        return inParentheses(SqlLiteral::quoted(logical ? SqlLiteral::logicalDigit(value) : value));
    return logical ? SqlLiteral::logicalDigit(value) : KeyValueRules::requireNumber(value);
}

}  // namespace dwexado
