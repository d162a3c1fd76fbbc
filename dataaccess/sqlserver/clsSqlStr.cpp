/*
 * Writes one condition operand in the SQL Server form, choosing it by the ADO type. writesBare is
 * virtual, so a derived dialect can change which types go unquoted.
 */
#include "dataaccess/sqlserver/clsSqlStr.h"

namespace dwexado {

using Type = adodb::DataTypeEnum;

QString clsSqlStr::className() const
{
    return QStringLiteral("clsSqlStr");
}

bool clsSqlStr::writesBare(adodb::DataTypeEnum type) const
{
    return type == Type::Integer || type == Type::Numeric || type == Type::Currency;
}

QString clsSqlStr::operand(const QString& value, adodb::DataTypeEnum type, bool inList) const
{
    if (writesBare(type))
        return bareNumber(value, inList);
    if (type == Type::Boolean)
        return inList ? inParentheses(SqlLiteral::logicalDigit(value)) : SqlLiteral::logicalDigit(value) + QLatin1Char(' ');
    return inList ? inListQuoted(value, quoting()) : SqlLiteral::quoted(value, quoting());
}

}  // namespace dwexado
