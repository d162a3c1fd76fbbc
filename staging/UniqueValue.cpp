/*
 * Checks a catalogue column for a duplicate by reading the table and comparing each row. The row
 * being edited and rows outside the scope are skipped.
 */
#include "staging/UniqueValue.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/values/Globals.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"

namespace staging {

bool UniqueValue::TakenByOtherRow(const QString& value, const QString& ownKey, const QString& scopeValue) const
{
    const QString wanted = value.trimmed();
    const QString own = ownKey.trimmed();
    const QString scope = scopeValue.trimmed();
    // For example, key "id", field "name" and scope "tbl" read "id,name,tbl"; without a scope only
    // the first two are read.
    const QString columns = keyField + u',' + field + (scopeField.isEmpty() ? QString() : u',' + scopeField);
    const auto rs =
        gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(location), mdlMainFunc::GetIC(location), table, columns);
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        adodb::Fields& fields = rs->Fields();
        if (!own.isEmpty() && fields.Item(keyField).Value().toString().trimmed() == own)
            continue;
        if (!scopeField.isEmpty() && fields.Item(scopeField).Value().toString().trimmed() != scope)
            continue;
        if (fields.Item(field).Value().toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString UniqueValue::EditedRowKey(bool adding) const
{
    // There is no key while adding or when no record is open, so no row is skipped.
    if (adding || !grsEditRecord)
        return {};
    return grsEditRecord->Fields().Item(keyField).Value().toString();
}

}  // namespace staging
