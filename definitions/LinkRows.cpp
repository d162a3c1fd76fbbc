/*
 * Row helpers for the link database. LinkDL and LinkIC resolve its data source and catalogue from
 * the one LinkDatabase location, and FieldText and SetField read and write a named column of a
 * record set's current row.
 */
#include "definitions/LinkRows.h"

#include "framework/clsAllForms.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/Recordset.h"

namespace definitions::LinkRows {

namespace {

constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;

}  // namespace

QString LinkDL()
{
    return mdlMainFunc::GetDL(kLink);
}

QString LinkIC()
{
    return mdlMainFunc::GetIC(kLink);
}

QString FieldText(adodb::Recordset& rs, const QString& name)
{
    return framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(name)).toString().trimmed();
}

void SetField(adodb::Recordset& rs, const char* name, const sys::Variant& value)
{
    rs.Fields().Item(QLatin1String(name)).SetValue(value);
}

}  // namespace definitions::LinkRows
