#pragma once

namespace adodb {

// Registers "ADODB.Connection" and "ADODB.Recordset" with the class registry.
void RegisterADODB();

}  // namespace adodb
