// Prints what the run log costs for a file whose every line is rejected: the time and the peak
// memory of logging the lines, and of writing the log at the file's end.
//
// bench_runlog [lines]
#include "bench/EngineProgram.h"
#include "bench/Measure.h"
#include "bench/PeakMemory.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIFile.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

namespace app = framework::basApplication;
using framework::ImportStatus;

// A line as a flat file of ten fields gives it, with its number in it.
QString LineText(int number)
{
    return QStringLiteral("%1,Surname%1,Given,1 Long Street,Springfield,IL,62701,05/17/1984,A,%2")
        .arg(number, 8, 10, QLatin1Char('0'))
        .arg(number % 997);
}

long long ILineRows()
{
    const QString staging = mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase);
    const dwexado::RecordsetPtr rows =
        gobjDataAccess->CustomSqlRs(staging, QString(), QStringLiteral("SELECT COUNT(*) AS n FROM iline"));
    return rows->Fields()[0].Value().toInt64();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication application(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir folder;
    bench::StartEngineProgram(folder.path());

    bench::PeakMemory memory;
    memory.Reset();
    engine::CIFile file{engine::StagingWait(engine::StagingTransaction::DefaultWait)};
    file.StartBatch(QStringLiteral("BATCH"), QStringLiteral("4049000000000101"), 1);
    file.StartFileLine(10);
    const bench::Stopwatch logging;
    for (int i = 1; i <= lines; ++i) {
        app::AddInvalidLine(file, QStringLiteral("The line length does not match the file specification."), LineText(i),
                            i, false);
        app::AddLineError(file, ImportStatus::Failed, 0);
    }
    file.SetTotalLineNumber(lines);
    file.EndFileLine(ImportStatus::Partial);
    file.AddResult(ImportStatus::Partial);
    const bench::Timing logged = logging.Elapsed();
    const double loggedPeak = memory.PeakMiB();
    std::printf("%d rejected lines logged in %8.3f s (cpu %8.3f s), peak memory %8.1f MiB\n", lines, logged.wall,
                logged.cpu, loggedPeak);

    const bench::Stopwatch writing;
    const bool written = file.EndBatch();
    const bench::Timing wrote = writing.Elapsed();
    std::printf("the log written at the file's end in %8.3f s (cpu %8.3f s), peak memory %8.1f MiB\n", wrote.wall,
                wrote.cpu, memory.PeakMiB());
    const long long rows = ILineRows();
    std::printf("%s: %lld line rows stored\n", written && rows == lines ? "ok" : "FAILED", rows);
    return written && rows == lines ? 0 : 1;
}
