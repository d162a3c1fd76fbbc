/*
 * Applies SQLite's process-wide settings once and keeps the outcome for every later caller. Apply
 * tries each setting and gathers the words of each refusal. TheOutcome holds that result behind a
 * mutex, and ConfigureSqlite fills it on the first call. RequireSqliteConfiguration only reads it,
 * so it raises both when ConfigureSqlite never ran and when SQLite refused a setting.
 */
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/foxpro/ConnectionSettings.h"

#include <QStringList>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>

namespace adodb::foxpro {

namespace {
// One process-wide setting, refused or taken; the text of a refusal names it.
QString Refusal(int rc, const char* setting, int value)
{
    // An empty text means the setting was taken; Apply keeps only the non-empty ones.
    if (rc == SQLITE_OK)
        return {};
    return QStringLiteral("SQLite refused %1 = %2 (%3): it takes its settings only before its first use in the process")
        .arg(QLatin1String(setting))
        .arg(value)
        .arg(QString::fromUtf8(sqlite3_errstr(rc)));
}

SqliteConfiguration Apply()
{
    SqliteConfiguration applied;
    QStringList refused;
    const QString statistics = Refusal(sqlite3_config(SQLITE_CONFIG_MEMSTATUS, ConnectionSettings::MemoryStatistics),
                                       "SQLITE_CONFIG_MEMSTATUS", ConnectionSettings::MemoryStatistics);
    const int journal = ConnectionSettings::StatementJournalInMemory;
    const QString spill =
        Refusal(sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, journal), "SQLITE_CONFIG_STMTJRNL_SPILL", journal);
    // SQLite does not tell the value it kept after a refusal, so the field stays empty then.
    if (spill.isEmpty())
        applied.statementJournalInMemory = journal;
    for (const QString& refusal : {statistics, spill})
        if (!refusal.isEmpty())
            refused << refusal;
    // Both settings are tried even when the first is refused, so the refusal names every setting
    // SQLite turned down, joined by "; ".
    applied.inForce = refused.isEmpty();
    applied.refusal = refused.join(QStringLiteral("; "));
    return applied;
}

// The outcome of the first ConfigureSqlite, none before it.
struct Outcome {
    std::mutex lock;
    std::optional<SqliteConfiguration> applied;
};
Outcome& TheOutcome()
{
    // A function-local static built on first use, so the mutex exists before any caller locks it.
    static Outcome outcome;
    return outcome;
}
}  // namespace

const SqliteConfiguration& ConfigureSqlite()
{
    Outcome& outcome = TheOutcome();
    const std::lock_guard<std::mutex> hold(outcome.lock);
    // Later calls return the same stored outcome without calling sqlite3_config again.
    if (!outcome.applied)
        outcome.applied = Apply();
    return *outcome.applied;
}

bool ConfigureSqliteAtStart(const char* program)
{
    const SqliteConfiguration& configuration = ConfigureSqlite();
    if (!configuration.inForce)
        std::fprintf(stderr, "%s: %s\n", program, qUtf8Printable(configuration.refusal));
    return configuration.inForce;
}

void RequireSqliteConfiguration()
{
    Outcome& outcome = TheOutcome();
    const std::lock_guard<std::mutex> hold(outcome.lock);
    // This never applies the settings itself; it only reports that ConfigureSqlite did not run.
    if (!outcome.applied)
        RaiseError(errors::IllegalOperation,
                   QStringLiteral("SQLite's settings were not applied: a program applies them first thing, "
                                  "before it opens a database"));
    if (!outcome.applied->inForce)
        RaiseError(errors::IllegalOperation, outcome.applied->refusal);
}

}  // namespace adodb::foxpro
