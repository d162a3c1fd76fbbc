#pragma once

#include <QString>

namespace adodb {
class Recordset;
}  // namespace adodb

namespace staging {

// A field of the current row as the editors show it: Null as its type's default, trimmed.
QString RecordText(adodb::Recordset& rs, const QString& field);

}  // namespace staging
