/*
 * Answers whether a record set holds rows, and reads one field of the current row by name or by
 * position, with a Null turned into a usable value by one of two readers. The editors' reader
 * differs from basApplication's only for numeric and currency columns.
 */
#include "framework/values/RecordReading.h"

#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"

#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"

namespace framework {

bool HasNoRows(const adodb::Recordset& rs)
{
    return rs.IsBOF() && rs.IsEOF();
}

bool HasRows(const adodb::Recordset* rs)
{
    return rs && !HasNoRows(*rs);
}

bool HasOpenRows(const adodb::Recordset* rs)
{
    // The state is tested before the position, so a closed set is never asked whether it stands at
    // its beginning or its end.
    return rs && rs->State() != adodb::ObjectStateEnum::Closed && !HasNoRows(*rs);
}

QString FieldText(adodb::Recordset& rs, const QString& column)
{
    return basApplication::ReturnFieldValue(rs.Fields().Item(column)).toString();
}

QString TrimmedFieldText(adodb::Recordset& rs, const QString& column)
{
    return FieldText(rs, column).trimmed();
}

QString TrimmedFieldText(adodb::Recordset& rs, int column)
{
    return basApplication::ReturnFieldValue(rs.Fields().Item(column)).toString().trimmed();
}

bool FieldFlag(adodb::Recordset& rs, const QString& column)
{
    return basApplication::ReturnFieldValue(rs.Fields().Item(column)).toBool();
}

sys::Variant EditorFieldValue(const adodb::Field& field)
{
    using Type = adodb::DataTypeEnum;
    // Any failure inside is trapped, and the caller then gets an empty Variant.
    return runTrapped(QStringLiteral("ReturnFieldValue"), QStringLiteral("clsAllForms"), sys::Variant(),
                      [&]() -> sys::Variant {
                          const sys::Variant value = field.Value();
                          switch (field.Type()) {
                          // basApplication's reader gives "" for a Null numeric and 0 for a Null
                          // currency; these two cases swap that, so a Null numeric reads as 0
                          // here.
                          case Type::Numeric: return value.isMissing() ? sys::Variant(0) : value;
                          case Type::Currency: return value.isMissing() ? sys::Variant(QString()) : value;
                          default: return basApplication::ReturnFieldValue(field.Type(), value);
                          }
                      });
}

QString EditorFieldText(adodb::Recordset& rs, const QString& column)
{
    return EditorFieldValue(rs.Fields().Item(column)).toString().trimmed();
}

}  // namespace framework
