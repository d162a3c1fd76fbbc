#pragma once

#include <QString>
#include <optional>

namespace adodb::foxpro {

// What SQLite runs with for the whole process, as ConfigureSqlite left it.
struct SqliteConfiguration {
    // SQLite took every process-wide setting of ConnectionSettings.
    bool inForce = false;
    // The bytes of a statement's journal held in memory: the value SQLite took, -1 for every
    // journal whole; nothing when it refused it, as SQLite does not tell the value it kept.
    std::optional<int> statementJournalInMemory;
    // What SQLite refused and why, for a person; empty when it took everything.
    QString refusal;
};

// Applies the process-wide settings of ConnectionSettings to SQLite. SQLite takes them only
// before its first use in the process (by this provider, an ODBC driver or any other library),
// so every program calls this first thing in main. The first call applies them; later calls
// return its outcome.
const SqliteConfiguration& ConfigureSqlite();

// ConfigureSqlite for a program's main: a refusal is said on stderr under the program's name,
// and the answer is false, on which the program ends.
bool ConfigureSqliteAtStart(const char* program);

// Raises unless ConfigureSqlite has run and SQLite took its settings: a connection opened
// without them would run the provider's long transactions at a fraction of their speed.
void RequireSqliteConfiguration();

}  // namespace adodb::foxpro
