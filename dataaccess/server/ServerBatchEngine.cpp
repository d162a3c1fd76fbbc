/*
 * Sets a record set to find rows by key and timestamp with no resync for batch updates. After a
 * failed update it decides whether the error is the one marked conflict to swallow, and closes the
 * open connection when it is.
 */
#include "dataaccess/server/ServerBatchEngine.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"

namespace dwexado {

void ServerBatchEngine::prepareBatchUpdate(adodb::Recordset& rs) const
{
    rs.Properties().Item(QStringLiteral("Update Criteria")).SetValue(static_cast<int>(adodb::UpdateCriteriaEnum::TimeStamp));
    rs.Properties().Item(QStringLiteral("Update Resync")).SetValue(static_cast<int>(adodb::ResyncEnum::None));
}

bool ServerBatchEngine::toleratesUpdateFailure(const RecordsetPtr& rs, const com::ComError& error) const
{
    if (!rs)
        return false;
    // Both tests compare exactly: another case of the name, or any other error description, is
    // reported as usual.
    const bool marked = rs->Fields().Item(0).Properties().Item(1).Value().toString() == QLatin1String("MARNEPT");
    if (!marked || error.description() != com::errors::Text(com::errors::RowNotLocated))
        return false;
    // Reported as success: the connection this call opened must not stay open behind it.
    const adodb::ConnectionPtr cn = rs->ActiveConnection();
    // The connection is closed only when there is one and it is open; an absent or already closed
    // connection is left alone.
    if (cn && cn->State() == adodb::ObjectStateEnum::Open)
        cn->Close();
    return true;
}

}  // namespace dwexado
