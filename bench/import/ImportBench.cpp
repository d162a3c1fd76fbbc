// Figures of the import of one file: a generated file of ten fields a line (required checks,
// a date, a number, an upper-case format and one translated field), delimited and fixed-width,
// imported into an empty staging table and then again as updates of the same ids, beside the
// sqlite3 shell's .import of the same lines into a plain table of the same columns; the time of
// a tenth of the lines shows how the time grows; a delimited file where three lines in ten hold
// accented names (UTF-8) shows what reading beyond ASCII costs. Run a Release build:
// bench_import [lines]
#include "bench/EngineProgram.h"
#include "bench/PeakMemory.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/CIBatch.h"
#include "engine/CIBatchCreator.h"
#include "engine/CITable.h"
#include "engine/CFileReader.h"
#include "engine/CImportHelper.h"
#include "engine/CCodeHelper.h"
#include "engine/EngineGlobals.h"
#include "engine/IFileReadLog.h"
#include "framework/Globals.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

using mdlMainFunc::DataLocation;

// The staging table; every element names one of its columns.
const char* const kStagingTable =
    "CREATE TABLE people (REFID C(38) NOT NULL PRIMARY KEY, PID C(10), LNAME C(20), FNAME C(15), BDATE D, "
    "GRADE C(2), CITY C(20), ZIP C(5), STATUS C(10), AMOUNT Y, NOTE C(20))";
// The same columns as SQLite alone would declare them, for the shell's .import.
const char* const kPlainTable =
    "CREATE TABLE people (PID CHARACTER(10), LNAME CHARACTER(20), FNAME CHARACTER(15), BDATE DATE, "
    "GRADE CHARACTER(2), CITY CHARACTER(20), ZIP CHARACTER(5), STATUS CHARACTER(10), AMOUNT NUMERIC, "
    "NOTE CHARACTER(20));\n";

struct Element {
    const char* field;
    int length;
    const char* dataType;
    const char* usage;
    const char* format;
    const char* codeType;
};
const Element kElements[] = {
    {"PID", 10, "CHAR", "REQYES", "NCASE", ""},           {"LNAME", 20, "CHAR", "REQYES", "UCASE", ""},
    {"FNAME", 15, "CHAR", "REQNO", "NCASE", ""},          {"BDATE", 10, "SMALLDATETIME", "REQYES", "MM/DD/YYYY", ""},
    {"GRADE", 2, "CHAR", "REQNO", "NCASE", ""},           {"CITY", 20, "CHAR", "REQNO", "NCASE", ""},
    {"ZIP", 5, "CHAR", "REQNO", "NCASE", ""},             {"STATUS", 10, "CHAR", "REQNO", "NCASE", "STAT"},
    {"AMOUNT", 10, "DECIMAL", "REQNO", "NCASE", ""},      {"NOTE", 20, "CHAR", "REQNO", "NCASE", ""},
};

// Names beyond ASCII, in UTF-8 (the execution character set), for the lines that hold accented names.
const char* const kAccentedLastNames[] = {"S\u00F8rensen", "M\u00FCller",      "N\u00FA\u00F1ez",
                                          "\u00C5berg",    "Dvo\u0159\u00E1k", "\u00D8deg\u00E5rd"};
const char* const kAccentedFirstNames[] = {"Jos\u00E9", "Zo\u00EB", "Fran\u00E7oise", "S\u00F8ren", "J\u00FCrgen"};

// The values of line i, in element order; with accented, three lines in ten hold accented names.
std::array<std::string, 10> Values(int i, bool accented = false)
{
    const QDate birth = QDate(1990, 1, 1).addDays(i % 9000);
    char buffer[64];
    std::array<std::string, 10> values;
    std::snprintf(buffer, sizeof buffer, "P%08d", i);
    values[0] = buffer;
    values[1] = "name" + std::to_string(i % 5000);
    values[2] = "first" + std::to_string(i % 300);
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", birth.month(), birth.day(), birth.year());
    values[3] = buffer;
    std::snprintf(buffer, sizeof buffer, "%02d", i % 12 + 1);
    values[4] = buffer;
    values[5] = "City " + std::to_string(i % 977);
    std::snprintf(buffer, sizeof buffer, "%05d", i % 99999);
    values[6] = buffer;
    values[7] = std::string(1, "AIG"[i % 3]);
    std::snprintf(buffer, sizeof buffer, "%d.%02d", i % 10000, i % 100);
    values[8] = buffer;
    values[9] = "note " + std::to_string(i % 77);
    if (accented && i % 10 < 3) {
        values[1] = kAccentedLastNames[i % 6] + std::to_string(i % 5000);
        values[2] = kAccentedFirstNames[i % 5] + std::to_string(i % 300);
    }
    return values;
}

