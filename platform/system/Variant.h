#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <utility>
#include <variant>

namespace sys {

// The platform's Variant as the system uses it: Empty (never set) and Null (no value) are
// distinct from each other and from the empty text; numbers, texts, logicals and dates.
// Dates are wall-clock date and time, kept without a time zone.
class Variant {
public:
    enum class Kind { Empty, Null, Boolean, Integer, Double, String, Date };

    Variant() = default;
    Variant(bool value) : m_value(value) {}
    Variant(int value) : m_value(static_cast<std::int64_t>(value)) {}
    Variant(std::int64_t value) : m_value(value) {}
    Variant(double value) : m_value(value) {}
    Variant(const QString& value) : m_value(value) {}
    Variant(QString&& value) : m_value(std::move(value)) {}
    Variant(const char* value) : m_value(QString::fromUtf8(value)) {}
    Variant(const QDate& value);
    Variant(const QDateTime& value);

    static Variant null() { Variant v; v.m_value = NullValue{}; return v; }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNull() const { return kind() == Kind::Null; }
    // Empty or Null: no value at all.
    bool isMissing() const { return isEmpty() || isNull(); }
    bool isNumeric() const { return kind() == Kind::Integer || kind() == Kind::Double; }

    // Conversions in the platform's manner, independent of the machine's locale: numbers use
    // "." and no grouping; dates read and write month first. Empty and Null give "", 0, false.
    QString toString() const&;
    // The same, taking the text out of a Variant about to end instead of copying it.
    QString toString() &&;
    double toDouble() const;
    std::int64_t toInt64() const;
    bool toBool() const;
    // The date and time; an invalid QDateTime when the value is no date.
    QDateTime toDateTime() const;

    bool operator==(const Variant& other) const { return m_value == other.m_value; }
    bool operator!=(const Variant& other) const { return !(*this == other); }

    // A number written as the platform's text conversion writes it (15 significant digits,
    // no exponent for ordinary magnitudes, no trailing zeros).
    static QString numberText(double value);
    // The platform's text of a date: "M/d/yyyy", with " h:mm:ss AM" when it has a time part.
    static QString dateText(const QDateTime& value);

private:
    struct EmptyValue { bool operator==(const EmptyValue&) const { return true; } };
    struct NullValue { bool operator==(const NullValue&) const { return true; } };
    std::variant<EmptyValue, NullValue, bool, std::int64_t, double, QString, QDateTime> m_value;
};

}  // namespace sys
