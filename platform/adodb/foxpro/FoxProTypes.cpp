#include "platform/adodb/foxpro/FoxProTypes.h"

#include "platform/system/CharacterText.h"

#include <QLatin1StringView>
#include <charconv>
#include <string_view>
#include <system_error>

namespace adodb::foxpro {

std::optional<FoxColumnType> ParseFoxType(const QString& word, int width, int decimals, bool hasWidth)
{
    const QString w = word.toUpper();
    // Compared as Latin-1 words: a comparison with a C string would make a QString of it first.
    const auto is = [&w](const char* name) { return w == QLatin1StringView(name); };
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
    if (is("C") || is("CHAR") || is("CHARACTER"))
        return needsWidth(FoxType::Character);
    if (is("V") || is("VARCHAR"))
        return needsWidth(FoxType::Varchar);
    if (is("N") || is("NUMERIC") || is("DECIMAL") || is("F") || is("FLOAT")) {
        if (!hasWidth)
            t.width = 10;
        if (t.width <= 0 || t.width > 20 || t.decimals < 0 || t.decimals >= t.width)
            return std::nullopt;
        t.type = (w.startsWith('F')) ? FoxType::Float : FoxType::Numeric;
        return t;
    }
    t.width = 0;
    t.decimals = 0;
    if (hasWidth && !(is("D") || is("T") || is("L") || is("M")))
        return std::nullopt;
    if (is("I") || is("INT") || is("INTEGER"))
        t.type = FoxType::Integer;
    else if (is("B") || is("DOUBLE") || is("REAL"))
        t.type = FoxType::Double;
    else if (is("Y") || is("CURRENCY"))
        t.type = FoxType::Currency;
    else if (is("D") || is("DATE"))
        t.type = FoxType::Date;
    else if (is("T") || is("DATETIME") || is("TIMESTAMP"))
        t.type = FoxType::DateTime;
    else if (is("L") || is("LOGICAL") || is("BOOLEAN"))
        t.type = FoxType::Logical;
    else if (is("M") || is("MEMO") || is("TEXT") || is("CLOB"))
        t.type = FoxType::Memo;
    else
        return std::nullopt;
    return t;
}

namespace {

// The declared type's text read as "word", "word(width)" or "word(width, decimals)", with ASCII
// white space allowed around each part: the word of ASCII letters, the numbers of ASCII digits, a
// number too large for an int read as 0 (as a text's toInt gives it).
std::optional<FoxColumnType> ReadDeclaredType(std::string_view text)
{
    std::size_t at = 0;
    const auto skipSpaces = [&] {
        while (at < text.size() && sys::characters::IsSpace(text[at]))
            ++at;
    };
    // The bytes that pass from here on, after white space.
    const auto run = [&](bool (*passes)(char)) {
        skipSpaces();
        const std::size_t start = at;
        while (at < text.size() && passes(text[at]))
            ++at;
        return text.substr(start, at - start);
    };
    const auto take = [&](char c) {
        skipSpaces();
        if (at == text.size() || text[at] != c)
            return false;
        ++at;
        return true;
    };
    const auto number = [&](int& value) {
        const std::string_view digits = run([](char c) { return c >= '0' && c <= '9'; });
        if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec == std::errc::result_out_of_range)
            value = 0;
        return !digits.empty();
    };
    const std::string_view word = run([](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    int width = 0, decimals = 0;
    const bool hasWidth = take('(');
    if (word.empty() || (hasWidth && (!number(width) || (take(',') && !number(decimals)) || !take(')'))))
        return std::nullopt;
    skipSpaces();
    if (at != text.size())
        return std::nullopt;
    return ParseFoxType(QString::fromLatin1(word.data(), qsizetype(word.size())), width, decimals, hasWidth);
}

}  // namespace

std::optional<FoxColumnType> FromDeclaredType(const char* declared)
{
    if (!declared || !*declared)
        return std::nullopt;
    // Read by hand: every schema read declares each column's type, and a pattern match of each
    // cost several times the rest of reading it.
    return ReadDeclaredType(declared);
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
