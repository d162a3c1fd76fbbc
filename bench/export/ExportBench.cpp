// Prints what the export of one file costs on a 1,000,000-row staging table of ten columns of
// mixed types (texts, a date, a number, a logical, a translated code), delimited with a header,
// beside the sqlite3 shell printing the columns the export writes (every element but the skipped
// one) of the same table as CSV with a header, the median of three runs in the same run, and the
// export's peak memory. Both files are counted: a failed export, or a file of other lines than the
// table's rows and a header, leaves the goal unjudged. Run a Release build:
// bench_export [rows]              the whole bench, judged by CPU time
// bench_export rows instructions   the export and the shell at that many rows, each once natively for
//                                  its CPU time and once counted by valgrind's callgrind: the program
//                                  runs itself again under valgrind --tool=callgrind --instr-atstart=no,
//                                  where the export alone is counted (a CountedStep), and the shell is
//                                  counted whole; the ratio goal is judged by instructions a row, which
//                                  the machine's load does not move, the CPU ratio beside it
#include "bench/EngineProgram.h"
#include "bench/Instructions.h"
#include "bench/Measure.h"
#include "bench/PeakMemory.h"
#include "bench/Ratios.h"
#include "bench/SqliteShell.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/export/CExportHelper.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using bench::CodeId;
using bench::Execute;
using mdlMainFunc::DataLocation;

struct Element {
    const char* field;
    const char* declared;
    int length;
    const char* dataType;
    const char* usage;
    const char* codeType;
    const char* format;
};

const Element kElements[] = {
    {"E_ID", "C(10)", 10, "CHAR", "REQYES", "", "NCASE"},
    {"E_LNAME", "C(20)", 20, "CHAR", "REQYES", "", "UCASE"},
    {"E_FNAME", "C(15)", 15, "CHAR", "REQNO", "", "PCASE"},
    {"E_BDATE", "D", 8, "SMALLDATETIME", "REQNO", "", "MM/DD/YYYY"},
    {"E_PHONE", "C(14)", 14, "CHAR", "REQNO", "", "EXTPHONE"},
    {"E_STATE", "C(10)", 10, "CHAR", "REQNO", "ST", "NCASE"},
    {"E_BALANCE", "N(10,2)", 10, "DECIMAL", "REQNO", "", "NCASE"},
    {"E_ACTIVE", "L", 1, "BIT", "REQNO", "", "NCASE"},
    {"E_GRADE", "C(2)", 2, "CHAR", "REQNO", "", "NCASE"},
    {"E_NOTE", "C(30)", 30, "CHAR", "SKIPIT", "", "NCASE"},
};

// The export definition X1, its elements, the state translations and the staging table.
void WriteDefinition(const QString& location)
{
    Execute(DataLocation::LinkDatabase,
            QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dl_dbc, dllocation, dl_type, "
                           "dl_delim, dl_start, dl_direct, dl_order, dl_autoei, dl_header) VALUES ('X1', 'Students', "
                           "'students', 'TARN', '%1', %2, %3, 1, %4, 1, .F., .T.)")
                .arg(location, CodeId(QStringLiteral("ATYPE"), QStringLiteral("FDELIMETED")),
                     CodeId(QStringLiteral("FDELIMETER"), QStringLiteral(",")),
                     CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FEXPORT"))));
    QStringList columns{QStringLiteral("REFID C(38) NOT NULL PRIMARY KEY")};
    int order = 0;
    for (const Element& e : kElements) {
        ++order;
        columns << QLatin1String(e.field) + QLatin1Char(' ') + QLatin1String(e.declared);
        Execute(DataLocation::LinkDatabase,
                QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_length, de_dtype, "
                               "de_usage, de_value, de_vtype, de_code, de_format, de_soform, islookup, typeid) "
                               "VALUES ('E%1', 'X1', %1, '%2', %3, %4, %5, '', '', '%6', %7, '9049161008182533', "
                               ".F., '')")
                    .arg(order)
                    .arg(QLatin1String(e.field))
                    .arg(e.length)
                    .arg(CodeId(QStringLiteral("FLDTYPE"), QLatin1String(e.dataType)),
                         CodeId(QStringLiteral("USAGE"), QLatin1String(e.usage)), QLatin1String(e.codeType),
                         CodeId(QStringLiteral("DATAFORM"), QLatin1String(e.format))));
    }
    const char* states[][2] = {{"New York", "NY"}, {"Vermont", "VT"}, {"Massachusetts", "MA"}, {"Connecticut", "CT"}};
    int item = 0;
    for (const auto& state : states)
        Execute(DataLocation::StagingDatabase,
                QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES ('T%1', 'ST', '%2', "
                               "'%3')")
                    .arg(++item)
                    .arg(QLatin1String(state[0]), QLatin1String(state[1])));
    Execute(DataLocation::StagingDatabase,
            QStringLiteral("CREATE TABLE students (%1)").arg(columns.join(QStringLiteral(", "))));
}

