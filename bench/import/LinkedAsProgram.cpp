// A process linked as the program tarnwell is, with every library the program loads, that imports
// the import bench's 100-line file as bench_import's fresh process does: what a fresh process of
// the program costs to start, import that file and end, counted whole by bench_import's
// instruction mode. Not run alone: bench_import_linked FOLDER, on the folder the import bench laid out.
#include "bench/import/FreshRun.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    if (argc < 2 || !adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication app(argc, argv);
    return bench::FreshRun(QString::fromLocal8Bit(argv[1]));
}
