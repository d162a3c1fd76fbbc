#pragma once

#include "framework/values/DateConversion.h"
#include "platform/adodb/types/AdoEnums.h"
#include "platform/system/CivilCalendar.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/Variant.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace framework::basApplication {

// The conversion of an imported value, a field's text, into the value its staging column takes:
// a text fitted to its column, a number read exactly, a logical by its yes word, a date.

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
// UsualImportedDay of a text that DateConversion::readDigits read as read: the day of a text
// with a "/" whose month, read first, is no more than 12; 12/30/1899 is a day like any other.
inline std::optional<std::int64_t> UsualDayOf(const DateConversion::DigitDate& read)
{
    if (read.separator != u'/' || read.leading > 12)
        return std::nullopt;
    return sys::calendar::DaysSince1970IfDay(read.year, read.month, read.day);
}
// Digits with one "." among or after them at most, and a digit: a number, told at once, whatever
// else a number's text may hold (sys::NumericText::isNumeric).
bool IsPlainDecimal(QStringView text);
// Whether ConvertImportedFieldValue reads a column of the type as a number.
bool IsImportedNumberType(adodb::DataTypeEnum adoType);
// The number an imported value of a number column holds, read exactly as it stands, padded or
// not (blanks around a number make no difference); 0 for a text that is no number.
sys::DecimalNumber ImportedNumber(QStringView value);
// What ConvertImportedFieldValue gives a number column (IsImportedNumberType), as a value: the
// ImportedNumber of the text. A numeric column (131) is given the number as its text, which the column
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
// text column, sink.Day(days from 1970-01-01) for the usual date, sink.Decimal(number) for a
// number when the sink takes one (the ImportedNumber, read once, which its column rounds and
// holds to its range where it is stored), sink.Value(value) for the rest (and for a number,
// as ConvertImportedNumber gives it, when the sink takes no decimal). A text longer than its
// column (of size characters) and a number ConvertImportedNumber refuses raise "Overflow" (6) to
// the caller, who refuses the value.
template <typename Sink>
void ConvertImported(ImportedKind kind, adodb::DataTypeEnum adoType, QStringView value, const QString& valueType,
                     const QString& elementValue, int size, Sink&& sink)
{
    switch (kind) {
    case ImportedKind::WholeText: sink.Text(value); return;
    case ImportedKind::Text: sink.Text(FittedText(value, size)); return;
    case ImportedKind::Number:
        if constexpr (requires { sink.Decimal(ImportedNumber(value)); })
            sink.Decimal(ImportedNumber(value));
        else
            sink.Value(ConvertImportedNumber(adoType, value));
        return;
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

}  // namespace framework::basApplication
