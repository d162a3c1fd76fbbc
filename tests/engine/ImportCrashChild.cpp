// A test-only program: runs one import of every configured import file of a program folder, as
// the import run dialog runs it, and stops dead at a chosen point so that its parent can kill it
// there. When it reaches the point it writes "stopped <point>" on its standard output and waits
// for the kill; a run that never reaches it ends with "finished ok" or "finished failed: <why>".
//
//   import_crash_child <program folder> <point>[:<count>] [hold=<ms>|hold=told] [wait=<ms>] [memory=<MiB>]
//
// With hold the child does not wait for a kill at the point: it says "stopped <point>", pauses
// that long (or until a line comes on its standard input) and runs on. With wait each file waits
// at most that long for another import's writes; a file that finds another import writing says
// "waiting" on its standard output.
// With memory the run may take only that much more address space than the child had before it.
//
// Points: "none" (run to the end); "reading" and "checking" (after <count> lines read from the
// file, or taken through the line loop); "updating" and "adding" (inside the staging table's
// update and add batch writes, after <count> of their rows); "between-batches" (when the first
// statement that inserts into the staging table begins: the updates are written, no new row is
// yet); "logging-batch" (inside the first write of the run's batch row); "logging-file" (inside
// the write of a file's row of the run log); "logging-lines" (inside the write of the run log's
// line rows, after <count> of them); "committing" (when the commit of the transaction that wrote
// the staging table begins: every row of the file and of its log is written, none committed);
// "logging-status" (inside the write of the file's status row, on the transaction of its rows);
// "ending-batch" (inside the write of the run's end into its batch row). The write points are
// caught through an update hook on every SQLite connection the process opens, so the kill lands
// inside the write's transaction.
#include "engine/drivers/CImportData.h"
#include "engine/import/CImportHelper.h"
#include "engine/import/ImportMessages.h"
#include "engine/run/EngineGlobals.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "tests/engine/ChildProgram.h"

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct StopPoint {
    QString name;
    int count = 0;
    // For the write points: the statement kind and the table it is caught on.
    int operation = 0;
    QString table;
    int seen = 0;
    int holdMs = -1;  // pause that long at the point and run on; wait for the kill when negative
    bool holdUntilTold = false;  // pause until a line comes on the standard input, and run on
    bool reached = false;
};

StopPoint g_stop;

void StopHere()
{
    if (g_stop.reached)
        return;
    g_stop.reached = true;
    std::printf("stopped %s\n", qPrintable(g_stop.name));
    std::fflush(stdout);
    if (g_stop.holdUntilTold) {
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            std::fprintf(stderr, "import_crash_child: the standard input ended before it said to go on\n");
        return;
    }
    if (g_stop.holdMs >= 0) {
        usleep(useconds_t(g_stop.holdMs) * 1000);
        return;
    }
    for (;;)
        pause();
}

// The connection that wrote a row of the staging table, once one has.
sqlite3* g_stagingWriter = nullptr;
const QString kStagingTable = QStringLiteral("people");

int OnStatement(unsigned, void* db, void* statement, void*)
{
    if (g_stop.name != QLatin1String("between-batches") && g_stop.name != QLatin1String("committing"))
        return 0;
    const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).simplified();
    if (g_stop.name == QLatin1String("committing")) {
        if (db == g_stagingWriter && sql.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive))
            StopHere();
        return 0;
    }
    if (sql.startsWith(QLatin1String("INSERT INTO"), Qt::CaseInsensitive)
        && sql.section(u' ', 2, 2).remove(u'"').compare(kStagingTable, Qt::CaseInsensitive) == 0)
        StopHere();
    return 0;
}

void OnRowWritten(void* db, int operation, const char*, const char* table, sqlite3_int64)
{
    if (QString::fromUtf8(table).compare(kStagingTable, Qt::CaseInsensitive) == 0)
        g_stagingWriter = static_cast<sqlite3*>(db);
    if (operation != g_stop.operation || QString::fromUtf8(table).compare(g_stop.table, Qt::CaseInsensitive) != 0)
        return;
    if (++g_stop.seen >= g_stop.count)
        StopHere();
}

