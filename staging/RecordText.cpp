/*
 * Reads one field of the current row through the shared field reader and returns it as trimmed
 * text.
 */
#include "staging/RecordText.h"

#include "framework/clsAllForms.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/Recordset.h"

namespace staging {

QString RecordText(adodb::Recordset& rs, const QString& field)
{
    return framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(field)).toString().trimmed();
}

}  // namespace staging
