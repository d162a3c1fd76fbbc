#pragma once

#include "framework/values/DataTypeWords.h"
#include "framework/values/EmptyFieldValue.h"
#include "platform/system/CharacterText.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace framework::basApplication {

// The formats of a field's value by its format word and data type word: a text's case (NCASE,
// LCASE, UCASE, PCASE) and the phone and SSN forms (EXTPHONE, EXTSSN), a date of digits rebuilt
// as a date, a number trimmed or "0".

// The value formatted by its format word and data type word; removes every "'" from the
// value and leaves the caller's value as formatted (see the rules for dates).
QString GetFormatedFieldValue(QString& value, const QString& format, const QString& dataType, std::int16_t length = 0);

// GetFormatedFieldValue for every value of one field: the format word and the data type word
// are read once, not again for each value of a file.
class FieldFormatter {
public:
    FieldFormatter(const QString& format, const QString& dataType);
    // The value formatted as GetFormatedFieldValue formats it with the same words.
    QString Format(QString& value) const;
    // Format for a value that the FieldValidator of the same words has just accepted as it
    // stands: a date is not checked a second time.
    QString FormatAccepted(QString& value) const;
    // FormatAccepted for an accepted value that holds no "'": the result is the value, a part
    // of it, or text written into made, whose buffer serves again for the next value. Nothing
    // is allocated for a value left as it is, trimmed or changed in case.
    QStringView FormatAcceptedUnquoted(QStringView value, QString& made) const
    {
        if (PassesUnchanged(value))
            return value;
        return FormatAcceptedUnquotedOther(value, made);
    }
    // Whether an accepted value that holds no "'" comes out of FormatAcceptedUnquoted as it
    // stands, and shows at its first character that it is neither blank nor an empty date: a
    // value no later step of its field changes either. Most fields' values do.
    bool PassesUnchanged(QStringView value) const { return PassesUnchanged(sys::characters::Units(value)); }
    // PassesUnchanged of characters, or of the bytes of an ASCII text.
    template <typename Char>
    bool PassesUnchanged(std::basic_string_view<Char> value) const
    {
        // A number's text leaves formatting without the white space at its ends, so one passes
        // unchanged only with none there.
        return ShowsValueAtStart(value)
               && (m_keepsStarted
                   || (m_keepsUnpadded && !sys::characters::IsSpace(value.front())
                       && !sys::characters::IsSpace(value.back())));
    }
    // FormatAcceptedUnquoted of an accepted ASCII value that shows a value at its start
    // (ShowsValueAtStart), for a format word that does no more than change the case of its
    // letters (ChangesCaseOnly): the value in that case, written at out, a byte for a byte.
    // Inlined where the reader cases every line's field.
    void CasedAscii(std::string_view value, char* out) const { sys::ascii::Cased(value, out, m_case == Case::Upper); }
    // FormatAcceptedUnquoted of a plain ASCII value holding no "'", byte for byte: the bytes of
    // what it gives of the same text (the value, a part of it, or bytes written into made, whose
    // buffer serves again for the next value). None for a word this does not format (a date, a
    // number, an SSN), whose values a caller formats as characters.
    std::optional<std::string_view> FormatAscii(std::string_view value, std::string& made) const;
    // What PassesUnchanged asks of a value beyond showing a value at its start: nothing more
    // (Started), that it ends with no blank either (Unpadded), or no value passes (Never).
    enum class Unchanged { Started, Unpadded, Never };
    Unchanged PassesUnchangedWhen() const
    {
        return m_keepsStarted ? Unchanged::Started : m_keepsUnpadded ? Unchanged::Unpadded : Unchanged::Never;
    }
    // Whether the format word does no more than change the case of a text's letters (CasedAscii).
    bool ChangesCaseOnly() const { return m_type == Type::Char && (m_case == Case::Upper || m_case == Case::Lower); }
    // Whether blanks after a value never change what is left of the formatted value once it
    // is trimmed, so that a caller that trims may hand the value without them.
    bool IgnoresTrailingBlanks() const { return m_type != Type::SmallDateTime; }

private:
    using Type = FieldKind;
    enum class Case { None, Keep, Lower, Upper, Proper, Phone, Ssn };

    QString Format(QString& value, bool accepted) const;
    QStringView FormatAcceptedUnquotedOther(QStringView value, QString& made) const;
    // FormatAccepted of the value, into made (which may then stand on the value's characters).
    QStringView FormatCopy(QStringView value, QString& made) const;

    QString m_format;
    Type m_type;
    Case m_case = Case::None;
    bool m_slashDateFormat = false;  // a date format with a "/" leaves the value as it is
    // An accepted value that begins with no blank comes out as it stands: a text of the word
    // "NCASE", a date of a "/" format, a value of another type; a number when it ends with
    // none either.
    bool m_keepsStarted = false;
    bool m_keepsUnpadded = false;
};
// The phone number's digits without the "(", ")", "-", blanks, "/" and "\" written between them;
// "" when what is left is no number.
QString MorVoskPhoneNumber(const QString& value);
// MorVoskPhoneNumber of a plain ASCII value, byte for byte, written into made.
std::string_view PhoneDigitsAscii(std::string_view value, std::string& made);
// The SSN written "###-##-####": one so written as it stands, a number of at least nine digits
// split so (its leading zeros kept); "" for any other text.
QString MorVoskSSN(const QString& value);
// A flat-file date of digits (format word without "/") rebuilt as a date text: the digits are
// split month, day, year and the date written "mm/dd/yy". A year that two digits would read back
// as another century keeps its four digits, so no date changes on the way. isDate tells that the
// text holds a date of the reader's numeric form, which the date check then accepts as well.
struct RebuiltDate {
    QString text;
    bool isDate = false;
};
RebuiltDate RebuildDigitDate(const QString& value, const QString& format);

}  // namespace framework::basApplication
