#pragma once

#include "platform/system/Variant.h"

#include <QString>

namespace adodb {

// Builds filter criteria texts from names and values so that no caller splices a raw value
// into a filter: texts are quoted with their quotes doubled, dates written as #m/d/yyyy#,
// numbers bare. Names holding blanks or brackets are written in [brackets].
class FilterCriteria {
public:
    // "field op value"; op is one of = <> < > <= >= LIKE (raises 3001 otherwise).
    static QString Term(const QString& field, const QString& op, const sys::Variant& value);
    static QString Equals(const QString& field, const sys::Variant& value) { return Term(field, "=", value); }
    // The value as a criteria literal.
    static QString Literal(const sys::Variant& value);
    static QString And(const QString& left, const QString& right);
    static QString Or(const QString& left, const QString& right);
};

}  // namespace adodb
