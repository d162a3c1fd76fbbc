#pragma once

#include "fuzz/support/FuzzCheck.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

namespace fuzz {

// SQLite's settings, for a target that uses SQLite: first thing in its LLVMFuzzerInitialize, as
// in every program. A refusal stops the target before its first input.
inline void ConfigureSqliteFirst()
{
    const adodb::foxpro::SqliteConfiguration& configuration = adodb::foxpro::ConfigureSqlite();
    Require(configuration.inForce, "SQLite refused its settings", configuration.refusal);
}

}  // namespace fuzz
