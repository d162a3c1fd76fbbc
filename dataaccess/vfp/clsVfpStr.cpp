#include "dataaccess/vfp/clsVfpStr.h"

#include "dataaccess/common/KeyValueRules.h"
#include "dataaccess/common/SqlLiteral.h"

namespace dwexado {

using Type = adodb::DataTypeEnum;

QString clsVfpStr::className() const
{
    return QStringLiteral("clsVfpStr");
}

bool clsVfpStr::writesThroughVal(adodb::DataTypeEnum type) const
{
    return type == Type::Integer || type == Type::Currency || type == Type::Numeric;
}

QString clsVfpStr::operand(const QString& value, adodb::DataTypeEnum type, bool inList) const
{
    // Under IN a text value is the caller's ready list of literals.
    if (type == Type::Char)
        return inList ? inParentheses(value) : SqlLiteral::quoted(value);
    QString form;
    if (type == Type::Boolean)
        form = SqlLiteral::foxLogical(value);
    else if (writesThroughVal(type))
        form = SqlLiteral::foxFunction(QStringLiteral("VAL"), value);
    else if (type == Type::DBDate)
        form = SqlLiteral::foxFunction(QStringLiteral("CTOD"), value);
    else if (type == Type::DBTimeStamp)
        form = SqlLiteral::foxFunction(QStringLiteral("CTOT"), value);
    else
        throw KeyValueRules::refused();
    // Under IN the whole form goes between quotes, its own quotes doubled, so it stays one literal.
    return inList ? inParentheses(SqlLiteral::quoted(form)) : form;
}

}  // namespace dwexado
