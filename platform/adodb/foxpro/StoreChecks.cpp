/*
 * Turns a connection's CHECK constraints on or off with ConnectionSettings' statements,
 * remembering the state so a request for the current state sends nothing.
 */
#include "platform/adodb/foxpro/StoreChecks.h"

#include "platform/adodb/foxpro/ConnectionSettings.h"
#include "platform/adodb/foxpro/FoxProSession.h"

namespace adodb::foxpro {

void StoreChecks::Require(bool needed)
{
    if (needed == m_on)
        return;
    const int rc =
        sqlite3_exec(m_db, needed ? ConnectionSettings::ChecksOn : ConnectionSettings::ChecksOff, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(m_db, rc);
    m_on = needed;
}

}  // namespace adodb::foxpro
