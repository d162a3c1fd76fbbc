#pragma once

#include "dataaccess/common/IcDataAccess.h"
#include "platform/component/ComError.h"

namespace adodb {
class Recordset;
}

namespace dwexado {

// What the SQL Server and MySQL engines do around a batch update: rows are found by key
// and row version, nothing is read back, and one marked kind of conflict is not reported.
class ServerBatchUpdate {
public:
    // "Update Criteria" = 3 (key and timestamp), "Update Resync" = 0 (none).
    static void prepare(adodb::Recordset& rs);

    // True when the error is the row-not-located conflict and the first field's base column
    // name (its property at index 1) is "MARNEPT", both compared exactly. The record set's
    // connection is then closed, so the swallowed failure leaks nothing. A missing record set
    // tolerates nothing; a set without fields raises its own error.
    static bool tolerates(const RecordsetPtr& rs, const com::ComError& error);
};

}  // namespace dwexado