// Fills the staging table through the sqlite3 shell, which any SQLite tool may do to the file.
bool FillTable(int rows)
{
    const QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO students SELECT 'R' || i, 'ID' || (100000 + i), "
                                       "substr('smith     o''brien   mcdonald  van de berg', 1 + (i % 4) * 10, 10), "
                                       "substr('mary ann  JOHN      li        jean-luc  ', 1 + (i % 4) * 10, 10), "
                                       "date('1990-01-01', '+' || (i % 9000) || ' days'), "
                                       "printf('(555) %03d-%04d', 100 + i % 900, 1000 + i % 9000), "
                                       "substr('NYVTMACTRI', 1 + (i % 5) * 2, 2), (i % 10000) / 100.0, i % 3 = 0, "
                                       "CASE WHEN i % 2 THEN '10' ELSE '' END, 'note ' || i FROM n;")
                            .arg(rows - 1);
    return bench::RunSqliteShell({mdlMainFunc::GetDL(DataLocation::StagingDatabase), sql}).ok;
}

// The shell's arguments that print the columns the export writes as CSV with a header.
QStringList ShellCsvArguments()
{
    QStringList columns;
    for (const Element& e : kElements)
        if (QLatin1String(e.usage) != QLatin1String("SKIPIT"))
            columns << QLatin1String(e.field);
    return {QStringLiteral("-csv"), QStringLiteral("-header"), mdlMainFunc::GetDL(DataLocation::StagingDatabase),
            QStringLiteral("SELECT %1 FROM students").arg(columns.join(','))};
}

// The shell printing the columns the export writes as CSV with a header into a file, timed.
bench::Timing ShellCsv(const QString& output)
{
    return bench::RunSqliteShell(ShellCsvArguments(), {}, output);
}

// The lines of a file.
long long LineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    long long lines = 0;
    QByteArray block;
    while (!(block = file.read(1 << 20)).isEmpty())
        lines += block.count('\n');
    return lines;
}

// The bench's program folder with the export's definition and its staging table of so many rows,
// and where the export writes.
struct BenchTable {
    QString exported;
    adodb::RecordsetPtr definition;
};
BenchTable SetUp(const QTemporaryDir& folder, int rows, bench::Ratios& ratios)
{
    bench::StartEngineProgram(folder.path());
    gobjStrBuild =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
    const QString exported = folder.filePath(QStringLiteral("students.txt"));
    WriteDefinition(exported);
    if (!FillTable(rows))
        ratios.Fail("the staging table could not be filled");
    ratios.ExpectCount("the staging table",
                       bench::SqliteShellNumber(mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                                QStringLiteral("SELECT COUNT(*) FROM students")),
                       rows);
    engine::RenewCodeObjects();
    return {exported, gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(),
                                                  QStringLiteral("SELECT * FROM dlinkfile"))};
}

// The export of the file as a run makes it, its run log written, timed.
bench::Timing Export(adodb::Recordset& definition)
{
    const bench::Stopwatch watch;
    const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
    auto run = std::make_shared<engine::CIBatchCreator>(wait);
    run->StartImport(engine::CIBatch::ExportDirection);
    run->ITableHelper()->AddTable(QStringLiteral("X1"));
    engine::CExportHelper helper(wait);
    helper.SetIBatchCreator(run);
    const bool done = helper.ProcessExportFile(definition);
    run->EndImport();
    bench::Timing exporting = watch.Elapsed();
    exporting.ok = done;
    return exporting;
}

// Checks the lines of a written file: a header line and a line for every row.
void ExpectLines(bench::Ratios& ratios, const std::string& what, const QString& file, int rows)
{
    ratios.ExpectCount(what, LineCount(file), rows + 1LL);
}

// The most instructions a row the export may take beside those of the shell's CSV of the same
// columns, counted whole.
constexpr double kInstructionsGoal = 1.0;

