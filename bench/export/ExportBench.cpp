// Prints what the export of one file costs on a 1,000,000-row staging table of ten columns of
// mixed types (texts, a date, a number, a logical, a translated code), delimited with a header,
// beside the sqlite3 shell printing the same columns of the same table as CSV in the same run,
// and the export's peak memory. Run a Release build: bench_export [rows]
#include "bench/EngineProgram.h"
#include "bench/PeakMemory.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/CExportHelper.h"
#include "engine/CIBatch.h"
#include "engine/CIBatchCreator.h"
#include "engine/CITable.h"
#include "engine/EngineGlobals.h"
#include "framework/Globals.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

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
void FillTable(int rows)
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
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {mdlMainFunc::GetDL(DataLocation::StagingDatabase), sql});
    shell.waitForFinished(-1);
    if (shell.exitCode() != 0)
        std::fprintf(stderr, "sqlite3 failed: %s\n", shell.readAllStandardError().constData());
}

// The shell printing the same columns as CSV into a file, timed.
double ShellCsvSeconds(const QString& output)
{
    QStringList columns;
    for (const Element& e : kElements)
        columns << QLatin1String(e.field);
    QProcess shell;
    shell.setStandardOutputFile(output);
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), mdlMainFunc::GetDL(DataLocation::StagingDatabase),
                                            QStringLiteral("SELECT %1 FROM students").arg(columns.join(','))});
    shell.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e9;
}

// CPU seconds (user and system) this process, or the children it waited for, has used so far.
double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;

    QTemporaryDir folder;
    bench::StartEngineProgram(folder.path(), QStringLiteral(DATA_SCRIPT_DIR));
    gobjStrBuild =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
    const QString exported = folder.filePath(QStringLiteral("students.txt"));
    WriteDefinition(exported);
    FillTable(rows);
    engine::RenewCodeObjects();
    const adodb::RecordsetPtr definition = gobjDataAccess->CustomSqlRs(
        mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("SELECT * FROM dlinkfile"));

    std::printf("Export of one file, %d rows of %zu columns (delimited, header, mixed types)\n", rows,
                std::size(kElements));
    bench::PeakMemory memory;
    memory.Reset();
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    auto run = std::make_shared<engine::CIBatchCreator>();
    run->StartImport(engine::CIBatch::ExportDirection);
    run->ITableHelper()->AddTable(QStringLiteral("X1"));
    engine::CExportHelper helper;
    helper.SetIBatchCreator(run);
    const bool done = helper.ProcessExportFile(*definition);
    run->EndImport();
    const double exportSeconds = timer.nsecsElapsed() / 1e9;
    const double exportCpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    const double peak = memory.PeakMiB();
    const qint64 exportBytes = QFileInfo(exported).size();

    const double childrenBefore = CpuSeconds(RUSAGE_CHILDREN);
    const double shellSeconds = ShellCsvSeconds(folder.filePath(QStringLiteral("shell.csv")));
    const double shellCpu = CpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
    const qint64 shellBytes = QFileInfo(folder.filePath(QStringLiteral("shell.csv"))).size();

    std::printf("%-44s %9.3f s %12.0f rows/s %9.1f MiB peak %7.1f MiB file%s\n", "CExportHelper.ProcessExportFile",
                exportSeconds, rows / exportSeconds, peak, exportBytes / 1048576.0, done ? "" : "  EXPORT FAILED");
    std::printf("%-44s %9.3f s %12.0f rows/s %22s %7.1f MiB file\n", "sqlite3 -csv of the same columns", shellSeconds,
                rows / shellSeconds, "", shellBytes / 1048576.0);
    std::printf("\nRatios (goals in brackets)\n");
    std::printf("export rows/s : sqlite3 -csv rows/s         %6.2f  [>= 0.50]\n", shellSeconds / exportSeconds);
    // The same by CPU time, which a busy machine disturbs less than the time on the clock.
    std::printf("the same by CPU time (%.3f s : %.3f s)       %6.2f\n", exportCpu, shellCpu, shellCpu / exportCpu);
    // The file's digest, so that runs of two builds show whether they wrote the same bytes.
    QFile written(exported);
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (written.open(QIODevice::ReadOnly) && digest.addData(&written))
        std::printf("export file SHA-256 %s\n", digest.result().toHex().left(16).constData());
    if (qEnvironmentVariableIsSet("BENCH_EXPORT_HEAD")) {
        QFile file(exported);
        file.open(QIODevice::ReadOnly);
        std::printf("%s", file.read(400).constData());
    }
    return done ? 0 : 1;
}
