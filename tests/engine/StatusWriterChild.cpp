// A test-only program: writes the run log of runs of one file definition in a program folder,
// in step with a second copy of itself, so that both write the file's status row at once.
//
//   status_writer_child <program folder> <file definition id stem> <rounds> <meeting folder> <name>
//
// Round n runs the file definition whose id is the stem and n in three digits, a file no run has
// run before. Each round starts a run's log and selects the file, then waits in the meeting
// folder until the other copy has done the same, and ends the run's log. It writes "round <n> ok"
// or "round <n> failed: <why>" for each round.
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "framework/values/ImportStatus.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "tests/engine/ChildProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

// Marks this copy as come to the round and waits until both copies have.
void Meet(const QDir& meeting, int round, const QString& name)
{
    QFile mark(meeting.filePath(QStringLiteral("%1-%2").arg(round).arg(name)));
    if (!mark.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "cannot mark round %d in %s\n", round, qPrintable(meeting.path()));
    mark.close();
    while (meeting.entryList({QStringLiteral("%1-*").arg(round)}, QDir::Files).size() < 2)
        QThread::usleep(200);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: status_writer_child <program folder> <file definition id stem> <rounds> "
                             "<meeting folder> <name>\n");
        return 2;
    }
    const enginetest::ChildProgram program(args[1]);

    const QDir meeting(args[4]);
    const int rounds = args[3].toInt();
    bool everyRoundWritten = true;
    for (int round = 1; round <= rounds; ++round) {
        engine::CIBatchCreator run{engine::StagingWait(engine::StagingTransaction::DefaultWait)};
        run.StartImport(engine::CIBatch::ImportDirection);
        run.ITableHelper()->AddTable(args[2] + QStringLiteral("%1").arg(round, 3, 10, QLatin1Char('0')));
        run.ITableHelper()->AddResult(framework::ImportStatus::Success);
        run.IBatchHelper()->AddResult(framework::ImportStatus::Success);
        Meet(meeting, round, args[5]);
        if (run.EndImport()) {
            std::printf("round %d ok\n", round);
        } else {
            std::printf("round %d failed: %s\n", round, qPrintable(run.WriteFailure()));
            everyRoundWritten = false;
        }
        std::fflush(stdout);
    }
    return everyRoundWritten ? 0 : 1;
}