void WriteFiles(int lines, const QString& csv, const QString& sdf, bool accented = false)
{
    std::ofstream delimited(csv.toStdString(), std::ios::binary);
    std::ofstream fixed(sdf.toStdString(), std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        const std::array<std::string, 10> values = Values(i, accented);
        for (std::size_t f = 0; f < values.size(); ++f) {
            delimited << values[f] << (f + 1 < values.size() ? "," : "\r\n");
            fixed << values[f] << std::string(std::size_t(kElements[f].length) - values[f].size(), ' ');
        }
        fixed << "\r\n";
    }
}

using bench::Execute;

QString CodeId(const char* codeType, const QString& word)
{
    return bench::CodeId(QLatin1String(codeType), word);
}

// The file definition fileId over a flat file, with the ten elements, PID the unique id.
void Define(const QString& fileId, const QString& path, const char* type)
{
    Execute(DataLocation::LinkDatabase,
            QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dllocation, dl_type, dl_delim, "
                           "dl_start, dl_direct) VALUES ('%1', 'People', 'people', '%2', %3, %4, 1, %5)")
                .arg(fileId, path, CodeId("ATYPE", QString::fromLatin1(type)), CodeId("FDELIMETER", ","),
                     CodeId("FDIRECTION", "FIMPORT")));
    int order = 0;
    for (const Element& e : kElements) {
        ++order;
        Execute(DataLocation::LinkDatabase,
                QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_length, de_dtype, "
                               "de_usage, de_value, de_vtype, de_code, de_format, de_soform, isuniqueid, isparentid, "
                               "islookup) VALUES ('%1', '%2', %3, '%4', %5, %6, %7, '', '', '%8', %9, "
                               "%10, %11, .F., .F.)")
                    .arg(fileId.right(4) + QLatin1Char('E') + QString::number(order), fileId)
                    .arg(order)
                    .arg(QLatin1String(e.field))
                    .arg(e.length)
                    .arg(CodeId("FLDTYPE", QLatin1String(e.dataType)), CodeId("USAGE", QLatin1String(e.usage)),
                         QLatin1String(e.codeType), CodeId("DATAFORM", QLatin1String(e.format)),
                         CodeId("SDATAFORM", QStringLiteral("THESAME")),
                         order == 1 ? QStringLiteral(".T.") : QStringLiteral(".F.")));
    }
}

bench::PeakMemory g_memory;

void ResetPeak()
{
    g_memory.Reset();
}

double PeakMiB()
{
    return g_memory.PeakMiB();
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
    double peak = 0;
};

// Imports the file definition fileId in a run of its own, as the import driver does.
Timing Import(const QString& fileId, const QString& addAction, const QString& updateAction)
{
    gstrAddAction = addAction;
    gstrUpdAction = updateAction;
    gstrRecordSelectFilter.clear();
    engine::RenewCodeObjects();
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuSeconds(RUSAGE_SELF);
    bool imported = false;
    {
        auto run = std::make_shared<engine::CIBatchCreator>();
        run->StartImport(engine::CIBatch::ImportDirection);
        run->ITableHelper()->AddTable(fileId);
        const dwexado::RecordsetPtr definition = gobjDataAccess->SelectRecord(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("dlinkfile"),
            QStringLiteral("*"), QStringLiteral("dl_fileid"), fileId);
        engine::CImportHelper helper;
        helper.SetIBatchCreator(run);
        imported = helper.ProcessImportFile(*definition);
        run->IBatchHelper()->AddResult(helper.ImportStatusResult());
        run->EndImport();
        if (!imported || helper.ImportStatusResult() != framework::ImportStatus::Success)
            std::fprintf(stderr, "import of %s: status %d, %s\n", qPrintable(fileId),
                         int(helper.ImportStatusResult()), qPrintable(helper.ErrorMessage()));
    }
    return {timer.nsecsElapsed() / 1e9, CpuSeconds(RUSAGE_SELF) - cpu, PeakMiB()};
}

