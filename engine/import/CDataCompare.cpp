#include "engine/import/CDataCompare.h"

#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"
#include "platform/system/NumericText.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CDataCompare");

// The comparison operators with the codes the date handler takes.
std::optional<std::int32_t> ComparisonCode(const QString& op)
{
    if (op == QLatin1String("="))
        return 0;
    if (op == QLatin1String("<"))
        return 1;
    if (op == QLatin1String("<="))
        return 2;
    if (op == QLatin1String(">"))
        return 3;
    if (op == QLatin1String(">="))
        return 4;
    if (op == QLatin1String("<>"))
        return 5;
    return std::nullopt;
}

// The answer of a comparison operator for left ? right, with -1, 0 or 1 as their order.
bool Compared(std::int32_t code, int order)
{
    switch (code) {
    case 0: return order == 0;
    case 1: return order < 0;
    case 2: return order <= 0;
    case 3: return order > 0;
    case 4: return order >= 0;
    case 5: return order != 0;
    default: return false;
    }
}

[[noreturn]] void RaiseTypeMismatch(const QString& procedure)
{
    throw com::ComError(com::errors::TypeMismatch, kClassName + QLatin1Char('.') + procedure);
}

[[noreturn]] void RaiseOverflow(const QString& procedure)
{
    throw com::ComError(com::errors::Overflow, kClassName + QLatin1Char('.') + procedure);
}

// A value as currency: ten-thousandths in a whole number, within the currency range.
std::int64_t Currency(const sys::Variant& value)
{
    const double number = sys::NumericText::value(framework::basApplication::NumberOrZero(value.toString()));
    constexpr double limit = 922337203685477.5807;
    if (!(std::fabs(number) <= limit))
        RaiseOverflow(QStringLiteral("ValidationNumberRuleIsOk"));
    return static_cast<std::int64_t>(std::nearbyint(number * 10000.0));
}

// Where the part occurs in the text, from 1; 0 when it does not, and for any part of an empty
// text. An empty part occurs at 1 in every other text.
qsizetype PartPosition(const QString& text, const QString& part)
{
    if (text.isEmpty())
        return 0;
    return text.indexOf(part) + 1;
}

// A value taken as a whole number for its bitwise complement; raises type mismatch when it is
// none. Truth values count as -1 and 0. Of a text, only the platform's own truth words (True and
// False, in any case) and numbers are truth values: the truth rule takes a value as the platform
// does, not as a logical column takes a text (adodb::ValueRules::Coerce) nor as the import fills
// one (basApplication::ConvertImportedLogical), whose rules are their own.
std::int64_t WholeNumber(const sys::Variant& value)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Boolean: return value.toBool() ? -1 : 0;
    case sys::Variant::Kind::Integer: return value.toInt64();
    case sys::Variant::Kind::Double: return static_cast<std::int64_t>(std::nearbyint(value.toDouble()));
    case sys::Variant::Kind::String: {
        const QString text = value.toString().trimmed();
        const QString word = sys::characters::Upper(text);
        if (word == QLatin1String("TRUE"))
            return -1;
        if (word == QLatin1String("FALSE"))
            return 0;
        if (sys::NumericText::isNumeric(text))
            return static_cast<std::int64_t>(std::nearbyint(sys::NumericText::value(text)));
        break;
    }
    default: break;
    }
    RaiseTypeMismatch(QStringLiteral("ValidationBooleanRuleIsOk"));
}

}  // namespace

bool CDataCompare::FieldValueIsValid(const adodb::Field& fldMorvikField, const sys::Variant& varConditionValue,
                                     const QString& strOperator, const QString& strDataType) const
{
    return framework::runTrapped(QStringLiteral("FieldValueIsValid"), kClassName, false, [&] {
        const sys::Variant value = framework::basApplication::ReturnFieldValue(fldMorvikField);
        if (strDataType == QLatin1String("DECIMAL") || strDataType == QLatin1String("MONEY"))
            return ValidationNumberRuleIsOk(value, varConditionValue, strOperator);
        if (strDataType == QLatin1String("BIT"))
            return ValidationBooleanRuleIsOk(value, strOperator);
        if (strDataType == QLatin1String("SMALLDATETIME"))
            return ValidationDateRuleIsOk(value, varConditionValue, strOperator);
        return ValidationCharRuleIsOk(value, varConditionValue, strOperator);
    });
}

bool CDataCompare::ValidationBooleanRuleIsOk(const sys::Variant& value, const QString& strOperator) const
{
    return framework::runTrapped(QStringLiteral("ValidationBooleanRuleIsOk"), kClassName, false, [&] {
        if (strOperator == QLatin1String("TRUE"))
            return WholeNumber(value) != 0;
        if (strOperator == QLatin1String("FALSE"))
            return ~WholeNumber(value) != 0;
        return false;
    });
}

bool CDataCompare::ValidationDateRuleIsOk(const sys::Variant& value, const sys::Variant& condition,
                                          const QString& strOperator) const
{
    return framework::runTrapped(QStringLiteral("ValidationDateRuleIsOk"), kClassName, false, [&] {
        if (strOperator == QLatin1String("BLANK"))
            return m_dates.IsDateEmpty(value.toString());
        if (strOperator == QLatin1String("!BLANK"))
            return !m_dates.IsDateEmpty(value.toString());
        const std::optional<std::int32_t> code = ComparisonCode(strOperator);
        if (!code)
            return false;
        // Without a condition a present value counts as later than the missing one.
        if (condition.isNull())
            return Compared(*code, 1);
        return m_dates.CompareDates(value.toString(), condition.toString(), *code, true);
    });
}

bool CDataCompare::ValidationNumberRuleIsOk(const sys::Variant& value, const sys::Variant& condition,
                                            const QString& strOperator) const
{
    return framework::runTrapped(QStringLiteral("ValidationNumberRuleIsOk"), kClassName, false, [&] {
        if (condition.isNull())
            return false;
        const std::int64_t left = Currency(value);
        if (strOperator == QLatin1String("BLANK"))
            return left == 0;
        if (strOperator == QLatin1String("!BLANK"))
            return left != 0;
        const std::optional<std::int32_t> code = ComparisonCode(strOperator);
        if (!code)
            return false;
        const std::int64_t right = Currency(condition);
        return Compared(*code, left < right ? -1 : (left > right ? 1 : 0));
    });
}

bool CDataCompare::ValidationCharRuleIsOk(const sys::Variant& value, const sys::Variant& condition,
                                          const QString& strOperator) const
{
    return framework::runTrapped(QStringLiteral("ValidationCharRuleIsOk"), kClassName, false, [&] {
        if (condition.isNull())
            return false;
        // Upper case one character for one, as every stored value is cased: "maßen" is "MAßEN"
        // and equals "Maßen", never "MASSEN".
        const QString left = sys::characters::Upper(value.toString().trimmed());
        const QString right = sys::characters::Upper(condition.toString().trimmed());
        if (strOperator == QLatin1String("IN"))
            return !left.isEmpty() && PartPosition(right, left) > 0;
        if (strOperator == QLatin1String("!IN"))
            return PartPosition(right, left) == 0;
        if (strOperator == QLatin1String("BLANK"))
            return left.isEmpty();
        if (strOperator == QLatin1String("!BLANK"))
            return !left.isEmpty();
        const std::optional<std::int32_t> code = ComparisonCode(strOperator);
        if (!code)
            return false;
        const int order = QString::compare(left, right, Qt::CaseSensitive);
        return Compared(*code, order < 0 ? -1 : (order > 0 ? 1 : 0));
    });
}

}  // namespace engine