// Runs for every database connection the process opens from now on. A page cache this small
// makes a write spill its pages into the database file long before it commits, as the write of
// a large import does: a kill then finds the file itself half written, and only the journal can
// make it whole again.
int WatchConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_update_hook(db, &OnRowWritten, db);
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &OnStatement, db);
    // A small cache, so a large file's changes go into the file before its commit. The pragma reads
    // the schema, which a connection opened while another holds the database whole cannot yet do:
    // such a connection goes on with the usual cache, its open not failed by the pragma's error
    // (SQLite ends an open whose connection holds one once the extensions ran).
    if (sqlite3_exec(db, "PRAGMA cache_size = 16; PRAGMA cache_spill = 16", nullptr, nullptr, nullptr) != SQLITE_OK)
        return sqlite3_exec(db, "SELECT 1", nullptr, nullptr, nullptr);
    return SQLITE_OK;
}

// Lets the process take only so much more address space than it holds now.
void LimitMemory(int mebibytes)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    rlim_t held = 0;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            held = rlim_t(std::stoull(line.substr(7))) * 1024;
    const rlimit limit{held + rlim_t(mebibytes) * 1024 * 1024, held + rlim_t(mebibytes) * 1024 * 1024};
    setrlimit(RLIMIT_AS, &limit);
}

bool ParseStopPoint(const QString& text, const QString& stagingTable)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    g_stop.name = parts.front();
    g_stop.count = parts.size() > 1 ? parts[1].toInt() : 1;
    const struct {
        const char* name;
        int operation;
        QString table;
    } writes[] = {
        {"updating", SQLITE_UPDATE, stagingTable},
        {"adding", SQLITE_INSERT, stagingTable},
        {"logging-file", SQLITE_INSERT, QStringLiteral("ifile")},
        {"logging-lines", SQLITE_INSERT, QStringLiteral("iline")},
        {"logging-batch", SQLITE_INSERT, QStringLiteral("IBATCH")},
        {"ending-batch", SQLITE_UPDATE, QStringLiteral("IBATCH")},
        {"logging-status", SQLITE_INSERT, QStringLiteral("ITABLE")},
    };
    for (const auto& write : writes) {
        if (g_stop.name == QLatin1String(write.name)) {
            g_stop.operation = write.operation;
            g_stop.table = write.table;
            return true;
        }
    }
    return g_stop.name == QLatin1String("none") || g_stop.name == QLatin1String("reading")
           || g_stop.name == QLatin1String("checking") || g_stop.name == QLatin1String("between-batches")
           || g_stop.name == QLatin1String("committing");
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The staging table whose writes are watched: the one the crash test's definition names.
    std::optional<int> waitMs;
    std::optional<int> memoryMiB;
    bool optionsRead = true;
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString name = args[i].section(u'=', 0, 0);
        bool number = false;
        const int value = args[i].section(u'=', 1).toInt(&number);
        if (args[i] == QLatin1String("hold=told")) {
            g_stop.holdUntilTold = true;
            continue;
        }
        optionsRead = optionsRead && number;
        if (name == QLatin1String("hold"))
            g_stop.holdMs = value;
        else if (name == QLatin1String("wait"))
            waitMs = value;
        else if (name == QLatin1String("memory"))
            memoryMiB = value;
        else
            optionsRead = false;
    }
    if (args.size() < 3 || !optionsRead || !ParseStopPoint(args[2], kStagingTable)) {
        std::fprintf(stderr, "usage: import_crash_child <program folder> <point>[:<count>] [hold=<ms>|hold=told] "
                             "[wait=<ms>] [memory=<MiB>]\n");
        return 2;
    }
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&WatchConnection));

    const enginetest::ChildProgram program(args[1]);

    engine::CImportData run;
    if (waitMs)
        run.SetStagingWait(std::chrono::milliseconds(*waitMs));
    if (memoryMiB)
        LimitMemory(*memoryMiB);
    QString step;
    QObject::connect(&run, &engine::CImportData::CurrentProcessAction, [&](const QString& text) {
        step = text;
        if (text == engine::ImportMessages::WaitingForStagingDatabase) {
            std::printf("waiting\n");
            std::fflush(stdout);
        }
    });
    QObject::connect(&run, &engine::CImportData::ItemsProcessed, [&](int lines) {
        const bool reading = step.startsWith(QLatin1String("Reading import file"));
        const bool checking = step.startsWith(QLatin1String("Importing data into"));
        if (lines >= g_stop.count
            && ((reading && g_stop.name == QLatin1String("reading"))
                || (checking && g_stop.name == QLatin1String("checking"))))
            StopHere();
    });
    const bool imported = run.RunFiles(QStringLiteral("ALL"));
    if (imported)
        std::printf("finished ok\n");
    else
        std::printf("finished failed: %s\n", qPrintable(run.ErrorMessage()));
    return imported ? 0 : 1;
}