// The reader alone on the same file: its part of an import.
Timing ReadOnly(const QString& fileId)
{
    class CountingRunRecord : public engine::IFileReadLog {
    public:
        bool AddFileLine(const QString&, std::int32_t) override { return true; }
        void AddFileLineMessage(const QString&) override {}
        void AddFileLineResult(framework::ImportStatus, std::int16_t) override {}
        void SetValidationType(const QString&) override {}
        bool StartFileLine(std::int16_t) override { return true; }
        void SetTotalLineNumber(std::int32_t) override {}
        QString GetImpFieldName(const QString& name) override { return name; }
    } record;
    const dwexado::RecordsetPtr definition =
        gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(),
                                     QStringLiteral("dlinkfile"), QStringLiteral("*"), QStringLiteral("dl_fileid"), fileId);
    const dwexado::RecordsetPtr elements = gobjDataAccess->SelectRecord(
        mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("dlelement"), QStringLiteral("*"),
        QStringLiteral("de_fileid"), fileId, QStringLiteral("="), adodb::DataTypeEnum::Char, true, true,
        QStringLiteral("de_order"));
    const QString type = gobjCodeHelper->GetCodeValue(definition->Fields()[QStringLiteral("dl_type")].Value().toString());
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuSeconds(RUSAGE_SELF);
    {
        engine::CFileReader reader;
        reader.SetIFileHelper(&record);
        reader.SetImportTextFile(definition->Fields()[QStringLiteral("dllocation")].Value().toString().trimmed(), type,
                                 QStringLiteral(","), *elements, 1);
        reader.ReadImportTextFile();
    }
    return {timer.nsecsElapsed() / 1e9, CpuSeconds(RUSAGE_SELF) - cpu, PeakMiB()};
}

Timing RunShell(const QStringList& arguments, const QString& input)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    const double cpu = CpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), arguments);
    shell.write(input.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const Timing timing{timer.nsecsElapsed() / 1e9, CpuSeconds(RUSAGE_CHILDREN) - cpu, 0};
    if (shell.exitCode() != 0 || shell.exitStatus() != QProcess::NormalExit)
        std::fprintf(stderr, "sqlite3 failed: %s\n", shell.readAllStandardError().constData());
    return timing;
}

void Line(const char* what, const Timing& t, int lines)
{
    std::printf("%-46s %8.3f s %10.0f lines/s  cpu %8.3f s %10.0f lines/s", what, t.wall, lines / t.wall, t.cpu,
                lines / t.cpu);
    if (t.peak > 0)
        std::printf("  %7.1f MiB peak", t.peak);
    std::printf("\n");
}

