#pragma once

#include "framework/values/IFileLineLog.h"
#include "framework/values/ImportStatus.h"
#include "platform/adodb/AdoEnums.h"
#include "platform/system/CharacterText.h"
#include "platform/system/Variant.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace adodb {
class Field;
class Recordset;
}  // namespace adodb

namespace framework {

// The name delimiters that ProperName visits, in order; filled at start-up by
// basApplication::GetNameDelimeters.
extern QStringList gastrNameDelimiters;

// Free procedures shared by the editors and the import and export engine: field values by
// type, number and name texts, formatting, conversion and validation of imported values, run
// status codes and the line logging of a run record. They use no widgets; the helpers of
// list and tree widgets are in basApplicationWidgets.h.
namespace basApplication {

// --- editor form helpers ---

// A field value with Null replaced by its type's default: 3 and 6 give 0, 11 and 16 False,
// 129 ""; a date (133) shows as "mm/dd/yy" or "  /  /  " when empty; a date and time (135)
// that is missing gives today; any other type gives "" for Null.
sys::Variant ReturnFieldValue(const adodb::Field& field);
sys::Variant ReturnFieldValue(adodb::DataTypeEnum adoType, const sys::Variant& value);
// ReturnFieldValue(field).toString() in one step, for a value read per row of a file. With
// unpadded the field's UnpaddedValue is read: for a caller that trims the text anyway.
QString ReturnFieldText(const adodb::Field& field, bool unpadded = false);
// The trimmed text when it is a number, else "0".
QString NumberOrZero(const QString& text);
// The delete question listing a row: headers and texts by column (column 1 first); the
// columns after the first up to columnsToShow are listed when not blank. A column beyond
// the headers or texts raises "Index out of bounds".
QString DeleteMessageText(const QStringList& headers, const QStringList& rowTexts, int columnsToShow);
// Proper case by the delimiter table: "ab cd" gives "Ab Cd", "AB-CD EF" gives "Ab-Cd Ef";
// a single word beginning "MC" gives "Mc" and a capital ("MCDONALD" gives "McDonald").
QString ProperName(const QString& name);
bool GetNameDelimeters();

// --- field values of the import and export engine ---

// The trimmed value is "" or "/  /": FieldValueIsEmpty once its first character shows nothing.
bool TrimmedValueIsEmpty(QStringView value);
// Whether the value shows at its first character that it is neither blank nor an empty date
// ("/  /"): the first test of an imported field, which most values pass. Of characters, or of the
// bytes of an ASCII text.
template <typename Char>
bool ShowsValueAtStart(std::basic_string_view<Char> value)
{
    return !value.empty() && !sys::characters::IsSpace(value.front()) && value.front() != Char('/');
}
inline bool ShowsValueAtStart(QStringView value)
{
    return ShowsValueAtStart(sys::characters::Units(value));
}
// The trimmed value is "" or "/  /".
inline bool FieldValueIsEmpty(QStringView value)
{
    return !ShowsValueAtStart(value) && TrimmedValueIsEmpty(value);
}
// The value formatted by its format word and data type word; removes every "'" from the
// value and leaves the caller's value as formatted (see the rules for dates).
QString GetFormatedFieldValue(QString& value, const QString& format, const QString& dataType,
                              std::int16_t length = 0);

// The kinds of data type word the field helpers treat apart: "CHAR", "SMALLDATETIME", "DECIMAL"
// or "MONEY", and any other word.
enum class FieldKind { Char, SmallDateTime, Number, Other };
FieldKind FieldKindOf(const QString& dataType);

// GetFormatedFieldValue for every value of one field: the format word and the data type word
// are read once, not again for each value of a file.
class FieldFormatter
{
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
        return ShowsValueAtStart(value)
               && (m_keepsStarted || (m_keepsUnpadded && !sys::characters::IsSpace(value.back())));
    }
    // FormatAcceptedUnquoted of an accepted ASCII value that shows a value at its start
    // (ShowsValueAtStart), for a format word that does no more than change the case of its
    // letters (ChangesCaseOnly): the value in that case, written at out, a byte for a byte.
    void CasedAscii(std::string_view value, char* out) const;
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
QString MorVoskPhoneNumber(const QString& value);
QString MorVoskSSN(const QString& value);
QString AppendString(const QString& first, const QString& second, const QString& separator);
// The text as a text column of size characters holds it (0: a column of no set size): the whole
// text when the column holds it (adodb::ColumnLimits::HoldsText), else its first size characters
// when only blanks (padding) follow them. A text that would lose any other character raises
// "Overflow" (6): a value is never cut. FittedLongerText: FittedText of a text of more units
// than size.
QStringView FittedLongerText(QStringView value, int size);
inline QStringView FittedText(QStringView value, int size)
{
    return value.size() <= size ? value : FittedLongerText(value, size);
}
// The day an imported date text in the usual form names, digits in "m/d/y" naming a day other
// than the zero date, in days from 1970-01-01: ConvertImportedFieldValue gives a date column
// midnight of that day (in UTC, as dates are kept). Nothing for any other text, which only
// ConvertImportedFieldValue reads.
std::optional<std::int64_t> UsualImportedDay(QStringView value);
// Digits with one "." among or after them at most, and a digit: a number, told at once, whatever
// else a number's text may hold (sys::NumericText::isNumeric).
bool IsPlainDecimal(QStringView text);
// Whether ConvertImportedFieldValue reads a column of the type as a number.
bool IsImportedNumberType(adodb::DataTypeEnum adoType);
// What ConvertImportedFieldValue gives a number column (IsImportedNumberType): blanks around the
// number make no difference, so the value is read as it stands, padded or not, exactly
// (sys::DecimalNumber). A numeric column (131) is given the number as its text, which the column
// rounds to its decimals and holds to its range when it is written; an integer (3), double (5)
// or currency (6) column the number as its type's one rule (adodb::NumberRange) stores it,
// raising "Overflow" (6), with the refusal as its description, for one the type cannot hold.
sys::Variant ConvertImportedNumber(adodb::DataTypeEnum adoType, QStringView value);
// How the import converts a value for a staging column of an ADO type: a long text (201, 203)
// or binary column takes the text whole; a number (IsImportedNumberType), a logical (11, 17) and
// a date (133, 135) column their own values; any other column the text as FittedText gives it.
enum class ImportedKind { WholeText, Text, Number, Logical, Date };
ImportedKind ImportedKindOf(adodb::DataTypeEnum adoType);
// What a logical column takes: with the value type word "LOGYES" and an element value, whether
// the value is that word; else whether it holds a "Y". A failure goes to the error trap and
// gives Empty.
sys::Variant ConvertImportedLogical(QStringView value, const QString& valueType, const QString& elementValue);
// What a date column takes of any text but the usual one (UsualImportedDay): Null for a blank
// or empty date, which is no date and never taken for an invalid one; the date it names; Null,
// after the date check, for any other text. A failure goes to the error trap and gives Empty.
sys::Variant ConvertImportedDate(QStringView value);
// The one conversion of an imported value into a staging column, of the kind ImportedKindOf
// its type gives, handed to sink in the cheapest form the column takes: sink.Text(text) for a
// text column, sink.Day(days from 1970-01-01) for the usual date, sink.Value(value) for the
// rest. A number that does not fit its column's integer or currency range, and a text longer
// than its column (of size characters), raise "Overflow" (6) to the caller, who refuses the
// value (a numeric column's own range is met where the value is written).
template <typename Sink>
void ConvertImported(ImportedKind kind, adodb::DataTypeEnum adoType, QStringView value, const QString& valueType,
                     const QString& elementValue, int size, Sink&& sink)
{
    switch (kind) {
    case ImportedKind::WholeText: sink.Text(value); return;
    case ImportedKind::Text: sink.Text(FittedText(value, size)); return;
    case ImportedKind::Number: sink.Value(ConvertImportedNumber(adoType, value)); return;
    case ImportedKind::Logical: sink.Value(ConvertImportedLogical(value, valueType, elementValue)); return;
    case ImportedKind::Date:
        if (const std::optional<std::int64_t> day = UsualImportedDay(value))
            sink.Day(*day);
        else
            sink.Value(ConvertImportedDate(value));
        return;
    }
}
// ConvertImported as a value, for a column of an ADO type of definedSize characters.
sys::Variant ConvertImportedFieldValue(adodb::DataTypeEnum adoType, const QString& value, const QString& format,
                                       const QString& valueType, const QString& elementValue, std::int16_t definedSize);
QString GetFieldDataTypeDesc(adodb::DataTypeEnum adoType);
// Whether an imported value fits its data type word: a "DECIMAL", "MONEY" or "INT" value is a
// number. A date whose format word holds no "/" is rebuilt for the caller as
// GetFormatedFieldValue rebuilds it (month/day/year from its digits).
bool IsFieldValueValid(QString& value, const QString& format, const QString& dataType, std::int16_t length);

// IsFieldValueValid for every value of one field: the format and data type words are read once,
// not again for each value of a file.
class FieldValidator
{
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
    // IsValidReadingDay of the bytes of an ASCII text.
    bool IsValidReadingDay(std::string_view ascii, std::optional<std::int64_t>& usualDay) const;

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
QString AppendMessage(const QString& message, const QString& text, bool newLine);
QString GetImportStatus(ImportStatus peImportStatus);
bool IsValidNumber(const QString& value);
QString GetFileDefFieldName(std::int32_t peFileDefField);
bool GetSuccessStatus(ImportStatus peImportStatus);
QString GetSuccessEndStatus(std::int32_t total, std::int32_t failures);
void AddInvalidLine(IFileLineLog& file, const QString& message, const QString& lineText, std::int32_t lineNumber,
                    bool lineRecorded, ImportStatus status = ImportStatus::Success);
void AddLineError(IFileLineLog& file, ImportStatus status, std::int16_t failures);
void AddInvalidField(IFileLineLog& file, const QString& first, const QString& second, const QString& third,
                     std::int32_t number, const QString& fourth, ImportStatus status);
// The FoxPro column letter of a data type word, and the column length of a letter.
QString ConvertFieldType(const QString& dataType);
std::int16_t ConvertFieldLength(const QString& typeLetter, std::int16_t length);
// Copies every field of the source's current row into the target's field of the same name
// (in the target's current row). False, after the error trap, when a field cannot be copied.
bool CopyRecord(adodb::Recordset& source, adodb::Recordset& target);

}  // namespace basApplication

}  // namespace framework
