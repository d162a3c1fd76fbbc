#pragma once

#include "platform/system/Variant.h"

#include <QString>

namespace adodb {
class Recordset;
}  // namespace adodb

namespace definitions {

// What the definition editors share when they read and write rows of the link database.
namespace LinkRows {

// The data source and catalogue of the link database.
QString LinkDL();
QString LinkIC();
// The trimmed text of a column of the current row (Null as "").
QString FieldText(adodb::Recordset& rs, const QString& name);
void SetField(adodb::Recordset& rs, const char* name, const sys::Variant& value);

}  // namespace LinkRows

}  // namespace definitions
