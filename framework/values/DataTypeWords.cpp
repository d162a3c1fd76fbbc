/*
 * Maps element data type words, ADO column types and FoxPro column letters to one another by
 * plain, case-sensitive string comparison. Each function falls back to a default for any word or
 * type it does not list. ConvertFieldType yields the letter that ConvertFieldLength takes.
 */
#include "framework/values/DataTypeWords.h"

namespace framework::basApplication {

namespace {
using Type = adodb::DataTypeEnum;
}  // namespace

FieldKind FieldKindOf(const QString& dataType)
{
    if (dataType == QLatin1String("CHAR"))
        return FieldKind::Char;
    if (dataType == QLatin1String("SMALLDATETIME"))
        return FieldKind::SmallDateTime;
    // "INT" is not a Number here, so FieldKindOf gives Other for it, although ConvertFieldType
    // maps it to "Y" like DECIMAL and MONEY.
    if (dataType == QLatin1String("DECIMAL") || dataType == QLatin1String("MONEY"))
        return FieldKind::Number;
    return FieldKind::Other;
}

QString GetFieldDataTypeDesc(adodb::DataTypeEnum adoType)
{
    switch (adoType) {
    case Type::Integer:
    case Type::Double:
    case Type::Currency:
    case Type::Numeric: return QStringLiteral("NUMBER");
    case Type::Boolean:
    case Type::TinyInt: return QStringLiteral("BIT");
    case Type::DBDate: return QStringLiteral("SMALLDATETIME");
    default: return QStringLiteral("CHAR");
    }
}

QString ConvertFieldType(const QString& dataType)
{
    if (dataType == QLatin1String("MEMO"))
        return QStringLiteral("M");
    if (dataType == QLatin1String("SMALLDATETIME"))
        return QStringLiteral("D");
    if (dataType == QLatin1String("MONEY") || dataType == QLatin1String("DECIMAL") || dataType == QLatin1String("INT"))
        return QStringLiteral("Y");
    if (dataType == QLatin1String("BIT"))
        return QStringLiteral("L");
    return QStringLiteral("C");
}

std::int16_t ConvertFieldLength(const QString& typeLetter, std::int16_t length)
{
    if (typeLetter == QLatin1String("M"))
        return 4;
    if (typeLetter == QLatin1String("D") || typeLetter == QLatin1String("Y"))
        return 8;
    if (typeLetter == QLatin1String("L"))
        return 1;
    // Only "C" and unknown letters keep the given length. For example, ("D", 50) gives 8, while
    // ("C", 50) gives 50.
    return length;
}
}  // namespace framework::basApplication
