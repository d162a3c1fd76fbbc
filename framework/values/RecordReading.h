#pragma once

#include "platform/system/Variant.h"

#include <QString>

namespace adodb {
class Field;
class Recordset;
}  // namespace adodb

namespace framework {

// Reading a record: whether a set holds rows, and the text or the flag of a field. Two readings of a
// Null stand side by side: the engine's and the reports' (basApplication::ReturnFieldValue) and
// the editors' (clsAllForms::ReturnFieldValue), which reads a Null number (131) as 0 and a Null
// currency (6) as "".

// True when a record set is at its beginning and at its end at once.
bool HasNoRows(const adodb::Recordset& rs);
// True for a set that is there and holds rows.
bool HasRows(const adodb::Recordset* rs);
// True for a set that is there, open, and holds rows.
bool HasOpenRows(const adodb::Recordset* rs);

// The text of a field as it stands, its Null read as basApplication::ReturnFieldValue reads it.
QString FieldText(adodb::Recordset& rs, const QString& column);
// FieldText, trimmed.
QString TrimmedFieldText(adodb::Recordset& rs, const QString& column);
QString TrimmedFieldText(adodb::Recordset& rs, int column);
// A logical field as a Boolean, its Null read as basApplication::ReturnFieldValue reads it.
bool FieldFlag(adodb::Recordset& rs, const QString& column);

// The value of a field as the editors read it: a Null number (131) is 0, a Null currency (6)
// is "", any other type as basApplication::ReturnFieldValue; a failure goes to the error trap
// in the name of clsAllForms.
sys::Variant EditorFieldValue(const adodb::Field& field);
// The trimmed text of EditorFieldValue.
QString EditorFieldText(adodb::Recordset& rs, const QString& column);

}  // namespace framework
