#pragma once

#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QString>

namespace datalayout::testing {

// A connection to a database of a laid-out program folder, opened through the embedded
// FoxPro provider as the program opens it.
adodb::ConnectionPtr OpenDatabase(const QString& path);
// All rows of a query, in a client-side set that outlives its connection.
adodb::RecordsetPtr Query(const QString& path, const QString& sql);
void Execute(const QString& path, const QString& sql);
// The trimmed text of a field of the current row.
QString Text(adodb::Recordset& rows, const QString& field);

}  // namespace datalayout::testing
