#pragma once

#include "framework/values/clsDateHandler.h"
#include "platform/system/Variant.h"

#include <QString>

namespace adodb {
class Field;
}  // namespace adodb

namespace engine {

// Decides whether the value of a record-set field meets a condition: an operator word and a
// condition value, read under a data type word. "DECIMAL" and "MONEY" compare as numbers,
// "BIT" as a truth value, "SMALLDATETIME" as dates, every other word as upper-cased text.
// Operators: = <> < <= > >= BLANK !BLANK (numbers, text, dates), IN !IN (text: a plain part
// search), TRUE FALSE (truth); one a rule does not know gives false. Keeps no state.
class CDataCompare {
public:
    bool FieldValueIsValid(const adodb::Field& fldMorvikField, const sys::Variant& varConditionValue,
                           const QString& strOperator, const QString& strDataType) const;

private:
    bool ValidationBooleanRuleIsOk(const sys::Variant& value, const QString& strOperator) const;
    bool ValidationDateRuleIsOk(const sys::Variant& value, const sys::Variant& condition,
                                const QString& strOperator) const;
    bool ValidationNumberRuleIsOk(const sys::Variant& value, const sys::Variant& condition,
                                  const QString& strOperator) const;
    bool ValidationCharRuleIsOk(const sys::Variant& value, const sys::Variant& condition,
                                const QString& strOperator) const;

    framework::clsDateHandler m_dates;
};

}  // namespace engine
