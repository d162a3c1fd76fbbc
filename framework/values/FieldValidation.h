#pragma once

#include "framework/values/DataTypeWords.h"
#include "framework/values/DateConversion.h"
#include "platform/system/CharacterText.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace framework::basApplication {

// Whether an imported value fits its element's data type word, format word and length: a text
// by its length, a date by the date check, a number as a number's text.

// Whether an imported value fits its data type word: a "DECIMAL", "MONEY" or "INT" value is a
// number. A date whose format word holds no "/" is rebuilt for the caller as
// GetFormatedFieldValue rebuilds it (month/day/year from its digits).
bool IsFieldValueValid(QString& value, const QString& format, const QString& dataType, std::int16_t length);

// IsFieldValueValid for every value of one field: the format and data type words are read once,
// not again for each value of a file.
class FieldValidator {
public:
    FieldValidator(const QString& format, const QString& dataType, std::int16_t length);
    // Whether the value passes as IsFieldValueValid passes it with the same words and length.
    // Most fields are texts, checked by their length in characters alone.
    bool IsValid(QStringView value) const { return IsValidText(value); }
    // IsValid of the bytes of an ASCII text.
    bool IsValid(std::string_view ascii) const { return IsValidText(ascii); }
    // The most characters a value may hold when IsValid checks its length alone (a text), the
    // largest qsizetype when it checks nothing (a value of another type); nothing when it reads
    // the value (a date or a number).
    std::optional<qsizetype> OnlyLengthChecked() const
    {
        if (m_type == Type::Char)
            return m_length;
        if (m_type == Type::Other)
            return std::numeric_limits<qsizetype>::max();
        return std::nullopt;
    }
    // Whether the values are checked as numbers, which every plain number (IsPlainDecimal)
    // passes.
    bool ChecksNumbers() const { return m_type == Type::Number; }
    // IsValid, and for a date the check reads as digits, the day UsualImportedDay gives of it,
    // read in the same pass (nothing for any other value).
    bool IsValidReadingDay(QStringView value, std::optional<std::int64_t>& usualDay) const;
    // IsValidReadingDay of the bytes of an ASCII text. The usual date of a format with a "/", a
    // date field's every value in most files, is read here at once (usualSlashDay); any other
    // text, and a text of that form that names no day, by the whole check.
    [[gnu::always_inline]] bool IsValidReadingDay(std::string_view ascii, std::optional<std::int64_t>& usualDay) const
    {
        if (m_slashDateFormat) {
            if (const std::optional<std::int64_t> day = DateConversion::usualSlashDay(ascii)) {
                usualDay = day;
                return true;
            }
        }
        return IsValidReadingDayOfAscii(ascii, usualDay);
    }

private:
    using Type = FieldKind;

    template <typename Text>
    bool IsValidText(Text value) const
    {
        if (value.empty())
            return true;
        return m_type == Type::Char ? sys::characters::Fit(value, m_length) : IsValidOfType(value);
    }
    bool IsValidOfType(QStringView value) const;
    bool IsValidReadingDayOfAscii(std::string_view ascii, std::optional<std::int64_t>& usualDay) const;
    bool IsValidOfType(std::string_view ascii) const;
    template <typename Char>
    bool IsValidOfTypeOf(std::basic_string_view<Char> value) const;
    template <typename Char>
    bool IsValidReadingDayOf(std::basic_string_view<Char> value, std::optional<std::int64_t>& usualDay) const;
    template <typename Char>
    bool IsValidDate(std::basic_string_view<Char> value) const;

    QString m_format;
    Type m_type;
    std::int16_t m_length;
    bool m_slashDateFormat = false;  // a date format with a "/" takes only a date with one
};

}  // namespace framework::basApplication
