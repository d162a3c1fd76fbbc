// Figures of the import report on a large run log: runs of ten files each and a given number of
// logged lines spread evenly over the files. Shows the time to open the report (runs and files
// read, the newest run's first file and its lines shown), to choose another file, and, beside
// them, the time of reading the whole line log at once, which the report no longer does.
// Run a Release build:  bench_report [lines]
#include "bench/EngineProgram.h"
#include "bench/Measure.h"
#include "bench/PeakMemory.h"
#include "engine/dialogs/frmImportReport.h"
#include "framework/values/Globals.h"
#include "framework/values/clsDateHandler.h"
#include "framework/combos/clsUITools.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRuns = 100;
constexpr int kFilesPerRun = 10;

// Writes the log straight into the staging database file: the run log classes would take
// minutes for a million lines, and what is measured here is the reading.
void WriteLog(const QString& database, long long lines)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(database.toUtf8().constData(), &db) != SQLITE_OK)
        std::abort();
    const long long files = kRuns * kFilesPerRun;
    const QString sql =
        QStringLiteral(
            "BEGIN;"
            "INSERT INTO ITABLE (itableid, istatus, tdesc) "
            "  WITH RECURSIVE d(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < {PERRUN}) "
            "  SELECT printf('4049%012d', n), 'ISP', printf('Definition %d', n) FROM d;"
            "INSERT INTO IBATCH (IBATCHID, rundate, runstart, runend, result, notes, success, fail, total, direction) "
            "  WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < {RUNS}) "
            "  SELECT printf('B%035d', n), date('2011-01-01', printf('+%d days', n)), "
            "         datetime('2011-01-01 09:00:00', printf('+%d days', n)), "
            "         datetime('2011-01-01 09:30:00', printf('+%d days', n)), 'ISP', '', 5, 5, 10, 'I' FROM r;"
            "INSERT INTO ifile (ifileid, ibatchid, itableid, runorder, fileloc, result, notes, success, fail, total) "
            "  WITH RECURSIVE f(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM f WHERE n < {FILES} - 1) "
            "  SELECT printf('F%035d', n), printf('B%035d', n / {PERRUN} + 1), printf('4049%012d', n % {PERRUN} + 1), "
            "         n % {PERRUN} + 1, printf('/data/import/file%d.txt', n % {PERRUN} + 1), 'ISP', '', 100, {FAILS}, "
            "100 + {FAILS} FROM f;"
            "INSERT INTO iline (ilineid, ifileid, linenum, linetext, result, notes, success, fail, total, validtype) "
            "  WITH RECURSIVE l(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM l WHERE n < {LINES} - 1) "
            "  SELECT printf('L%035d', n), printf('F%035d', n % {FILES}), n / {FILES} + 1, "
            "         printf('%d,SMITH,JOHN,13/45/1998,XX,some more fields of the line', n), 'IFA', "
            "         'Birth Date: invalid date.', 0, 1, 1, 'RF' FROM l;"
            "COMMIT;")
            // Named fields, since the statements hold printf formats of their own.
            .replace(QStringLiteral("{RUNS}"), QString::number(kRuns))
            .replace(QStringLiteral("{PERRUN}"), QString::number(kFilesPerRun))
            .replace(QStringLiteral("{FILES}"), QString::number(files))
            .replace(QStringLiteral("{FAILS}"), QString::number(lines / files))
            .replace(QStringLiteral("{LINES}"), QString::number(lines));
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error);
        std::abort();
    }
    sqlite3_close(db);
}

double Milliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication app(argc, argv);
    const long long lines = argc > 1 ? std::atoll(argv[1]) : 1000000;

    const QTemporaryDir folder;
    bench::StartEngineProgram(folder.path());
    gobjDateHandler = std::make_shared<framework::clsDateHandler>();
    gobjUITools = std::make_shared<framework::clsUITools>();
    WriteLog(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase), lines);
    bench::PrintLoad("at the start");
    std::printf("run log: %d runs, %d files, %lld lines\n", kRuns, kRuns * kFilesPerRun, lines);

    bench::PeakMemory memory;
    memory.Reset();
    QElapsedTimer timer;
    timer.start();
    auto report = std::make_unique<engine::frmImportReport>();
    const double opening = Milliseconds(timer);
    std::printf("%-44s %10.1f ms %8.1f MiB peak, %d lines listed\n", "open the report", opening, memory.PeakMiB(),
                report->ui.lvwView->topLevelItemCount());

    timer.restart();
    constexpr int kChoices = 50;
    for (int i = 0; i < kChoices; ++i)
        report->ui.cboFile->setCurrentIndex((i + 1) % report->ui.cboFile->count());
    std::printf("%-44s %10.2f ms per choice\n", "choose another file", Milliseconds(timer) / kChoices);

    timer.restart();
    report->ui.cboImportRun->setCurrentIndex(report->ui.cboImportRun->count() - 1);
    std::printf("%-44s %10.2f ms\n", "choose another run", Milliseconds(timer));
    report.reset();

    memory.Reset();
    timer.restart();
    const auto whole = gobjDataAccess->AllTableRecords(mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase),
                                                       QString(), QStringLiteral("iline"), QStringLiteral("*"), true,
                                                       true, QStringLiteral("linenum"), QStringLiteral("ASC"), false);
    std::printf("%-44s %10.1f ms %8.1f MiB peak, %lld rows\n", "for comparison: read the whole line log",
                Milliseconds(timer), memory.PeakMiB(), static_cast<long long>(whole->RecordCount()));
    bench::PrintLoad("at the end");
    gobjDataAccess.reset();
    return 0;
}
