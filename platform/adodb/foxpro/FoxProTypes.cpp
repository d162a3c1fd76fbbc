#include "platform/adodb/foxpro/FoxProTypes.h"

#include <QRegularExpression>

namespace adodb::foxpro {

std::optional<FoxColumnType> ParseFoxType(const QString& word, int width, int decimals, bool hasWidth)
{
    const QString w = word.toUpper();
    FoxColumnType t;
    t.width = width;
    t.decimals = decimals;
    auto needsWidth = [&](FoxType type) -> std::optional<FoxColumnType> {
        if (!hasWidth || width <= 0 || width > 254)
            return std::nullopt;
        t.type = type;
        t.decimals = 0;
        return t;
    };
    if (w == "C" || w == "CHAR" || w == "CHARACTER")
        return needsWidth(FoxType::Character);
    if (w == "V" || w == "VARCHAR")
        return needsWidth(FoxType::Varchar);
    if (w == "N" || w == "NUMERIC" || w == "DECIMAL" || w == "F" || w == "FLOAT") {
        if (!hasWidth)
            t.width = 10;
        if (t.width <= 0 || t.width > 20 || t.decimals < 0 || t.decimals >= t.width)
            return std::nullopt;
        t.type = (w.startsWith('F')) ? FoxType::Float : FoxType::Numeric;
        return t;
    }
    t.width = 0;
    t.decimals = 0;
    if (hasWidth && !(w == "D" || w == "T" || w == "L" || w == "M"))
        return std::nullopt;
    if (w == "I" || w == "INT" || w == "INTEGER")
        t.type = FoxType::Integer;
    else if (w == "B" || w == "DOUBLE" || w == "REAL")
        t.type = FoxType::Double;
    else if (w == "Y" || w == "CURRENCY")
        t.type = FoxType::Currency;
    else if (w == "D" || w == "DATE")
        t.type = FoxType::Date;
    else if (w == "T" || w == "DATETIME" || w == "TIMESTAMP")
        t.type = FoxType::DateTime;
    else if (w == "L" || w == "LOGICAL" || w == "BOOLEAN")
        t.type = FoxType::Logical;
    else if (w == "M" || w == "MEMO" || w == "TEXT" || w == "CLOB")
        t.type = FoxType::Memo;
    else
        return std::nullopt;
    return t;
}

std::optional<FoxColumnType> FromDeclaredType(const char* declared)
{
    if (!declared || !*declared)
        return std::nullopt;
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)"));
    const auto match = pattern.match(QString::fromUtf8(declared));
    if (!match.hasMatch())
        return std::nullopt;
    // The store declares types by their long names, which read as the FoxPro types.
    return ParseFoxType(match.captured(1), match.captured(2).toInt(), match.captured(3).toInt(),
                        !match.captured(2).isEmpty());
}

QString DeclaredType(const FoxColumnType& t)
{
    // Each name gives SQLite the affinity that keeps the value as written: CHARACTER and TEXT
    // keep texts ('0012' stays a text), NUMERIC and the others keep numbers.
    switch (t.type) {
    case FoxType::Character: return QStringLiteral("CHARACTER(%1)").arg(t.width);
    case FoxType::Varchar: return QStringLiteral("VARCHAR(%1)").arg(t.width);
    case FoxType::Numeric: return QStringLiteral("NUMERIC(%1,%2)").arg(t.width).arg(t.decimals);
    case FoxType::Float: return QStringLiteral("FLOAT(%1,%2)").arg(t.width).arg(t.decimals);
    case FoxType::Integer: return QStringLiteral("INTEGER");
    case FoxType::Double: return QStringLiteral("DOUBLE");
    case FoxType::Currency: return QStringLiteral("CURRENCY");
    case FoxType::Date: return QStringLiteral("DATE");
    case FoxType::DateTime: return QStringLiteral("DATETIME");
    case FoxType::Logical: return QStringLiteral("LOGICAL");
    case FoxType::Memo: return QStringLiteral("TEXT");
    }
    return {};
}

void Describe(const FoxColumnType& t, ColumnInfo& column)
{
    // Per FoxPro type: ADO type, defined size, precision and scale; a size of 0 takes the
    // column's width (and its width is then the precision of numbers).
    struct Metadata {
        DataTypeEnum type;
        int size;
        int precision;
        int scale;
    };
    static const Metadata table[] = {
        {DataTypeEnum::Char, 0, 255, 0},                 // Character
        {DataTypeEnum::VarChar, 0, 255, 0},              // Varchar
        {DataTypeEnum::Numeric, 0, 0, 0},                // Numeric
        {DataTypeEnum::Numeric, 0, 0, 0},                // Float
        {DataTypeEnum::Integer, 4, 10, 0},               // Integer
        {DataTypeEnum::Double, 8, 15, 0},                // Double
        {DataTypeEnum::Currency, 8, 19, 4},              // Currency
        {DataTypeEnum::DBDate, 6, 10, 0},                // Date
        {DataTypeEnum::DBTimeStamp, 16, 19, 0},          // DateTime
        {DataTypeEnum::Boolean, 2, 255, 0},              // Logical
        {DataTypeEnum::LongVarChar, 2147483647, 255, 0}, // Memo
    };
    const Metadata& m = table[static_cast<int>(t.type)];
    const bool numeric = t.type == FoxType::Numeric || t.type == FoxType::Float;
    column.type = m.type;
    column.definedSize = m.size != 0 ? m.size : t.width;
    column.precision = numeric ? t.width : m.precision;
    column.numericScale = numeric ? t.decimals : m.scale;
    column.widthCountsPoint = numeric;
    column.keepsReal = t.type == FoxType::Float;  // FLOAT gives the store's column REAL affinity
    column.fixedLength = t.type == FoxType::Character;
}

}  // namespace adodb::foxpro