// The bench judged by instructions a row: the export and the shell run once natively, for their
// CPU time, and once more under callgrind, the export counted alone in a run of this program
// (CountedStep), the shell counted whole. Under callgrind this function runs the counted export
// and prints nothing but failures.
int InstructionsAlone(const QTemporaryDir& folder, const BenchTable& table, int rows, bench::Ratios& ratios)
{
    const std::string exportName = "CExportHelper.ProcessExportFile";
    if (bench::UnderValgrind()) {
        bench::Timing exporting;
        {
            const bench::CountedStep counted(exportName);
            exporting = Export(*table.definition);
        }
        ratios.Expect("the export", exporting);
        ExpectLines(ratios, "the export file's lines", table.exported, rows);
        return ratios.ExitCode();
    }

    std::printf("Export of one file, %d rows of %zu columns (delimited, header, mixed types); the export and the "
                "shell run once natively (CPU time) and once under valgrind's callgrind, which counts the export "
                "alone and the shell whole\n\n",
                rows, std::size(kElements));
    const bench::Timing exporting = Export(*table.definition);
    ratios.Expect("the export", exporting);
    ExpectLines(ratios, "the export file's lines", table.exported, rows);
    const QString shellFile = folder.filePath(QStringLiteral("shell.csv"));
    const bench::Timing shell = ShellCsv(shellFile);
    ratios.Expect("the sqlite3 shell", shell);
    ExpectLines(ratios, "the shell's file's lines", shellFile, rows);

    const std::map<std::string, double> counts =
        bench::CountStepsOfThisProgram(folder.path(), {QString::number(rows), QStringLiteral("instructions")});
    const auto counted = counts.find(exportName);
    const double exportInstructions = counted != counts.end() ? counted->second : -1;
    if (exportInstructions <= 0)
        ratios.Fail(exportName + " under callgrind: no instructions counted");
    const std::string shellName = "sqlite3 -csv -header, the same columns (the whole shell)";
    const double shellInstructions = bench::CountWholeRun(folder.filePath(QStringLiteral("shell.callgrind")),
                                                          QStringLiteral("sqlite3"), ShellCsvArguments());
    if (shellInstructions <= 0)
        ratios.Fail(shellName + " under callgrind");

    std::printf("%-56s %12s  %s\n", "", "instructions", "cpu");
    for (const auto& [name, instructions, timing] :
         {std::tuple{exportName, exportInstructions, exporting}, std::tuple{shellName, shellInstructions, shell}})
        std::printf("%-56s %10.0f a row  %7.3f s\n", name.c_str(), instructions / rows, timing.cpu);
    ratios.Heading("Ratio, instructions a row and CPU time (goal in brackets, judged by instructions)");
    ratios.PrintByInstructions("export : sqlite3 -csv",
                               shellInstructions > 0 ? exportInstructions / shellInstructions : 0,
                               exporting.cpu / shell.cpu, bench::Goal::AtMost(kInstructionsGoal));
    std::printf("(the export's peak memory: the whole bench)\n");
    return ratios.ExitCode();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication application(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const bool instructions = argc > 2 && std::string_view(argv[2]) == "instructions";
    if (!bench::UnderValgrind())
        bench::PrintLoad("at the start");

    QTemporaryDir folder;
    bench::Ratios ratios;
    const BenchTable table = SetUp(folder, rows, ratios);
    if (instructions)
        return InstructionsAlone(folder, table, rows, ratios);

    std::printf("Export of one file, %d rows of %zu columns (delimited, header, mixed types)\n", rows,
                std::size(kElements));
    bench::PeakMemory memory;
    memory.Reset();
    bench::Timing exporting = Export(*table.definition);
    exporting.peak = memory.PeakMiB();
    const qint64 exportBytes = QFileInfo(table.exported).size();
    ratios.Expect("the export", exporting);
    ExpectLines(ratios, "the export file's lines", table.exported, rows);

    const QString shellFile = folder.filePath(QStringLiteral("shell.csv"));
    const bench::Timing shell = bench::MedianOfThree([&] { return ShellCsv(shellFile); });
    ratios.Expect("the sqlite3 shell", shell);
    ExpectLines(ratios, "the shell's file's lines", shellFile, rows);
    const qint64 shellBytes = QFileInfo(shellFile).size();

    std::printf("%-48s %8.3f s %10.0f rows/s  cpu %8.3f s %8.1f MiB peak %7.1f MiB file%s\n",
                "CExportHelper.ProcessExportFile", exporting.wall, rows / exporting.wall, exporting.cpu, exporting.peak,
                exportBytes / 1048576.0, exporting.ok ? "" : "  EXPORT FAILED");
    std::printf("%-48s %8.3f s %10.0f rows/s  cpu %8.3f s %17s %7.1f MiB file\n",
                "sqlite3 -csv -header, the same columns (median of 3)", shell.wall, rows / shell.wall, shell.cpu, "",
                shellBytes / 1048576.0);
    ratios.Heading("Ratios, CPU time and wall time (goals in brackets, judged by CPU time)");
    ratios.Print("export rows/s : sqlite3 -csv rows/s", shell.wall / exporting.wall, shell.cpu / exporting.cpu,
                 bench::Goal::AtLeast(0.5));
    // The file's digest, so that runs of two builds show whether they wrote the same bytes.
    QFile written(table.exported);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (written.open(QIODevice::ReadOnly) && digest.addData(&written))
        std::printf("export file SHA-256 %s\n", digest.result().toHex().left(16).constData());
    if (qEnvironmentVariableIsSet("BENCH_EXPORT_HEAD")) {
        QFile file(table.exported);
        file.open(QIODevice::ReadOnly);
        std::printf("%s", file.read(400).constData());
        QFile shellText(shellFile);
        shellText.open(QIODevice::ReadOnly);
        std::printf("%s", shellText.read(400).constData());
    }
    return ratios.ExitCode();
}
