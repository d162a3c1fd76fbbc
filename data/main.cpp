// Lays out the program folder:
//   tw_datalayout <program folder> <folder of the schema and rows files> [program file ...]
#include "data/DataLayout.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "platform/component/ComError.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart("tw_datalayout"))
        return 1;
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argc < 3) {
        err << "usage: tw_datalayout <program folder> <data script folder> [program file ...]\n";
        return 2;
    }
    QStringList programFiles;
    for (int i = 3; i < argc; ++i)
        programFiles << QString::fromLocal8Bit(argv[i]);
    try {
        const datalayout::DataLayout layout(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                            programFiles);
        for (const datalayout::DatabaseResult& result : layout.Run()) {
            out << (result.outcome == datalayout::DatabaseOutcome::Created ? "created " : "kept    ")
                << result.path << '\n';
        }
    } catch (const com::ComError& error) {
        err << "tw_datalayout: " << error.description() << " [" << error.number() << "]\n";
        return 1;
    }
    return 0;
}
