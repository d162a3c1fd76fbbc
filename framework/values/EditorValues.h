#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/system/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace adodb {
class Field;
class Recordset;
}  // namespace adodb

namespace framework::basApplication {

// The values and texts the editors and the engine's records take from a row: a field's value with
// Null replaced, a number's text or zero, the delete question, texts joined, a record copied.

// A field value with Null replaced by its type's default: 3 and 6 give 0, 11 and 16 False,
// 129 ""; a date (133) shows as "mm/dd/yy" or "  /  /  " when empty; a date and time (135)
// that is missing gives today; any other type gives "" for Null.
sys::Variant ReturnFieldValue(const adodb::Field& field);
sys::Variant ReturnFieldValue(adodb::DataTypeEnum adoType, const sys::Variant& value);
// The text trimmed of its blanks when it is a number, else "0". A blank is the space alone, as
// in every trim of a value (sys::characters::IsPaddingBlank).
QString NumberOrZero(const QString& text);
// Whether the text is a number (sys::NumericText::isNumeric).
bool IsValidNumber(const QString& value);
// The delete question listing a row: headers and texts by column (column 1 first); the
// columns after the first up to columnsToShow are listed when not blank. A column beyond
// the headers or texts raises "Index out of bounds".
QString DeleteMessageText(const QStringList& headers, const QStringList& rowTexts, int columnsToShow);
// The two texts trimmed of their blanks (the space alone) and joined by the separator; the second
// alone when the first is blank.
QString AppendString(const QString& first, const QString& second, const QString& separator);
// The two texts trimmed and joined on a new line (CR LF) or by a space; the second alone when
// the first is blank.
QString AppendMessage(const QString& message, const QString& text, bool newLine);
// The column of a file definition by its number: 0 "dl_fileid", 1 "dl_desc", 2 "dllocation",
// 3 "dl_order"; "" for any other.
QString GetFileDefFieldName(std::int32_t peFileDefField);
// Copies every field of the source's current row into the target's field of the same name
// (in the target's current row). False, after the error trap, when a field cannot be copied.
bool CopyRecord(adodb::Recordset& source, adodb::Recordset& target);

}  // namespace framework::basApplication
