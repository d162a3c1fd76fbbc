#include "platform/adodb/foxpro/ColumnChecks.h"

#include "platform/adodb/values/NumberRange.h"
#include "platform/adodb/foxpro/FoxProTypes.h"

#include <limits>
#include <string_view>

namespace adodb::foxpro {

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The GLOB patterns of the date checks, character by character: '9' a digit, else itself.
template <std::size_t N>
bool MatchesShape(std::string_view text, const char (&shape)[N])
{
    constexpr std::size_t length = N - 1;
    if (text.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (shape[i] == '9' ? !IsDigit(text[i]) : text[i] != shape[i])
            return false;
    return true;
}

// The store's test of a number column's range: its limits, each a number the column holds.
QString RangeCheck(const QString& column, const NumberRange& range)
{
    return QStringLiteral("%1 BETWEEN %2 AND %3").arg(column, range.Lowest().Text(), range.Highest().Text());
}
}  // namespace

ColumnLimits ColumnChecks::LimitsOf(const FoxColumnType& type)
{
    ColumnInfo column;
    Describe(type, column);
    return ColumnLimits::Of(column);
}

QString ColumnChecks::Constraints(const FoxColumnType& t, const QString& column, const QString& bareName)
{
    QString constraints = t.type == FoxType::Character ? QStringLiteral(" COLLATE RTRIM") : QString();
    for (const QString& check : Checks(t, column, bareName))
        constraints += u' ' + check;
    return constraints;
}

QStringList ColumnChecks::Checks(const FoxColumnType& t, const QString& column, const QString& bareName)
{
    // One CHECK per fault, named "<fault> <column>" so that a refusal says what was wrong and
    // where. A value SurelyFits calls fitting passes every one, which lets a batch write spare the
    // store these tests. Null passes every one. The store makes them for every row written, so
    // each tests the value alone: comparisons, GLOB patterns and lists of at most two names, which
    // SQLite compares one by one instead of building a table of the list for each row.
    const QString& c = column;
    const ColumnLimits limits = LimitsOf(t);
    QString label = bareName;
    label.remove(u'"');
    auto named = [&](const QString& what, const QString& check) {
        return QStringLiteral("CONSTRAINT \"%1 %2\" CHECK (%3)").arg(what, label, check);
    };
    const QString numberCheck = QStringLiteral("%1 IS NULL OR typeof(%1) IN ('integer','real')").arg(c);
    switch (t.type) {
    case FoxType::Character:
    case FoxType::Varchar:
        return {named(QStringLiteral("value too long for"),
                      QStringLiteral("length(%1) <= %2").arg(c).arg(limits.characters))};
    case FoxType::Numeric:
    case FoxType::Float:
    case FoxType::Double:
    case FoxType::Currency:
        // The column's limits, as a field write holds it to them; Null passes BETWEEN.
        return {named(QStringLiteral("wrong type for"), numberCheck),
                named(QStringLiteral("numeric overflow in"), RangeCheck(c, *limits.range))};
    case FoxType::Integer:
        // The column's bounds, the 32 bits of its type, as a field write holds it to them.
        return {named(QStringLiteral("wrong type for"), QStringLiteral("%1 IS NULL OR typeof(%1) = 'integer'").arg(c)),
                named(QStringLiteral("numeric overflow in"), RangeCheck(c, *limits.range))};
    case FoxType::Date:
        return {named(QStringLiteral("wrong type for"),
                      QStringLiteral("%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'").arg(c))};
    case FoxType::DateTime:
        return {named(QStringLiteral("wrong type for"),
                      QStringLiteral("%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' OR %1 GLOB "
                                     "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'")
                          .arg(c))};
    case FoxType::Logical:
        return {named(QStringLiteral("wrong type for"), QStringLiteral("%1 IS NULL OR %1 IN (0, 1)").arg(c))};
    case FoxType::Memo: return {};
    }
    return {};
}

ColumnChecks::FittingReals ColumnChecks::RealsFitting(const FoxColumnType& t, const ColumnLimits& limits)
{
    switch (t.type) {
    case FoxType::Memo: return FittingReals::Every();  // no constraint refuses it
    case FoxType::Numeric:
    case FoxType::Float:
    case FoxType::Currency: return FittingReals::Within(limits.range->LowestReal(), limits.range->HighestReal());
    default:
        // A double column takes every finite real: those from the lowest double to the highest.
        if (RealFitsWhenFinite(t))
            return FittingReals::Within(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max());
        // A text, an integer, a date or a logical column: only the store tells.
        return FittingReals::None();
    }
}

bool ColumnChecks::IntegerFits(const FoxColumnType& t, const ColumnLimits& limits, std::int64_t integer)
{
    switch (t.type) {
    case FoxType::Memo:
    case FoxType::Double: return true;
    case FoxType::Integer:
    case FoxType::Numeric:
    case FoxType::Float:
    case FoxType::Currency: return limits.range->HoldsInteger(integer);
    case FoxType::Logical: return integer == 0 || integer == 1;
    default: return false;  // a text or a date column: only the store tells
    }
}

bool ColumnChecks::FitsOtherwise(const FoxColumnType& t, const ColumnLimits& limits, const BoundValue& v)
{
    switch (v.storage) {
    case SQLITE_NULL: return true;  // no constraint refuses it
    case SQLITE_INTEGER: return IntegerFits(t, limits, v.integer);
    case SQLITE_FLOAT: return RealFits(t, limits, v.real);
    case SQLITE_TEXT: break;
    default: return t.type == FoxType::Memo;  // a blob
    }
    switch (t.type) {
    case FoxType::Memo: return true;
    case FoxType::Character:
    case FoxType::Varchar: return limits.HoldsUtf8(v.Text());
    case FoxType::Date: return MatchesShape(v.Text(), "9999-99-99");
    case FoxType::DateTime:
        return MatchesShape(v.Text(), "9999-99-99") || MatchesShape(v.Text(), "9999-99-99 99:99:99");
    default: return false;  // a text in a number or logical column: only the store tells
    }
}

}  // namespace adodb::foxpro
