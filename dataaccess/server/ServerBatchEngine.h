#pragma once

#include "dataaccess/common/AdoEngine.h"

namespace dwexado {

// The engines of the SQL Server and MySQL kind (clsSqlAdo, clsMySqlAdo) around a batch update:
// rows are found by key and row version, nothing is read back, and one marked kind of conflict
// is not reported.
class ServerBatchEngine : public AdoEngine {
protected:
    // "Update Criteria" = 3 (key and timestamp), "Update Resync" = 0 (none).
    void prepareBatchUpdate(adodb::Recordset& rs) const override;

    // True when the error is the row-not-located conflict and the first field's base column
    // name (its property at index 1) is "MARNEPT", both compared exactly. The record set's
    // connection is then closed, so the swallowed failure leaks nothing. A missing record set
    // tolerates nothing; a set without fields raises its own error.
    bool toleratesUpdateFailure(const RecordsetPtr& rs, const com::ComError& error) const override;
};

}  // namespace dwexado
