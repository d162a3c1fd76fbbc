#pragma once

#include "platform/adodb/values/ColumnLimits.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/FoxProTypes.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace adodb::foxpro {

// The checks a column's FoxPro type brings, in two forms: CHECK constraints in the store's
// schema, which every writer meets (plain SQL, other SQLite tools), and the same tests on a
// value about to be bound, which let a write of values that surely fit skip the store's tests.
class ColumnChecks {
public:
    // The named constraints declared with the column, so that a refusal says what was wrong with
    // the value: its collation and its Checks, each after a blank; column as written in the DDL,
    // bareName as the messages show it.
    static QString Constraints(const FoxColumnType& type, const QString& column, const QString& bareName);
    // Each CHECK constraint Constraints declares, from its CONSTRAINT word to its closing
    // parenthesis: the text this build writes, by which a table's own checks are known.
    static QStringList Checks(const FoxColumnType& type, const QString& column, const QString& bareName);

    // The limits of a column of the type, from the one table of them that a field write and
    // the import's checks read too; the constraints are made from them.
    static ColumnLimits LimitsOf(const FoxColumnType& type);

    // True only when the value, bound as it stands, passes every one of the column's
    // constraints. False when it breaks one, and for a value of another storage class than the
    // column's, which the store's type affinity converts before testing: only the store can
    // tell then. limits: LimitsOf the type.
    static bool SurelyFits(const FoxColumnType& type, const ColumnLimits& limits, const BoundValue& value)
    {
        if (value.storage == SQLITE_TEXT && ShortText(type, limits, value.Text().size()))
            return true;
        return FitsOtherwise(type, limits, value);
    }
    static bool SurelyFits(const FoxColumnType& type, const BoundValue& value)
    {
        return SurelyFits(type, LimitsOf(type), value);
    }
    // Whether a text of so many bytes goes to a text column of at least as many characters.
    static bool ShortText(const FoxColumnType& type, const ColumnLimits& limits, std::size_t bytes)
    {
        return bytes < ShortTextBytesBelow(type, limits);
    }
    // The bytes a text must stay below to be a ShortText of the column; 0 for a column of
    // another type, where no text is.
    static std::size_t ShortTextBytesBelow(const FoxColumnType& type, const ColumnLimits& limits)
    {
        if (type.type != FoxType::Character && type.type != FoxType::Varchar)
            return 0;
        return limits.BytesSurelyHeldBelow();
    }

    // SurelyFits of an integer bound as it stands.
    static bool IntegerFits(const FoxColumnType& type, const ColumnLimits& limits, std::int64_t integer);
    // SurelyFits of a real bound as it stands.
    static bool RealFits(const FoxColumnType& type, const ColumnLimits& limits, double real)
    {
        return RealsFitting(type, limits).Hold(real);
    }
    // The reals RealFits takes: every real where all, else those from lowest to highest (never a
    // NaN; none at all where lowest is above highest). Told once, they are asked of each real
    // without the column's type.
    struct FittingReals {
        bool all = false;
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -std::numeric_limits<double>::infinity();
        static FittingReals Every() { return {true, 0, 0}; }
        static FittingReals Within(double lowest, double highest) { return {false, lowest, highest}; }
        static FittingReals None() { return {}; }
        bool Hold(double real) const { return all || (real >= lowest && real <= highest); }
    };
    static FittingReals RealsFitting(const FoxColumnType& type, const ColumnLimits& limits);
    // Whether RealFits of a column of this type is just whether the real is finite.
    static bool RealFitsWhenFinite(const FoxColumnType& type)
    {
        return type.type == FoxType::Double;  // its limits are the largest doubles
    }

private:
    // SurelyFits of any value but a short text.
    static bool FitsOtherwise(const FoxColumnType& type, const ColumnLimits& limits, const BoundValue& value);
};

}  // namespace adodb::foxpro
