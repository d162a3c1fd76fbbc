/*
 * Turns a caller's key value into the literal that follows "key op" for one dialect. FoxPro and
 * Access each choose a form per data type in their own function, while Server and MySql leave the
 * switch for a shared tail that writes Boolean as a digit and quotes every other type with the
 * dialect's quoting. Refusals come from KeyValueRules as errors with an empty source, so the
 * calling member names itself.
 */
#include "dataaccess/common/KeyLiteral.h"

#include "dataaccess/common/KeyValueRules.h"
#include "dataaccess/common/SqlLiteral.h"

namespace dwexado {

namespace {
using Type = adodb::DataTypeEnum;

QString foxPro(const QString& value, adodb::DataTypeEnum type)
{
    switch (type) {
    case Type::Integer: return SqlLiteral::foxFunction(QStringLiteral("VAL"), value);
    case Type::Boolean: return SqlLiteral::foxLogical(value);
    case Type::Char: return SqlLiteral::quoted(value);
    case Type::DBDate: return SqlLiteral::foxFunction(QStringLiteral("CTOD"), value);
    case Type::DBTimeStamp: return SqlLiteral::foxFunction(QStringLiteral("CTOT"), value);
    // Any other type, Numeric or Date for instance, is refused here rather than quoted.
    default: throw KeyValueRules::refused();
    }
}

QString access(const QString& value, adodb::DataTypeEnum type)
{
    switch (type) {
    case Type::Integer:
    // Access writes numbers bare, so the value must pass the strict number test; "5;" or " 5"
    // raises the refusal.
    case Type::Numeric: return KeyValueRules::requireNumber(value);
    case Type::Date:
    case Type::DBDate: return SqlLiteral::hashDelimited(value);
    case Type::Boolean: return SqlLiteral::logicalDigit(value);
    // Every other type, Char included, goes between single quotes.
    default: return SqlLiteral::quoted(value);
    }
}
}  // namespace

QString KeyLiteral::write(KeyDialect dialect, const QString& value, adodb::DataTypeEnum type)
{
    switch (dialect) {
    case KeyDialect::FoxPro: return foxPro(value, type);
    case KeyDialect::Access: return access(value, type);
    case KeyDialect::Server:
    case KeyDialect::MySql:
        // Naming both enumerators keeps the switch covering the whole enum.
        break;
    }
    if (type == Type::Boolean)
        return SqlLiteral::logicalDigit(value);
    return SqlLiteral::quoted(value, quoting(dialect));
}

SqlLiteral::Quoting KeyLiteral::quoting(KeyDialect dialect)
{
    // FoxPro and Access get the standard quoting too.
    return dialect == KeyDialect::MySql ? SqlLiteral::Quoting::MySql : SqlLiteral::Quoting::Standard;
}

}  // namespace dwexado