int Count(const char* table)
{
    const dwexado::RecordsetPtr rows = gobjDataAccess->CustomSqlRs(
        mdlMainFunc::GetDL(DataLocation::StagingDatabase), QString(),
        QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)));
    return rows->Fields()[0].Value().toString().toInt();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int tenth = lines / 10;
    QTemporaryDir folder;
    bench::StartEngineProgram(folder.path(), QStringLiteral(DATA_SCRIPT_DIR));
    Execute(DataLocation::StagingDatabase, QString::fromLatin1(kStagingTable));
    for (const auto& [from, to] : {std::pair{"A", "ACTIVE"}, std::pair{"I", "INACTIVE"}, std::pair{"G", "GRADUATED"}})
        Execute(DataLocation::StagingDatabase,
                QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES ('%1', 'STAT', '%1', "
                               "'%2')")
                    .arg(QLatin1String(from), QLatin1String(to)));

    const QString csv = folder.filePath(QStringLiteral("importfiles/people.csv"));
    const QString sdf = folder.filePath(QStringLiteral("importfiles/people.txt"));
    const QString csvTenth = folder.filePath(QStringLiteral("importfiles/tenth.csv"));
    const QString plain = folder.filePath(QStringLiteral("plain.sqlite"));
    const QString csvAccented = folder.filePath(QStringLiteral("importfiles/accented.csv"));
    WriteFiles(lines, csv, sdf);
    WriteFiles(lines, csvAccented, folder.filePath(QStringLiteral("importfiles/accented.txt")), true);
    WriteFiles(tenth, csvTenth, folder.filePath(QStringLiteral("importfiles/tenth.txt")));
    Define(QStringLiteral("4049000000000001"), csv, "FDELIMETED");
    Define(QStringLiteral("4049000000000002"), sdf, "SDF");
    Define(QStringLiteral("4049000000000003"), csvTenth, "FDELIMETED");
    Define(QStringLiteral("4049000000000004"), csvAccented, "FDELIMETED");
    std::printf("%d lines of 10 fields (4 required, a date, a number, an upper-case format, a translated "
                "field), PID the id\n\n",
                lines);

    RunShell({plain}, QString::fromLatin1(kPlainTable));
    const Timing shell = RunShell({QStringLiteral("-csv"), plain}, QStringLiteral(".import %1 people\n").arg(csv));
    Line("sqlite3 shell .import, plain table", shell, lines);

    const Timing tenthNew = Import(QStringLiteral("4049000000000003"), "A", "U");
    Line("import, a tenth of the lines, new rows", tenthNew, tenth);
    Execute(DataLocation::StagingDatabase, QStringLiteral("DELETE FROM people"));

    engine::RenewCodeObjects();
    Line("  (the reader alone, delimited)", ReadOnly(QStringLiteral("4049000000000001")), lines);
    Line("  (the reader alone, fixed width)", ReadOnly(QStringLiteral("4049000000000002")), lines);
    const Timing csvNew = Import(QStringLiteral("4049000000000001"), "A", "U");
    Line("import delimited, new rows", csvNew, lines);
    const int added = Count("people");
    const Timing csvUpdate = Import(QStringLiteral("4049000000000001"), "A", "U");
    Line("import delimited, the same ids updated", csvUpdate, lines);
    Execute(DataLocation::StagingDatabase, QStringLiteral("DELETE FROM people"));

    const Timing sdfNew = Import(QStringLiteral("4049000000000002"), "A", "U");
    Line("import fixed width, new rows", sdfNew, lines);
    const Timing sdfUpdate = Import(QStringLiteral("4049000000000002"), "A", "U");
    Line("import fixed width, the same ids updated", sdfUpdate, lines);
    Execute(DataLocation::StagingDatabase, QStringLiteral("DELETE FROM people"));

    Line("  (the reader alone, delimited, 3 in 10 accented)", ReadOnly(QStringLiteral("4049000000000004")), lines);
    const Timing accentedNew = Import(QStringLiteral("4049000000000004"), "A", "U");
    Line("import delimited, 3 in 10 accented, new rows", accentedNew, lines);
    std::printf("rows in the staging table: %d after the delimited import, %d after the accented one\n", added,
                Count("people"));

    const double peak = std::max({csvNew.peak, csvUpdate.peak, sdfNew.peak, sdfUpdate.peak, accentedNew.peak});
    std::printf("\nRatios (goals in brackets; wall time, and CPU time beside it on a shared machine)\n");
    std::printf("delimited new rows lines/s : .import lines/s     %6.2f  [>= 0.50]   cpu %6.2f\n",
                shell.wall / csvNew.wall, shell.cpu / csvNew.cpu);
    std::printf("delimited updates lines/s : .import lines/s      %6.2f  [>= 0.50]   cpu %6.2f\n",
                shell.wall / csvUpdate.wall, shell.cpu / csvUpdate.cpu);
    std::printf("fixed-width new rows lines/s : .import lines/s   %6.2f  [>= 0.50]   cpu %6.2f\n",
                shell.wall / sdfNew.wall, shell.cpu / sdfNew.cpu);
    std::printf("fixed-width updates lines/s : .import lines/s    %6.2f  [>= 0.50]   cpu %6.2f\n",
                shell.wall / sdfUpdate.wall, shell.cpu / sdfUpdate.cpu);
    std::printf("accented new rows lines/s : .import lines/s      %6.2f  [>= 0.50]   cpu %6.2f\n",
                shell.wall / accentedNew.wall, shell.cpu / accentedNew.cpu);
    std::printf("time of all lines : time of a tenth              %6.2f  [<= 11.00]  cpu %6.2f\n",
                csvNew.wall / tenthNew.wall, csvNew.cpu / tenthNew.cpu);
    std::printf("peak memory of an import, MiB                  %8.1f  [< 1024]\n", peak);
    return 0;
}
