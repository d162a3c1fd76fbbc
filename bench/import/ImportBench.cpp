// Figures of the import of one file: a generated file of ten fields a line (required checks,
// a date, a number, an upper-case format and one translated field), delimited and fixed-width,
// imported into an empty staging table, then again with the same values (nothing to write), then
// with one value changed in every line (every row updated). Beside them, in the same run: the
// sqlite3 shell's .import of the same lines into a plain table of the same columns, and the floor
// under the import, a small loop of prepared INSERTs in one transaction into the same staging
// table (same key), 64 rows a statement as the import writes its new rows, written with the
// program's own SQLite settings, with no more work of its own than a C program needs to store
// these rows (its keys counted in place, its amounts read by a digit loop); the same loop a row a
// statement, into the staging table and into a plain table, is printed beside it. Each figure is
// the median of three runs taken in turn with the runs of the other steps (one run above a
// million lines); every goal is judged by CPU time, as the median of the rounds' ratios, each
// of runs taken side by side, for the machine's speed drifts from minute to minute. The cost of a
// line in a run of 4,000,000 lines and in runs of 400,000 taken just before and after it (the
// cost of starting a run taken off) shows how the time grows; a delimited
// file where three lines in ten hold accented names (UTF-8) shows what reading beyond ASCII costs;
// one where one line in three is refused prices a refused line in new rows (RefusedInNewRows);
// the 4,000,000 lines under a record selection that keeps half of them show that a selection does
// not hold the file. A peak of memory is the import step's own, above what was resident before
// it; the 4,000,000 lines' is given too as the whole process's peak while it ran. A file of
// 20,000 lines, the common case, shows a small run's fixed cost: the page faults of its import
// and of the loop over the same lines (each step started with the memory the process freed
// handed back), and its ratio to the loop beside the ratio at the bench's
// size. Every run's rows are counted; a run that failed or stored the wrong rows
// leaves no goal met. Run a Release build:
// bench_import [lines]            the whole bench
// bench_import lines selection    the import of that many lines under the selection alone, with its peak
// bench_import lines newrows      imports of new rows and INSERT loops, delimited, in turn: for a profiler
// bench_import lines instructions the steps at that many lines, each once natively for its CPU time and once
//                                 counted by valgrind's callgrind: the program runs itself again under
//                                 valgrind --tool=callgrind --instr-atstart=no, where each step alone is
//                                 counted (CALLGRIND_START_INSTRUMENTATION, its dump named after it); the
//                                 sqlite3 shell's .import is counted whole. Every ratio goal is judged by
//                                 instructions a line, which the machine's load does not move, the CPU
//                                 ratio beside it; how a line's cost grows and the peaks stay with the
//                                 whole bench, which judges by CPU time what instructions cannot see. Four
//                                 fresh processes are counted whole, each with the shared objects it holds
//                                 at its start: the program's own start (tarnwell until its main is called:
//                                 loading and linking its libraries, its static initializers); its start to
//                                 its first painted main window (on a laid-out program folder, the program
//                                 ended by TARNWELL_QUIT_AT_FIRST_PAINT once the window has painted); the bench's
//                                 own process (bench_import fresh folder: started on the bench's program
//                                 folder, the 100-line file imported, ended), which loads only the
//                                 libraries the engine needs; and bench_import_linked, linked as the program
//                                 is, doing the same
// bench_import lines misses       the new rows' steps, the delimited import and the INSERT loop (64 rows a
//                                 statement), each once natively for its CPU time and the import's peak, and
//                                 once counted alone under callgrind with its cache simulation: instructions
//                                 and last-level misses a line, what CPU time pays beyond the instructions
// bench_import lines updates      imports of the same values and of a value changed in every line, delimited,
//                                 in turn with the shell's .import: for a profiler
// bench_import lines refused      imports of new rows and of a file with one line in three refused, delimited,
//                                 in turn: for a profiler (under callgrind --instr-atstart=no the refused
//                                 file's alone), and what a refused line costs in new rows
// bench_import growth             imports of new rows of 400,000, 4,000,000 and 400,000 lines, each run's CPU
//                                 time split into the program's and the system's, and its peaks (the
//                                 import's own and the whole process's): for a profiler
#include "bench/EngineProgram.h"
#include "bench/Instructions.h"
#include "bench/Measure.h"
#include "bench/PeakMemory.h"
#include "bench/Ratios.h"
#include "bench/SqliteFile.h"
#include "bench/SqliteShell.h"
#include "bench/import/FreshRun.h"
#include "bench/import/ProcessStart.h"
#include "dataaccess/RunConnections.h"
#include "engine/codes/CCodeHelper.h"
#include "engine/drivers/CImportData.h"
#include "engine/import/CImportHelper.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/reader/CFileReader.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/IFileReadLog.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/ConnectionSettings.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using bench::Timing;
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
    {"PID", 10, "CHAR", "REQYES", "NCASE", ""},      {"LNAME", 20, "CHAR", "REQYES", "UCASE", ""},
    {"FNAME", 15, "CHAR", "REQNO", "NCASE", ""},     {"BDATE", 10, "SMALLDATETIME", "REQYES", "MM/DD/YYYY", ""},
    {"GRADE", 2, "CHAR", "REQNO", "NCASE", ""},      {"CITY", 20, "CHAR", "REQNO", "NCASE", ""},
    {"ZIP", 5, "CHAR", "REQNO", "NCASE", ""},        {"STATUS", 10, "CHAR", "REQNO", "NCASE", "STAT"},
    {"AMOUNT", 10, "DECIMAL", "REQNO", "NCASE", ""}, {"NOTE", 20, "CHAR", "REQNO", "NCASE", ""},
};
constexpr std::size_t kFields = std::size(kElements);

// The translations of the STATUS codes.
const std::pair<const char*, const char*> kStatuses[] = {{"A", "ACTIVE"}, {"I", "INACTIVE"}, {"G", "GRADUATED"}};

// The first word of the NOTE of a line whose values changed since the first import.
constexpr std::string_view kChangedNote = "changed";

// Names beyond ASCII, in UTF-8 (the execution character set), for the lines that hold accented names.
const char* const kAccentedLastNames[] = {"S\u00F8rensen", "M\u00FCller",      "N\u00FA\u00F1ez",
                                          "\u00C5berg",    "Dvo\u0159\u00E1k", "\u00D8deg\u00E5rd"};
const char* const kAccentedFirstNames[] = {"Jos\u00E9", "Zo\u00EB", "Fran\u00E7oise", "S\u00F8ren", "J\u00FCrgen"};

// The values of line i, in element order; a changed line differs in its NOTE; with accented,
// three lines in ten hold accented names.
std::array<std::string, kFields> Values(int i, bool changed, bool accented)
{
    const QDate birth = QDate(1990, 1, 1).addDays(i % 9000);
    char buffer[64];
    std::array<std::string, kFields> values;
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
    values[9] = (changed ? std::string(kChangedNote) + " " : std::string("note ")) + std::to_string(i % 77);
    if (accented && i % 10 < 3) {
        values[1] = kAccentedLastNames[i % 6] + std::to_string(i % 5000);
        values[2] = kAccentedFirstNames[i % 5] + std::to_string(i % 300);
    }
    return values;
}

// The characters of a UTF-8 text: every byte but the continuation bytes.
std::size_t Characters(const std::string& utf8)
{
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The lines as a delimited file and, unless sdf is empty, as a fixed-width file.
void WriteFiles(int lines, bool changed, const QString& csv, const QString& sdf, bool accented = false)
{
    std::ofstream delimited(csv.toStdString(), std::ios::binary);
    std::ofstream fixed;
    if (!sdf.isEmpty())
        fixed.open(sdf.toStdString(), std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        const std::array<std::string, kFields> values = Values(i, changed, accented);
        for (std::size_t f = 0; f < values.size(); ++f) {
            delimited << values[f] << (f + 1 < values.size() ? "," : "\r\n");
            if (fixed.is_open())
                fixed << values[f] << std::string(std::size_t(kElements[f].length) - Characters(values[f]), ' ');
        }
        if (fixed.is_open())
            fixed << "\r\n";
    }
}

// The record selection of the bench: the lines whose GRADE is at most "06", half the lines.
QString HalfTheLines()
{
    return engine::RecordSelectFilter::AddCriterion(QStringLiteral("CHAR"), QStringLiteral("<="),
                                                    QStringLiteral("GRADE"), QStringLiteral("06"), {});
}

// How many of the first lines HalfTheLines keeps: GRADE runs from 01 to 12 in turn.
int KeptByHalf(int lines)
{
    return lines / 12 * 6 + std::min(lines % 12, 6);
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

QString StagingPath()
{
    return mdlMainFunc::GetDL(DataLocation::StagingDatabase);
}

// Empties the staging table and gives its pages back to the file system, so that every run into
// an empty table starts from the same file.
bool EmptyStaging()
{
    bench::SqliteFile staging(StagingPath());
    return staging.Exec("DELETE FROM people") && staging.Exec("VACUUM");
}

long long StagingNumber(const char* sql)
{
    return bench::SqliteFile(StagingPath()).Number(sql);
}

bench::PeakMemory g_memory;

// Imports the file definition fileId in a run of its own, as the import driver does, under the
// record-selection filter given (none when empty): ok when the run ends with the status expected.
Timing Import(const QString& fileId, const QString& selection = {},
              framework::ImportStatus expected = framework::ImportStatus::Success)
{
    gstrAddAction = QStringLiteral("A");
    gstrUpdAction = QStringLiteral("U");
    gstrRecordSelectFilter = selection;
    g_memory.Reset();
    const bench::Stopwatch watch;
    bool imported = false;
    {
        // As the run driver imports a file: on one connection a database, kept for the run, the
        // code tables read again on those connections.
        const dwexado::RunConnections connections(gobjDataAccess);
        engine::RenewCodeObjects();
        const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        run->StartImport(engine::CIBatch::ImportDirection);
        run->ITableHelper()->AddTable(fileId);
        const dwexado::RecordsetPtr definition = gobjDataAccess->SelectRecord(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("dlinkfile"), QStringLiteral("*"),
            QStringLiteral("dl_fileid"), fileId);
        engine::CImportHelper helper(wait);
        helper.SetIBatchCreator(run);
        imported = helper.ProcessImportFile(*definition);
        run->IBatchHelper()->AddResult(helper.ImportStatusResult());
        run->EndImport();
        imported = imported && helper.ImportStatusResult() == expected;
        if (!imported)
            std::fprintf(stderr, "import of %s: status %d, %s\n", qPrintable(fileId), int(helper.ImportStatusResult()),
                         qPrintable(helper.ErrorMessage()));
    }
    Timing timing = watch.Elapsed();
    timing.peak = g_memory.PeakMiB();
    timing.processPeak = g_memory.ProcessPeakMiB();
    timing.ok = imported;
    return timing;
}

// The reader alone on the same file: its part of an import. Ok when every line passed.
Timing ReadOnly(const QString& fileId, int lines)
{
    class CountingRunRecord : public engine::IFileReadLog {
    public:
        bool AddFileLine(const QString&, std::int32_t) override { return ++failed, true; }
        void AddFileLineMessage(const QString&) override {}
        void AddFileLineResult(framework::ImportStatus, std::int16_t) override {}
        void SetValidationType(const QString&) override {}
        bool StartFileLine(std::int16_t) override { return true; }
        void SetTotalLineNumber(std::int32_t) override {}
        void AddMessage(const QString&) override {}
        QString GetImpFieldName(const QString& name) override { return name; }
        int failed = 0;
    } record;
    const dwexado::RecordsetPtr definition = gobjDataAccess->SelectRecord(
        mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("dlinkfile"), QStringLiteral("*"),
        QStringLiteral("dl_fileid"), fileId);
    const dwexado::RecordsetPtr elements = gobjDataAccess->SelectRecord(
        mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("dlelement"), QStringLiteral("*"),
        QStringLiteral("de_fileid"), fileId, QStringLiteral("="), adodb::DataTypeEnum::Char, true, true,
        QStringLiteral("de_order"));
    const QString type =
        gobjCodeHelper->GetCodeValue(definition->Fields()[QStringLiteral("dl_type")].Value().toString());
    g_memory.Reset();
    const bench::Stopwatch watch;
    bool read = false;
    long long accepted = 0;
    {
        engine::CFileReader reader;
        reader.SetIFileHelper(&record);
        read = reader.SetImportTextFile(definition->Fields()[QStringLiteral("dllocation")].Value().toString().trimmed(),
                                        type, QStringLiteral(","), *elements, 1)
               && reader.ReadImportTextFile();
        accepted = static_cast<long long>(reader.AcceptedLines().Count());
    }
    Timing timing = watch.Elapsed();
    timing.peak = g_memory.PeakMiB();
    timing.ok = read && record.failed == 0 && accepted == lines;
    return timing;
}

// The key of the row a loop writes: as wide as the keys the import makes, the row's number in
// decimal digits with leading zeros. The loop counts them in place: the next key is the last one
// plus one, carried from its last digit.
constexpr int kKeyWidth = 36;
void NextKey(char (&key)[kKeyWidth + 1])
{
    for (int at = kKeyWidth - 1; at >= 0; --at) {
        if (key[at] != '9') {
            ++key[at];
            return;
        }
        key[at] = '0';
    }
}

// A loop's amount, digits with at most two decimals: the same double strtod reads, for an
// integer of cents divided by 100 is rounded once, to the double nearest the decimal.
double Amount(std::string_view digits)
{
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    long long cents = 0;
    int decimals = -1;
    for (const char c : digits) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        cents = cents * 10 + (c - '0');
        if (decimals >= 0)
            ++decimals;
    }
    for (int d = std::max(decimals, 0); d < 2; ++d)
        cents *= 10;
    return double(negative ? -cents : cents) / 100.0;
}

using adodb::foxpro::ConnectionSettings;

// "1 MiB", "64 KiB" or "100 bytes".
std::string InBinaryUnits(int bytes)
{
    if (bytes % (1 << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// The SQLite settings the program writes with, which the floors use too.
std::string ProgramSettings()
{
    // Without memory statistics SQLite counts no memory in use. The journal's size is the one
    // SQLite took at the start (it tells no value of its own): "SQLite's own" when it refused.
    const std::optional<int> journal = adodb::foxpro::ConfigureSqlite().statementJournalInMemory;
    return std::string("open ") + ConnectionSettings::OpenFlagsText + ", " + ConnectionSettings::Begin + ", "
           + ConnectionSettings::ChecksOff + ", values bound " + ConnectionSettings::WriteBindingText
           + ", memory statistics " + (sqlite3_memory_used() == 0 ? "off" : "on") + ", statement journals in memory "
           + (!journal ? std::string("up to SQLite's own size")
              : *journal < 0 ? std::string("whole")
                             : "up to " + InBinaryUnits(*journal));
}

// The import writes its new rows this many to a statement; so does the grouped floor.
constexpr int kRowsPerInsert = 64;

// One line of a loop, held until its group is written: the line, its key and the values made
// from it, which are bound without a copy.
struct LoopRow {
    std::string line;
    std::string upper;
    char date[11] = "yyyy-mm-dd";
    char key[kKeyWidth + 1] = {};
};

// The INSERT of rows rows into people, into the staging table with its key or into the plain table.
std::string LoopInsert(bool staging, int rows)
{
    std::string sql = staging ? "INSERT INTO people (REFID, PID, LNAME, FNAME, BDATE, GRADE, CITY, ZIP, STATUS, "
                                "AMOUNT, NOTE) VALUES "
                              : "INSERT INTO people (PID, LNAME, FNAME, BDATE, GRADE, CITY, ZIP, STATUS, AMOUNT, "
                                "NOTE) VALUES ";
    const std::string row = staging ? "(?,?,?,?,?,?,?,?,?,?,?)" : "(?,?,?,?,?,?,?,?,?,?)";
    for (int r = 0; r < rows; ++r)
        sql += (r == 0 ? "" : ",") + row;
    return sql;
}

// Binds the values of a loop's row from parameter column on: its line split into its fields, its
// date written as the store keeps dates, its name in upper case, its status translated and its
// amount a number, as the import stores them.
void BindRow(sqlite3_stmt* insert, int column, LoopRow& row, bool staging, bool fixedWidth)
{
    std::string_view rest(row.line);
    if (!rest.empty() && rest.back() == '\r')
        rest.remove_suffix(1);
    std::array<std::string_view, kFields> fields;
    for (std::size_t f = 0; f < kFields; ++f) {
        std::size_t end = 0;
        if (fixedWidth) {
            end = std::min(rest.size(), std::size_t(kElements[f].length));
            fields[f] = rest.substr(0, end);
        } else {
            end = std::min(rest.find(','), rest.size());
            fields[f] = rest.substr(0, end);
            end = std::min(end + 1, rest.size());
        }
        rest.remove_prefix(end);
        while (!fields[f].empty() && fields[f].back() == ' ')
            fields[f].remove_suffix(1);
    }
    if (staging)
        sqlite3_bind_text(insert, column++, row.key, kKeyWidth, ConnectionSettings::WriteBinding);
    for (std::size_t f = 0; f < kFields; ++f, ++column) {
        std::string_view value = fields[f];
        if (f == 1) {
            row.upper.assign(value);
            for (char& c : row.upper)
                c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
            value = row.upper;
        } else if (f == 3 && value.size() == 10) {
            std::copy_n(value.data() + 6, 4, row.date);
            std::copy_n(value.data(), 2, row.date + 5);
            std::copy_n(value.data() + 3, 2, row.date + 8);
            value = std::string_view(row.date, 10);
        } else if (f == 7) {
            for (const auto& [code, word] : kStatuses)
                if (value == code)
                    value = word;
        } else if (f == 8) {
            sqlite3_bind_double(insert, column, Amount(value));
            continue;
        }
        // Every value stays where it is until the row is written: the row's line, key and buffers.
        sqlite3_bind_text(insert, column, value.data(), int(value.size()), ConnectionSettings::WriteBinding);
    }
}

// A prepared statement, finalized when it goes.
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;
Statement Prepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &statement, nullptr);
    return Statement(statement, &sqlite3_finalize);
}

// The floor under the import: a small loop of prepared INSERTs, in one transaction, of the file's
// lines, each made into the values the import stores (BindRow), rowsPerStatement rows to a
// statement (the last group of the file with a statement of its own size). Into the staging
// table with a key for each row, or into the plain table; with the SQLite settings the program
// writes with: its open flags and transaction, the table's CHECK constraints off as the program
// turns them off once its own checks have passed, and values bound without a copy.
Timing InsertLoop(const QString& database, bool staging, const QString& file, bool fixedWidth, int lines,
                  int rowsPerStatement)
{
    const bench::Stopwatch watch;
    bench::SqliteFile db(database, ConnectionSettings::OpenFlags);
    const int columns = int(kFields) + (staging ? 1 : 0);
    Statement full = Prepare(db.Handle(), LoopInsert(staging, rowsPerStatement));
    bool ok = full && db.Exec(ConnectionSettings::ChecksOff) && db.Exec(ConnectionSettings::Begin);
    std::vector<LoopRow> group(static_cast<std::size_t>(rowsPerStatement));
    long long rows = 0;
    const auto write = [&](int count) {
        Statement tail(nullptr, &sqlite3_finalize);
        if (count < rowsPerStatement)
            tail = Prepare(db.Handle(), LoopInsert(staging, count));
        sqlite3_stmt* insert = count < rowsPerStatement ? tail.get() : full.get();
        if (!insert)
            return db.Report("prepare"), false;
        for (int r = 0; r < count; ++r)
            BindRow(insert, r * columns + 1, group[std::size_t(r)], staging, fixedWidth);
        const bool done = sqlite3_step(insert) == SQLITE_DONE;
        if (!done)
            db.Report("insert");
        sqlite3_reset(insert);
        return done;
    };
    std::ifstream in(file.toStdString(), std::ios::binary);
    int held = 0;
    char key[kKeyWidth + 1];
    std::fill_n(key, kKeyWidth, '0');
    key[kKeyWidth] = '\0';
    while (ok && std::getline(in, group[std::size_t(held)].line)) {
        std::copy_n(key, kKeyWidth, group[std::size_t(held)].key);
        NextKey(key);
        ++rows;
        if (++held == rowsPerStatement) {
            ok = write(held);
            held = 0;
        }
    }
    if (ok && held > 0)
        ok = write(held);
    ok = ok && db.Exec("COMMIT");
    Timing timing = watch.Elapsed();
    timing.ok = ok && rows == lines;
    return timing;
}

void Line(const char* what, const Timing& t, int lines)
{
    std::printf("%-64s cpu %8.3f s %9.0f lines/s  wall %8.3f s %9.0f lines/s", what, t.cpu, lines / t.cpu, t.wall,
                lines / t.wall);
    if (t.peak > 0)
        std::printf("  %7.1f MiB peak", t.peak);
    std::printf("%s\n", t.ok ? "" : "  FAILED");
}

// A step taken once a round, in turn with the steps it is compared with: its figure is the
// median of its runs.
// The minor page faults of the process so far: pages it touched for the first time, which the
// kernel had to hand it.
double MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

struct Series {
    Series(std::string name, int lines, bench::Samples samples = {})
        : name(std::move(name)), lines(lines), samples(std::move(samples))
    {
    }

    std::string name;
    int lines = 0;
    bench::Samples samples;
    std::vector<double> faults;  // of each run counted, in the order taken

    Timing Median() const { return samples.Median(); }
    // Runs the step, adding its run and the page faults it took to the series. Every step counted
    // starts with the memory the process freed handed back, as an import's own peak is measured:
    // it pays for every page it touches.
    template <typename Step>
    Timing AddCounted(Step&& step)
    {
        malloc_trim(0);
        const double before = MinorFaults();
        const Timing run = step();
        faults.push_back(MinorFaults() - before);
        samples.Add(run);
        return run;
    }
    double MedianFaults() const
    {
        std::vector<double> sorted = faults;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    void Print() const
    {
        const std::string title = samples.Count() > 1 ? name + " (cpu " + samples.CpuList() + " s)" : name;
        Line(title.c_str(), Median(), lines);
    }
};

// The rate of two runs over the same lines: b's time over a's, on the clock and in CPU time.
struct Rate {
    double wall;
    double cpu;
};
Rate Faster(const Timing& a, const Timing& b)
{
    return {b.wall / a.wall, b.cpu / a.cpu};
}

// The cost of a line of a run, without the cost of a run of (almost) no lines.
Rate PerLine(const Timing& run, int lines, const Timing& fixed)
{
    return {(run.wall - fixed.wall) / lines, (run.cpu - fixed.cpu) / lines};
}

// The rate of two series taken round by round, each round's runs side by side: each round's time
// of b over a's (a's speed against b's), and their median, which is what a goal is judged by;
// cpuList lists the rounds' CPU rates.
struct PairedRate {
    Rate median{0, 0};
    std::string cpuList;
};
PairedRate FasterByRound(const Series& a, const Series& b)
{
    std::vector<double> wall, cpu;
    PairedRate rate;
    char figure[32];
    for (std::size_t i = 0; i < std::min(a.samples.Count(), b.samples.Count()); ++i) {
        const Rate round = Faster(a.samples.At(i), b.samples.At(i));
        wall.push_back(round.wall);
        cpu.push_back(round.cpu);
        std::snprintf(figure, sizeof figure, "%s%.2f", rate.cpuList.empty() ? "" : " ", round.cpu);
        rate.cpuList += figure;
    }
    if (cpu.empty())
        return rate;
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    rate.median = {wall[wall.size() / 2], cpu[cpu.size() / 2]};
    return rate;
}
// The same for a's time over b's.
PairedRate SlowerByRound(const Series& a, const Series& b)
{
    return FasterByRound(b, a);
}

// The shell's .import of the delimited file into a fresh plain table: ok when it made every row.
Timing ShellImport(const QString& plain, const QString& csv, int lines)
{
    QFile::remove(plain);
    const Timing made = bench::RunSqliteShell({plain}, QString::fromLatin1(kPlainTable));
    Timing run = bench::RunSqliteShell({QStringLiteral("-csv"), plain}, QStringLiteral(".import %1 people\n").arg(csv));
    run.ok = made.ok && run.ok
             && bench::SqliteShellNumber(plain, QStringLiteral("SELECT COUNT(*) FROM people")) == lines;
    return run;
}

// The program on a folder of its own, with the staging table and the STATUS translations.
void StartProgram(const QString& folder)
{
    bench::StartEngineProgram(folder);
    Execute(DataLocation::StagingDatabase, QString::fromLatin1(kStagingTable));
    for (const auto& [from, to] : kStatuses)
        Execute(DataLocation::StagingDatabase,
                QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES ('%1', 'STAT', '%1', "
                               "'%2')")
                    .arg(QLatin1String(from), QLatin1String(to)));
}

// The goal of the import of new rows against the INSERT loop of 64 rows a statement, in time,
// and in instructions, which show the import's own work without the memory traffic under it.
constexpr double kFloorGoal = 1.5;
constexpr double kFloorInstructionsGoal = 1.15;

// The most instructions a line the import of a value changed in every line may take.
constexpr double kChangedLineGoal = 13000;

// The goal every import's peak memory is held to, in MiB.
constexpr double kPeakGoal = 500;

// A small file, the common case: its import against the loop of 64 rows a statement over the same
// lines, in page faults (at most half of the 7,515 its import took before its parts' memory was
// reused and halved) and in time, its ratio held within 1.5 x of that ratio at the bench's size.
constexpr int kSmallFileLines = 20000;
constexpr double kSmallFileFaultsGoal = 7515 / 2.0;
constexpr double kSmallFileRatioGoal = 1.5;

// A delimited file of that many lines, written to the disk, and the definition over it: its id.
QString DelimitedFile(const QTemporaryDir& folder, const QString& name, int lines)
{
    const QString csv = folder.filePath(QStringLiteral("importfiles/") + name);
    WriteFiles(lines, false, csv, {});
    ::sync();
    const QString id = QStringLiteral("4049000000000010");
    Define(id, csv, "FDELIMETED");
    return id;
}

// The import of a delimited file under the record selection that keeps half its lines, alone.
int SelectionAlone(const QTemporaryDir& folder, int lines)
{
    const QString id = DelimitedFile(folder, QStringLiteral("selection.csv"), lines);
    std::printf("%d lines of 10 fields, a record selection that keeps %d of them (%s)\n\n", lines, KeptByHalf(lines),
                qPrintable(HalfTheLines()));
    bench::Ratios ratios;
    const Timing selected = Import(id, HalfTheLines());
    ratios.Expect("import with a record selection", selected);
    ratios.ExpectCount("import with a record selection", StagingNumber("SELECT COUNT(*) FROM people"),
                       KeptByHalf(lines));
    Line("import delimited, a selection keeping half the lines, new rows", selected, lines);
    ratios.Heading("Peak memory (goal in brackets)");
    const std::string what = "peak, " + std::to_string(lines) + " lines, selection keeping half, MiB";
    ratios.PrintValue(what.c_str(), selected.peak, bench::Goal::AtMost(kPeakGoal));
    return ratios.ExitCode();
}

// Imports of new rows from a delimited file and INSERT loops into the staging table over the same
// lines (64 rows a statement, the floor, and a row a statement), five of each in turn after a
// run of each of their own: what to watch under a profiler, and the ratios, each the median of
// five rounds, for on a loaded machine one round's CPU ratio swings by a third.
int NewRowsAlone(const QTemporaryDir& folder, int lines)
{
    const QString id = DelimitedFile(folder, QStringLiteral("people.csv"), lines);
    const QString csv = folder.filePath(QStringLiteral("importfiles/people.csv"));
    std::printf("%d lines of 10 fields; the INSERT loop writes with the program's SQLite settings: %s\n\n", lines,
                ProgramSettings().c_str());
    bench::Ratios ratios;
    Series added{"import delimited, new rows", lines, {}};
    Series loop{"INSERT loop, staging table, delimited, 64 rows a statement", lines, {}};
    Series rowLoop{"INSERT loop, staging table, delimited, a row a statement", lines, {}};
    // The first run of each warms: its series is thrown away.
    const auto counted = [&](Series& series, bool kept, const std::function<Timing()>& step) {
        Series warming{series.name, lines, {}};
        const Timing run = (kept ? series : warming).AddCounted(step);
        ratios.Expect(series.name, run);
        ratios.ExpectCount(series.name, StagingNumber("SELECT COUNT(*) FROM people"), lines);
        if (!EmptyStaging())
            ratios.Fail("the staging table could not be emptied");
    };
    const auto loopRun = [&](Series& series, int rowsPerStatement, bool kept) {
        counted(series, kept, [&] { return InsertLoop(StagingPath(), true, csv, false, lines, rowsPerStatement); });
    };
    for (int run = 0; run < 6; ++run) {
        counted(added, run > 0, [&] { return Import(id); });
        loopRun(loop, kRowsPerInsert, run > 0);
        loopRun(rowLoop, 1, run > 0);
    }
    for (const Series* series : {&added, &loop, &rowLoop}) {
        series->Print();
        std::printf("  page faults %.0f (median of %zu)\n", series->MedianFaults(), series->faults.size());
    }
    ratios.Heading("Ratio, CPU time and wall time (goal in brackets, judged by CPU time: the median of the rounds' "
                   "ratios)");
    const PairedRate floor = SlowerByRound(added, loop);
    ratios.Print("delimited new rows time : INSERT loop time", floor.median.wall, floor.median.cpu,
                 bench::Goal::AtMost(kFloorGoal), ("  rounds " + floor.cpuList).c_str());
    const PairedRate rowFloor = SlowerByRound(added, rowLoop);
    ratios.Print("delimited new rows : loop of a row a statement", rowFloor.median.wall, rowFloor.median.cpu, {},
                 ("  rounds " + rowFloor.cpuList).c_str());
    return ratios.ExitCode();
}

// The files of the imports at the bench's size, written to the disk, and their definitions: new
// rows and a value changed in every line, delimited and fixed width, and delimited with three in
// ten lines accented.
struct BenchFiles {
    QString csv, sdf;
    QString csvId = QStringLiteral("4049000000000001");
    QString sdfId = QStringLiteral("4049000000000002");
    QString csvChangedId = QStringLiteral("4049000000000004");
    QString sdfChangedId = QStringLiteral("4049000000000005");
    QString accentedId = QStringLiteral("4049000000000006");
};
BenchFiles WriteBenchFiles(const QTemporaryDir& folder, int lines)
{
    BenchFiles files;
    files.csv = folder.filePath(QStringLiteral("importfiles/people.csv"));
    files.sdf = folder.filePath(QStringLiteral("importfiles/people.txt"));
    const QString csvChanged = folder.filePath(QStringLiteral("importfiles/changed.csv"));
    const QString sdfChanged = folder.filePath(QStringLiteral("importfiles/changed.txt"));
    const QString csvAccented = folder.filePath(QStringLiteral("importfiles/accented.csv"));
    WriteFiles(lines, false, files.csv, files.sdf);
    WriteFiles(lines, true, csvChanged, sdfChanged);
    WriteFiles(lines, false, csvAccented, {}, true);
    Define(files.csvId, files.csv, "FDELIMETED");
    Define(files.sdfId, files.sdf, "SDF");
    Define(files.csvChangedId, csvChanged, "FDELIMETED");
    Define(files.sdfChangedId, sdfChanged, "SDF");
    Define(files.accentedId, csvAccented, "FDELIMETED");
    return files;
}

// A step of the bench by instructions: what it runs, which is counted, and what checks and
// clears up after it, which is not.
struct CountedRun {
    std::string name;
    std::function<Timing()> run;
    std::function<void()> after;
};

// The steps of the bench by instructions, one run each, in the order the whole bench takes them:
// for each layout the INSERT loops into the staging table, then the imports of new rows, of the
// same values again and of a value changed in every line; the accented lines; the plain table's loop.
std::vector<CountedRun> CountedRuns(const BenchFiles& files, const QString& plain, int lines, bench::Ratios& ratios)
{
    const auto rows = [&ratios, lines](const std::string& what, bool empty, long long changed = -1) {
        return [&ratios, lines, what, empty, changed] {
            ratios.ExpectCount(what, StagingNumber("SELECT COUNT(*) FROM people"), lines);
            if (changed >= 0) {
                const std::string sql =
                    "SELECT COUNT(*) FROM people WHERE NOTE LIKE '" + std::string(kChangedNote) + " %'";
                ratios.ExpectCount(what + ", rows holding the changed value", StagingNumber(sql.c_str()), changed);
            }
            if (empty && !EmptyStaging())
                ratios.Fail("the staging table could not be emptied");
        };
    };
    std::vector<CountedRun> runs;
    const std::array<std::tuple<std::string, QString, QString, QString, bool>, 2> layouts{
        std::tuple{std::string("delimited"), files.csv, files.csvId, files.csvChangedId, false},
        std::tuple{std::string("fixed width"), files.sdf, files.sdfId, files.sdfChangedId, true}};
    for (const auto& [name, file, id, changedId, fixedWidth] : layouts) {
        for (const int group : {kRowsPerInsert, 1}) {
            const std::string loop = "INSERT loop, staging table, " + name
                                     + (group == 1 ? ", a row a statement" : ", 64 rows a statement");
            runs.push_back({loop,
                            [=, file = file, fixedWidth = fixedWidth] {
                                return InsertLoop(StagingPath(), true, file, fixedWidth, lines, group);
                            },
                            rows(loop, true)});
        }
        const std::string import = "import " + name;
        runs.push_back({import + ", new rows", [id = id] { return Import(id); }, rows(import + ", new rows", false)});
        runs.push_back({import + ", the same values again", [id = id] { return Import(id); },
                        rows(import + ", the same values again", false, 0)});
        runs.push_back({import + ", a value changed in every line", [id = changedId] { return Import(id); },
                        rows(import + ", a value changed in every line", true, lines)});
    }
    const std::string accented = "import delimited, 3 in 10 lines accented, new rows";
    runs.push_back({accented, [id = files.accentedId] { return Import(id); }, rows(accented, true)});
    runs.push_back({"INSERT loop, plain table, delimited, a row a statement",
                    [=, csv = files.csv] {
                        QFile::remove(plain);
                        bench::SqliteFile(plain).Exec(kPlainTable);
                        return InsertLoop(plain, false, csv, false, lines, 1);
                    },
                    [] {}});
    return runs;
}

// The start of an import, counted whole: a run of the import driver over a delimited file of this
// many lines of new rows into an empty staging table, where what the run does before its lines
// (opening its databases, reading the definitions) outweighs them.
constexpr int kStartLines = 100;
// The instructions of that run while every read of it opened a connection of its own, each open
// reading the database's schema again: measured by `bench_import 60000 instructions` (callgrind,
// the RelWithDebInfo build scripts/configure makes, on the bench's machine). The goal is at most half.
constexpr double kStartInstructionsBefore = 42745142;
// The most instructions the engine's own process may take to start, import those lines and end.
// The process linked as the program is keeps no goal: the GUI libraries it loads take about as
// much before its main; the program is held to its start to a painted window instead.
constexpr double kFreshProcessGoal = 30e6;
// The most instructions the program may take from its start to its first painted main window.
constexpr double kWindowStartGoal = 120e6;

// The step of the start of an import: its file, its definition and its table's actions written here.
CountedRun ImportStart(const QTemporaryDir& folder, bench::Ratios& ratios)
{
    const QString csv = folder.filePath(QStringLiteral("importfiles/start.csv"));
    WriteFiles(kStartLines, false, csv, {});
    const QString& id = bench::kStartFileId;
    Define(id, csv, "FDELIMETED");
    // What the run driver asks of a definition beyond what the import reads: its database and
    // the actions of its table.
    Execute(DataLocation::LinkDatabase,
            QStringLiteral("UPDATE dlinkfile SET dl_dbc = 'TARN' WHERE dl_fileid = '%1'").arg(id));
    Execute(DataLocation::LinkDatabase, QStringLiteral("INSERT INTO dltable (dt_recid, dt_fileid, addaction, "
                                                       "updaction) VALUES ('%1T', '%1', 'A', 'U')")
                                            .arg(id));
    bench::CreateSqlBuilder();
    const std::string name = "import delimited, " + std::to_string(kStartLines) + " lines, new rows, the whole run";
    const auto run = [id] {
        const bench::Stopwatch watch;
        engine::CImportData driver;
        const bool imported = driver.RunFiles(id);
        Timing timing = watch.Elapsed();
        timing.ok = imported;
        if (!imported)
            std::fprintf(stderr, "run of %s: %s\n", qPrintable(id), qPrintable(driver.ErrorMessage()));
        return timing;
    };
    const auto after = [&ratios, name] {
        ratios.ExpectCount(name, StagingNumber("SELECT COUNT(*) FROM people"), kStartLines);
        if (!EmptyStaging())
            ratios.Fail("the staging table could not be emptied");
    };
    return {name, run, after};
}

// A file where one line in three is refused, as a network scanner's list of services with numbers
// out of range is: the third of every three lines holds, in turn, an AMOUNT far beyond what its
// column (a currency) holds and no LNAME, which is required; the others are new rows. What a
// refused line costs is the file's instructions less what its stored lines cost as new rows.
const QString kRefusingFileId = QStringLiteral("4049000000000030");
const std::string kRefusingName = "import delimited, 1 in 3 lines refused";
constexpr bool IsRefusedLine(int i)
{
    return i % 3 == 2;
}
constexpr int RefusedLines(int lines)
{
    return lines / 3;
}
// The most a refused line may cost, in new rows.
constexpr double kRefusedLineGoal = 2;

void WriteRefusingFile(int lines, const QString& csv)
{
    std::ofstream out(csv.toStdString(), std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        std::array<std::string, kFields> values = Values(i, false, false);
        if (IsRefusedLine(i) && i % 2 == 0)
            values[8] = "9e15";
        else if (IsRefusedLine(i))
            values[1].clear();
        for (std::size_t f = 0; f < values.size(); ++f)
            out << values[f] << (f + 1 < values.size() ? "," : "\r\n");
    }
}

// Checks what the import of the refusing file left: its new rows, and a row of the run log for
// every refused line and no other, each as the refusal of its kind is logged; then empties both.
void ExpectRefusals(const std::string& what, int lines, bench::Ratios& ratios)
{
    const int refused = RefusedLines(lines);
    ratios.ExpectCount(what, StagingNumber("SELECT COUNT(*) FROM people"), lines - refused);
    const std::string file = "(SELECT ifileid FROM ifile WHERE itableid = '" + kRefusingFileId.toStdString()
                             + "' ORDER BY rowid DESC LIMIT 1)";
    const std::string logged = "SELECT COUNT(*) FROM iline WHERE ifileid = " + file;
    ratios.ExpectCount(what + ", its run log's line rows", StagingNumber(logged.c_str()), refused);
    const std::string refusals =
        logged
        + " AND linenum % 3 = 0 AND linetext LIKE 'P%,%' AND success = 9 AND fail = 1 AND total = 10 AND result = "
          "'ISP' AND validtype = 'RF' AND ((linenum % 2 = 1 AND notes LIKE 'AMOUNT [9e15] field value is outside "
          "the range of its column%') OR (linenum % 2 = 0 AND notes = 'LNAME field is required and cannot be "
          "blank.'))";
    ratios.ExpectCount(what + ", line rows logged as refused", StagingNumber(refusals.c_str()), refused);
    const std::string counts = "SELECT COUNT(*) FROM ifile WHERE ifileid = " + file
                               + " AND fail = " + std::to_string(refused) + " AND total = " + std::to_string(lines);
    ratios.ExpectCount(what + ", its file row's counts", StagingNumber(counts.c_str()), 1);
    if (!EmptyStaging() || !bench::SqliteFile(StagingPath()).Exec("DELETE FROM iline"))
        ratios.Fail("the staging table or the run log could not be emptied");
}

// The step of the refusing file: the file and its definition written here.
CountedRun RefusingRun(const QTemporaryDir& folder, int lines, bench::Ratios& ratios)
{
    const QString csv = folder.filePath(QStringLiteral("importfiles/refusing.csv"));
    WriteRefusingFile(lines, csv);
    Define(kRefusingFileId, csv, "FDELIMETED");
    return {kRefusingName, [] { return Import(kRefusingFileId, {}, framework::ImportStatus::Partial); },
            [&ratios, lines] { ExpectRefusals(kRefusingName, lines, ratios); }};
}

// What a refused line costs, in new rows: the refusing file's cost less its stored lines' cost as
// new rows, over its refused lines, against the cost of a new row. Both costs are a line's of
// files of the same lines, or both files' whole.
double RefusedInNewRows(double refusingFile, double newRows, int lines)
{
    const double refused = RefusedLines(lines);
    return newRows > 0 ? (refusingFile * lines - (lines - refused) * newRows) / refused / newRows : 0;
}

// A process counted whole under callgrind: what it is, the shared objects in it at its start, its
// instructions, and the goal it is held to, if any.
struct FreshProcess {
    std::string name;
    int sharedObjects = -1;
    double instructions = -1;
    bench::Goal goal;
};

// The fresh processes, each counted whole under callgrind from a copy without debug information:
// the program's own start, tarnwell until its main is called (on the offscreen platform, from a
// folder of its own), and until its main window has first painted (from a laid-out program folder
// of its own, as a first run finds it); the bench's own process (countedBench, the copy of this program), started
// on the bench's program folder, importing the start's file and ending; and a process linked as
// the program is, with every library the program loads, doing the same.
std::vector<FreshProcess> CountFreshProcesses(const QTemporaryDir& folder, const QString& countedBench,
                                              bench::Ratios& ratios)
{
    const QDir binaries(QCoreApplication::applicationDirPath());
    const QString programs = folder.filePath(QStringLiteral("programs"));
    QDir().mkpath(programs);
    const auto copied = [&](const char* name) {
        return bench::CopyWithoutDebugInformation(binaries.filePath(QLatin1String(name)), programs);
    };
    const auto objects = [&](const char* name) {
        return bench::SharedObjectsAtStart(binaries.filePath(QLatin1String(name)));
    };
    const QString program = copied("tarnwell");
    const QString linked = copied("bench_import_linked");
    const QString windowFolder = folder.filePath(QStringLiteral("window"));
    QDir().mkpath(windowFolder);
    testsupport::ProgramFolder::LayOut(windowFolder);
    const QString windowProgram =
        bench::CopyWithoutDebugInformation(binaries.filePath(QStringLiteral("tarnwell")), windowFolder);
    const std::string file = "a " + std::to_string(kStartLines) + "-line file";
    std::vector<FreshProcess> processes{
        {"the program's own start: tarnwell until its main", objects("tarnwell"), -1, {}},
        {"the program's start to its first painted main window", objects("tarnwell"), -1,
         bench::Goal::AtMost(kWindowStartGoal / 1e6)},
        {"the bench's own process importing " + file + ", started to ended", objects("bench_import"), -1,
         bench::Goal::AtMost(kFreshProcessGoal / 1e6)},
        {"a process linked as the program is importing " + file + ", started to ended", objects("bench_import_linked"),
         -1, {}}};
    if (program.isEmpty() || windowProgram.isEmpty() || linked.isEmpty() || countedBench.isEmpty()) {
        ratios.Fail("the fresh processes could not be copied");
        return processes;
    }
    processes[0].instructions =
        bench::InstructionsBeforeMain(folder.filePath(QStringLiteral("start.callgrind")), program);
    processes[1].instructions =
        bench::InstructionsToFirstPaint(folder.filePath(QStringLiteral("window.callgrind")), windowProgram);
    // Each process imports the file into the empty staging table, as a run's start does.
    const auto importing = [&](FreshProcess& process, const QString& out, const QString& binary,
                               const QStringList& arguments) {
        if (!bench::RunUnderCallgrind(out, false, binary, arguments))
            ratios.Fail(process.name + " under callgrind");
        ratios.ExpectCount(process.name, StagingNumber("SELECT COUNT(*) FROM people"), kStartLines);
        if (!EmptyStaging())
            ratios.Fail("the staging table could not be emptied");
        process.instructions = bench::ReadDump(out).instructions;
    };
    importing(processes[2], folder.filePath(QStringLiteral("fresh.callgrind")), countedBench,
              {QStringLiteral("fresh"), folder.path()});
    importing(processes[3], folder.filePath(QStringLiteral("linked.callgrind")), linked, {folder.path()});
    return processes;
}

// Under callgrind: each run counted alone (CountedStep), then checked; the exit code.
int CountEachAlone(const std::vector<CountedRun>& runs, bench::Ratios& ratios)
{
    for (const CountedRun& run : runs) {
        Timing timing;
        {
            const bench::CountedStep counted(run.name);
            timing = run.run();
        }
        ratios.Expect(run.name, timing);
        run.after();
    }
    return ratios.ExitCode();
}

// The new rows' steps by their misses of the last-level cache: each step runs once natively, for
// its CPU time and the import's peak, and once more in a run of this program under callgrind with
// its cache simulation, which counts each step alone. Under callgrind it runs the counted steps and
// prints nothing but failures.
int MissesAlone(const QTemporaryDir& folder, int lines)
{
    const QString id = DelimitedFile(folder, QStringLiteral("people.csv"), lines);
    const QString csv = folder.filePath(QStringLiteral("importfiles/people.csv"));
    bench::Ratios ratios;
    const auto emptied = [&ratios, lines](const std::string& what) {
        return [&ratios, lines, what] {
            ratios.ExpectCount(what, StagingNumber("SELECT COUNT(*) FROM people"), lines);
            if (!EmptyStaging())
                ratios.Fail("the staging table could not be emptied");
        };
    };
    const std::string importName = "import delimited, new rows";
    const std::string loopName = "INSERT loop, staging table, delimited, 64 rows a statement";
    const std::vector<CountedRun> runs{
        {importName, [&id] { return Import(id); }, emptied(importName)},
        {loopName, [&csv, lines] { return InsertLoop(StagingPath(), true, csv, false, lines, kRowsPerInsert); },
         emptied(loopName)}};
    // The first import warms what every later one finds ready.
    ratios.Expect("import delimited (warms)", Import(id));
    runs.front().after();
    if (bench::UnderValgrind())
        return CountEachAlone(runs, ratios);

    std::printf("%d lines of 10 fields; each step run once natively (CPU time, peak) and once under valgrind's "
                "callgrind with its cache simulation, which counts that step alone\n\n",
                lines);
    std::map<std::string, Timing> times;
    for (const CountedRun& run : runs) {
        times[run.name] = run.run();
        ratios.Expect(run.name, times[run.name]);
        run.after();
    }
    const QString steps = folder.filePath(QStringLiteral("misses.callgrind"));
    const QString counted = bench::CopyWithoutDebugInformation(QCoreApplication::applicationFilePath(),
                                                               folder.path());
    if (counted.isEmpty()
        || !bench::RunUnderCallgrind(steps, true, counted, {QString::number(lines), QStringLiteral("misses")}, {},
                                     true))
        ratios.Fail("the steps under callgrind");
    const auto events = bench::CountedStepEvents(steps);
    // An event of a step a line, 0 when callgrind counted none.
    const auto perLine = [&](const std::string& step, std::initializer_list<const char*> names) {
        const auto found = events.find(step);
        double count = 0;
        for (const char* name : names)
            if (found != events.end() && found->second.count(name) > 0)
                count += found->second.at(name);
        return count / lines;
    };
    const auto instructions = [&](const std::string& step) { return perLine(step, {"Ir"}); };
    const auto misses = [&](const std::string& step) { return perLine(step, {"ILmr", "DLmr", "DLmw"}); };
    std::printf("%-60s %12s %20s %9s %10s\n", "", "instructions", "last-level misses", "cpu", "peak");
    for (const CountedRun& run : runs) {
        if (instructions(run.name) == 0)
            ratios.Fail(run.name + ": callgrind counted no instructions");
        const Timing& time = times[run.name];
        std::printf("%-60s %6.0f a line %11.3f a line %7.3f s", run.name.c_str(), instructions(run.name),
                    misses(run.name), time.cpu);
        if (time.peak > 0)
            std::printf(" %6.1f MiB", time.peak);
        std::printf("\n");
    }
    ratios.Heading("Ratio, instructions a line, last-level misses a line and CPU time");
    std::printf("%-48s instructions %6.2f  misses %6.2f  cpu %6.2f\n", "delimited new rows : INSERT loop",
                instructions(importName) / instructions(loopName), misses(importName) / misses(loopName),
                times[importName].cpu / times[loopName].cpu);
    return ratios.ExitCode();
}

// The cost of a refused line, in instructions judged against its goal, its CPU time beside them.
void PrintRefusedLine(double refusingFile, double newRow, double refusingCpu, double newRowsCpu, int lines,
                      bench::Ratios& ratios)
{
    ratios.Heading("A refused line, in new rows (goal in brackets, judged by instructions)");
    const double refused = RefusedInNewRows(refusingFile, newRow, lines);
    std::printf("a refused line: %.0f instructions, a new row %.0f\n", refused * newRow, newRow);
    ratios.PrintByInstructions("refused line : new row", refused, RefusedInNewRows(refusingCpu, newRowsCpu, lines),
                               bench::Goal::AtMost(kRefusedLineGoal));
}

// The bench judged by instructions a line: each step runs once natively, for its CPU time, and
// once more in a run of this program under callgrind that counts each step alone (CountedStep);
// the sqlite3 shell's .import is counted whole under callgrind. Under callgrind this function
// runs the counted steps and prints nothing but failures.
int InstructionsAlone(const QTemporaryDir& folder, int lines)
{
    const BenchFiles files = WriteBenchFiles(folder, lines);
    ::sync();
    const QString plain = folder.filePath(QStringLiteral("plain.sqlite"));
    bench::Ratios ratios;
    std::vector<CountedRun> runs = CountedRuns(files, plain, lines, ratios);
    const CountedRun start = ImportStart(folder, ratios);
    runs.push_back(start);
    runs.push_back(RefusingRun(folder, lines, ratios));
    // The first import warms what every later one finds ready.
    ratios.Expect("import delimited (warms)", Import(files.csvId));
    if (!EmptyStaging())
        ratios.Fail("the staging table could not be emptied");
    if (bench::UnderValgrind())
        return CountEachAlone(runs, ratios);

    std::printf("%d lines of 10 fields; each step run once natively (CPU time) and once under valgrind's callgrind, "
                "which counts that step alone; the INSERT loops write with the program's SQLite settings: %s\n\n",
                lines, ProgramSettings().c_str());
    const std::string shellName = "sqlite3 .import, plain table (the whole shell)";
    std::map<std::string, Timing> times;
    times[shellName] = ShellImport(plain, files.csv, lines);
    ratios.Expect(shellName, times[shellName]);
    for (const CountedRun& run : runs) {
        times[run.name] = run.run();
        ratios.Expect(run.name, times[run.name]);
        run.after();
    }
    const QString steps = folder.filePath(QStringLiteral("steps.callgrind"));
    const QString counted = bench::CopyWithoutDebugInformation(QCoreApplication::applicationFilePath(),
                                                               folder.path());
    if (counted.isEmpty()
        || !bench::RunUnderCallgrind(steps, true, counted, {QString::number(lines), QStringLiteral("instructions")}))
        ratios.Fail("the steps under callgrind");
    std::map<std::string, double> counts = bench::CountedSteps(steps);
    const QString shell = folder.filePath(QStringLiteral("shell.callgrind"));
    QFile::remove(plain);
    ratios.Expect("the plain table", bench::RunSqliteShell({plain}, QString::fromLatin1(kPlainTable)));
    if (!bench::RunUnderCallgrind(shell, false, QStringLiteral("sqlite3"), {QStringLiteral("-csv"), plain},
                                  QStringLiteral(".import %1 people\n").arg(files.csv)))
        ratios.Fail(shellName + " under callgrind");
    ratios.ExpectCount(shellName + " under callgrind",
                       bench::SqliteShellNumber(plain, QStringLiteral("SELECT COUNT(*) FROM people")), lines);
    counts[shellName] = bench::ReadDump(shell).instructions;
    const std::vector<FreshProcess> freshProcesses = CountFreshProcesses(folder, counted, ratios);

    // Instructions a line of a step, 0 when callgrind counted none.
    const auto perLine = [&](const std::string& name) {
        const auto found = counts.find(name);
        return found != counts.end() && found->second > 0 ? found->second / lines : 0.0;
    };
    std::printf("%-64s %12s  %s\n", "", "instructions", "cpu");
    const auto print = [&](const std::string& name) {
        if (perLine(name) == 0)
            ratios.Fail(name + ": callgrind counted no instructions");
        std::printf("%-64s %9.0f a line  %7.3f s%s\n", name.c_str(), perLine(name), times[name].cpu,
                    times[name].ok ? "" : "  FAILED");
    };
    print(shellName);
    for (const CountedRun& run : runs)
        if (run.name != start.name)
            print(run.name);

    ratios.Heading("Ratios, instructions a line and CPU time (goals in brackets, judged by instructions)");
    // b's instructions a line over a's, and b's CPU time over a's.
    const auto ratio = [&](const char* what, const std::string& a, const std::string& b, bench::Goal goal) {
        const double instructions = perLine(a) > 0 ? perLine(b) / perLine(a) : 0;
        ratios.PrintByInstructions(what, instructions, times[b].cpu / times[a].cpu, goal);
    };
    ratio("INSERT loop, staging table : .import", "INSERT loop, staging table, delimited, 64 rows a statement",
          shellName, {});
    ratio("INSERT loop, plain table : .import", "INSERT loop, plain table, delimited, a row a statement", shellName,
          {});
    for (const std::string name : {"delimited", "fixed width"}) {
        const std::string import = "import " + name;
        ratio((name + " new rows : .import").c_str(), import + ", new rows", shellName, bench::Goal::AtLeast(0.5));
        ratio((name + " every row updated : .import").c_str(), import + ", a value changed in every line", shellName,
              bench::Goal::AtLeast(0.5));
        ratio((name + " the same values again : .import").c_str(), import + ", the same values again", shellName,
              bench::Goal::AtLeast(0.8));
    }
    ratio("delimited 3 in 10 accented, new rows : .import", "import delimited, 3 in 10 lines accented, new rows",
          shellName, bench::Goal::AtLeast(0.5));
    for (const std::string name : {"delimited", "fixed width"}) {
        const std::string loop = "INSERT loop, staging table, " + name;
        ratio((name + " new rows time : INSERT loop time").c_str(), loop + ", 64 rows a statement",
              "import " + name + ", new rows", bench::Goal::AtMost(kFloorInstructionsGoal));
        ratio((name + " new rows : loop of a row a statement").c_str(), loop + ", a row a statement",
              "import " + name + ", new rows", {});
    }
    ratios.Heading("Instructions a line (goals in brackets)");
    for (const std::string name : {"delimited", "fixed width"}) {
        const std::string changed = "import " + name + ", a value changed in every line";
        ratios.PrintValue(changed.c_str(), perLine(changed), bench::Goal::AtMost(kChangedLineGoal));
    }
    PrintRefusedLine(perLine(kRefusingName), perLine("import delimited, new rows"), times[kRefusingName].cpu,
                     times["import delimited, new rows"].cpu, lines, ratios);
    ratios.Heading("Instructions of a whole import, in millions (goal in brackets: half of what it took before)");
    const auto startCount = counts.find(start.name);
    if (startCount == counts.end() || startCount->second <= 0)
        ratios.Fail(start.name + ": callgrind counted no instructions");
    std::printf("%s: %.0f instructions, %.3f s CPU, before %.0f\n", start.name.c_str(),
                startCount != counts.end() ? startCount->second : 0.0, times[start.name].cpu, kStartInstructionsBefore);
    ratios.PrintValue(start.name.c_str(), startCount != counts.end() ? startCount->second / 1e6 : 0.0,
                      bench::Goal::AtMost(kStartInstructionsBefore / 2 / 1e6));
    ratios.Heading("Fresh processes, each counted whole, in millions of instructions (goal in brackets)");
    for (const FreshProcess& process : freshProcesses) {
        if (process.instructions <= 0)
            ratios.Fail(process.name + ": callgrind counted no instructions");
        std::printf("%s: %.0f instructions, %d shared objects at its start\n", process.name.c_str(),
                    process.instructions, process.sharedObjects);
        if (process.goal.kind != bench::Goal::Kind::None)
            ratios.PrintValue(process.name.c_str(), process.instructions / 1e6, process.goal);
    }
    std::printf("(how a line's cost grows with the file and the peaks of memory: the whole bench, by CPU time)\n");
    return ratios.ExitCode();
}

// Imports of a delimited file into the staging table that holds its rows already, with the same
// values (nothing to write) and with a value changed in every line (every row updated, then
// changed back), in turn with the shell's .import of the same lines: the updates to watch under a
// profiler, and their rates.
int UpdatesAlone(const QTemporaryDir& folder, int lines)
{
    const QString id = DelimitedFile(folder, QStringLiteral("people.csv"), lines);
    const QString csv = folder.filePath(QStringLiteral("importfiles/people.csv"));
    const QString changedCsv = folder.filePath(QStringLiteral("importfiles/changed.csv"));
    WriteFiles(lines, true, changedCsv, {});
    ::sync();
    const QString changedId = QStringLiteral("4049000000000011");
    Define(changedId, changedCsv, "FDELIMETED");
    const QString plain = folder.filePath(QStringLiteral("plain.sqlite"));
    std::printf("%d lines of 10 fields, stored already\n\n", lines);
    bench::Ratios ratios;
    ratios.Expect("import delimited, new rows", Import(id));
    Series same{"import delimited, the same values again (nothing to write)", lines, {}};
    Series changed{"import delimited, a value changed in every line", lines, {}};
    Series shell{"sqlite3 .import, plain table", lines, {}};
    for (int run = 0; run < 4; ++run) {
        const Timing again = Import(id);
        ratios.Expect(same.name, again);
        const Timing other = Import(changedId);
        ratios.Expect(changed.name, other);
        ratios.Expect("import delimited, the values changed back", Import(id));
        const Timing imported = ShellImport(plain, csv, lines);
        ratios.Expect(shell.name, imported);
        if (run > 0) {  // the first of each warms
            same.samples.Add(again);
            changed.samples.Add(other);
            shell.samples.Add(imported);
        }
    }
    ratios.ExpectCount("the staging table", StagingNumber("SELECT COUNT(*) FROM people"), lines);
    shell.Print();
    same.Print();
    changed.Print();
    ratios.Heading("Ratios, CPU time and wall time (goals in brackets, judged by CPU time: the median of the rounds' "
                   "ratios)");
    const PairedRate sameRate = FasterByRound(same, shell);
    const PairedRate changedRate = FasterByRound(changed, shell);
    ratios.Print("delimited the same values again : .import", sameRate.median.wall, sameRate.median.cpu,
                 bench::Goal::AtLeast(0.8), ("  rounds " + sameRate.cpuList).c_str());
    ratios.Print("delimited every row updated : .import", changedRate.median.wall, changedRate.median.cpu,
                 bench::Goal::AtLeast(0.5), ("  rounds " + changedRate.cpuList).c_str());
    return ratios.ExitCode();
}

// What a refused line costs in new rows by CPU time and on the clock, each the median of the rounds',
// each round's imports of new rows and of the refusing file taken side by side; judged by CPU time.
void PrintRefusedByRounds(const Series& added, const Series& refusals, int lines, bench::Ratios& ratios)
{
    std::vector<double> wall, cpu;
    for (std::size_t i = 0; i < std::min(added.samples.Count(), refusals.samples.Count()); ++i) {
        wall.push_back(RefusedInNewRows(refusals.samples.At(i).wall, added.samples.At(i).wall, lines));
        cpu.push_back(RefusedInNewRows(refusals.samples.At(i).cpu, added.samples.At(i).cpu, lines));
    }
    if (cpu.empty())
        return ratios.Fail("no round of the refusing file");
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    ratios.Print("refused line : new row", wall[wall.size() / 2], cpu[cpu.size() / 2],
                 bench::Goal::AtMost(kRefusedLineGoal));
}

// Imports of new rows from a delimited file and of the refusing file of as many lines, in turn, the
// first of each warming: what to watch under a profiler (under callgrind with
// --instr-atstart=no only the refusing file's imports are counted), and a refused line's cost.
int RefusedAlone(const QTemporaryDir& folder, int lines)
{
    const QString id = DelimitedFile(folder, QStringLiteral("people.csv"), lines);
    bench::Ratios ratios;
    const CountedRun refusing = RefusingRun(folder, lines, ratios);
    ::sync();
    std::printf("%d lines of 10 fields, %d of them refused\n\n", lines, RefusedLines(lines));
    Series added{"import delimited, new rows", lines, {}};
    Series refusals{kRefusingName, lines, {}};
    for (int run = 0; run < 4; ++run) {
        const Timing stored = Import(id);
        ratios.Expect(added.name, stored);
        ratios.ExpectCount(added.name, StagingNumber("SELECT COUNT(*) FROM people"), lines);
        if (!EmptyStaging())
            ratios.Fail("the staging table could not be emptied");
        Timing refused;
        {
            const bench::CountedStep counted(refusing.name);
            refused = refusing.run();
        }
        ratios.Expect(refusing.name, refused);
        refusing.after();
        if (run > 0) {
            added.samples.Add(stored);
            refusals.samples.Add(refused);
        }
    }
    added.Print();
    refusals.Print();
    ratios.Heading("A refused line, in new rows (goal in brackets, judged by CPU time: the median of the rounds')");
    PrintRefusedByRounds(added, refusals, lines, ratios);
    return ratios.ExitCode();
}

// Imports of new rows of 400,000 lines, of 4,000,000 and of 400,000 again, each into the empty
// staging table, the CPU time of each split into the program's own and the system's: where the
// cost of a line grows with the file, for a profiler.
int GrowthAlone(const QTemporaryDir& folder)
{
    constexpr int kSmall = 400000, kLarge = 4000000;
    const QString small = folder.filePath(QStringLiteral("importfiles/small.csv"));
    const QString large = folder.filePath(QStringLiteral("importfiles/large.csv"));
    WriteFiles(kSmall, false, small, {});
    WriteFiles(kLarge, false, large, {});
    ::sync();
    const QString smallId = QStringLiteral("4049000000000007");
    const QString largeId = QStringLiteral("4049000000000008");
    Define(smallId, small, "FDELIMETED");
    Define(largeId, large, "FDELIMETED");
    bench::Ratios ratios;
    const auto run = [&](const char* name, const QString& id, int lines) {
        const bench::ProcessCounters before = bench::CountersSoFar();
        const Timing timing = Import(id);
        const bench::ProcessCounters after = bench::CountersSoFar();
        ratios.Expect(name, timing);
        ratios.ExpectCount(name, StagingNumber("SELECT COUNT(*) FROM people"), lines);
        if (!EmptyStaging())
            ratios.Fail("the staging table could not be emptied");
        const double perLine = 1e6 / lines;
        std::printf("%-34s cpu us a line %5.2f (user %5.2f system %5.2f) wall %5.2f; a line: page faults %5.3f, "
                    "reads %5.3f, writes %5.3f; peak: the import's own %6.1f MiB, the whole process's %6.1f MiB\n",
                    name, timing.cpu * perLine, (after.user - before.user) * perLine,
                    (after.system - before.system) * perLine, timing.wall * perLine,
                    (after.pageFaults - before.pageFaults) / lines, (after.readCalls - before.readCalls) / lines,
                    (after.writeCalls - before.writeCalls) / lines, timing.peak, timing.processPeak);
    };
    run("import of 400,000 lines (warms)", smallId, kSmall);
    run("import of 400,000 lines", smallId, kSmall);
    run("import of 4,000,000 lines", largeId, kLarge);
    run("import of 400,000 lines", smallId, kSmall);
    return ratios.ExitCode();
}

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::string_view(argv[1]) == "fresh")
        return bench::FreshRun(QString::fromLocal8Bit(argv[2]));
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const bool selectionAlone = argc > 2 && std::string_view(argv[2]) == "selection";
    bench::PrintLoad("at the start");
    QTemporaryDir folder;
    StartProgram(folder.path());
    if (selectionAlone)
        return SelectionAlone(folder, lines);
    if (argc > 2 && std::string_view(argv[2]) == "newrows")
        return NewRowsAlone(folder, lines);
    if (argc > 2 && std::string_view(argv[2]) == "misses")
        return MissesAlone(folder, lines);
    if (argc > 2 && std::string_view(argv[2]) == "updates")
        return UpdatesAlone(folder, lines);
    if (argc > 2 && std::string_view(argv[2]) == "instructions")
        return InstructionsAlone(folder, lines);
    if (argc > 2 && std::string_view(argv[2]) == "refused")
        return RefusedAlone(folder, lines);
    if (argc > 1 && std::string_view(argv[1]) == "growth")
        return GrowthAlone(folder);

    // Above a million lines one run each takes long enough; below, each figure is the median of
    // three runs, taken in turn with those of the other steps.
    const int rounds = lines > 1000000 ? 1 : 3;
    // How the time grows: the cost of a line in a run of 400,000 lines and in one of 4,000,000,
    // each without the cost of a run of a hundred lines.
    constexpr int kSmallRun = 400000, kLargeRun = 4000000, kFixedRun = 100;

    const BenchFiles files = WriteBenchFiles(folder, lines);
    const QString& csv = files.csv;
    const QString& sdf = files.sdf;
    const QString csvSmall = folder.filePath(QStringLiteral("importfiles/small.csv"));
    const QString csvLarge = folder.filePath(QStringLiteral("importfiles/large.csv"));
    const QString csvFixed = folder.filePath(QStringLiteral("importfiles/fixed.csv"));
    const QString plain = folder.filePath(QStringLiteral("plain.sqlite"));
    WriteFiles(kSmallRun, false, csvSmall, {});
    WriteFiles(kLargeRun, false, csvLarge, {});
    WriteFiles(kFixedRun, false, csvFixed, {});
    // The files' pages go to the disk before anything is timed: the first runs would otherwise
    // share the machine with their write-back (the first INSERT loop took half as long again).
    ::sync();
    const QString& csvId = files.csvId;
    const QString& sdfId = files.sdfId;
    const QString& accentedId = files.accentedId;
    const QString smallId = QStringLiteral("4049000000000007");
    const QString largeId = QStringLiteral("4049000000000008");
    const QString fixedId = QStringLiteral("4049000000000009");
    Define(smallId, csvSmall, "FDELIMETED");
    Define(largeId, csvLarge, "FDELIMETED");
    Define(fixedId, csvFixed, "FDELIMETED");
    const QString smallFileId = DelimitedFile(folder, QStringLiteral("twenty.csv"), kSmallFileLines);
    const QString smallFile = folder.filePath(QStringLiteral("importfiles/twenty.csv"));
    std::printf("%d lines of 10 fields (4 required, a date, a number, an upper-case format, a translated "
                "field), PID the id\n",
                lines);
    std::printf("each figure %s\n", rounds > 1 ? "the median of 3 runs, taken in turn with the other steps' runs"
                                               : "one run (above 1,000,000 lines one run each)");
    std::printf("the INSERT loops write with the program's SQLite settings: %s\n\n", ProgramSettings().c_str());

    bench::Ratios ratios;
    // The file with one line in three refused, priced against the imports of new rows.
    const CountedRun refusing = RefusingRun(folder, lines, ratios);
    Series refusals{kRefusingName, lines, {}};
    const auto expectRows = [&](const std::string& what, int expected) {
        ratios.ExpectCount(what, StagingNumber("SELECT COUNT(*) FROM people"), expected);
    };
    const auto expectChanged = [&](const std::string& what, int expected) {
        const std::string sql = "SELECT COUNT(*) FROM people WHERE NOTE LIKE '" + std::string(kChangedNote) + " %'";
        ratios.ExpectCount(what + ", rows holding the changed value", StagingNumber(sql.c_str()), expected);
    };
    const auto empty = [&] {
        if (!EmptyStaging())
            ratios.Fail("the staging table could not be emptied");
    };
    // A run of a series into the empty staging table, its rows counted, the table emptied after it.
    const auto importInto = [&](Series& series, const QString& fileId) {
        series.samples.Add(Import(fileId));
        ratios.Expect(series.name, series.samples.Median());
        expectRows(series.name, series.lines);
        empty();
    };

    // The baselines: the shell's .import into a fresh plain table, and the floors, loops of
    // prepared INSERTs into a plain table and into the staging table. The machine's speed
    // drifts from one minute to the next, so each goal compares runs taken side by side: the
    // shell's .import runs before each layout's imports, the staging loop just before the import
    // of new rows it is the floor of.
    Series shellCsv{"sqlite3 .import, plain table (before the delimited imports)", lines, {}};
    Series shellSdf{"sqlite3 .import, plain table (before the fixed-width imports)", lines, {}};
    Series plainLoop{"INSERT loop, plain table, delimited, a row a statement", lines, {}};
    Series csvLoop{"INSERT loop, staging table, delimited, 64 rows a statement", lines, {}};
    Series sdfLoop{"INSERT loop, staging table, fixed width, 64 rows a statement", lines, {}};
    Series csvRowLoop{"INSERT loop, staging table, delimited, a row a statement", lines, {}};
    Series sdfRowLoop{"INSERT loop, staging table, fixed width, a row a statement", lines, {}};
    const auto shellRun = [&](Series& series) {
        const Timing run = ShellImport(plain, csv, lines);
        ratios.Expect("the sqlite3 shell's .import", run);
        series.samples.Add(run);
    };
    const auto plainLoopRun = [&] {
        QFile::remove(plain);
        bench::SqliteFile(plain).Exec(kPlainTable);
        const Timing run = InsertLoop(plain, false, csv, false, lines, 1);
        ratios.Expect(plainLoop.name, run);
        plainLoop.samples.Add(run);
    };
    const auto stagingLoopRun = [&](Series& series, const QString& file, bool fixedWidth, int rowsPerStatement) {
        const Timing run = InsertLoop(StagingPath(), true, file, fixedWidth, lines, rowsPerStatement);
        ratios.Expect(series.name, run);
        expectRows(series.name, lines);
        series.samples.Add(run);
        empty();
    };

    struct Layout {
        const char* name;
        QString fileId;
        QString changedId;
        Series added, same, changed;
    };
    const auto layout = [&](const char* name, const QString& fileId, const QString& changedId) {
        const std::string title = std::string("import ") + name;
        return Layout{name,
                      fileId,
                      changedId,
                      {title + ", new rows", lines, {}},
                      {title + ", the same values again (nothing to write)", lines, {}},
                      {title + ", a value changed in every line", lines, {}}};
    };
    std::array<Layout, 2> layouts{layout("delimited", csvId, files.csvChangedId),
                                 layout("fixed width", sdfId, files.sdfChangedId)};
    const std::array<Series*, 2> shells{&shellCsv, &shellSdf};
    const std::array<Series*, 2> floorLoops{&csvLoop, &sdfLoop};
    const std::array<Series*, 2> rowLoops{&csvRowLoop, &sdfRowLoop};
    const std::array<std::pair<QString, bool>, 2> floorFiles{std::pair{csv, false}, std::pair{sdf, true}};
    Series accented{"import delimited, 3 in 10 lines accented, new rows", lines, {}};
    Series fixedRun{"import of 100 lines (what starting a run costs)", kFixedRun, {}};
    Series smallRun{"import of 400,000 lines, new rows (warm)", kSmallRun, {}};
    Series smallFileLoop{"INSERT loop, staging table, 20,000 lines, 64 rows a statement", kSmallFileLines, {}};
    Series smallFileRun{"import delimited, 20,000 lines, new rows", kSmallFileLines, {}};

    // The first import warms what every later one finds ready (the code, the heap, the files).
    Import(smallId);
    empty();
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            Layout& l = layouts[i];
            shellRun(*shells[i]);
            stagingLoopRun(*rowLoops[i], floorFiles[i].first, floorFiles[i].second, 1);
            stagingLoopRun(*floorLoops[i], floorFiles[i].first, floorFiles[i].second, kRowsPerInsert);
            const Timing added = Import(l.fileId);
            ratios.Expect(l.added.name, added);
            expectRows(l.added.name, lines);
            l.added.samples.Add(added);
            const Timing same = Import(l.fileId);
            ratios.Expect(l.same.name, same);
            expectRows(l.same.name, lines);
            expectChanged(l.same.name, 0);
            l.same.samples.Add(same);
            const Timing changed = Import(l.changedId);
            ratios.Expect(l.changed.name, changed);
            expectRows(l.changed.name, lines);
            expectChanged(l.changed.name, lines);
            l.changed.samples.Add(changed);
            empty();
        }
        // Three lines in ten beyond ASCII: they are decoded as UTF-8, the others keep the fast path.
        // Taken right after the fixed-width layout, against its shell run.
        importInto(accented, accentedId);
        const Timing refused = refusing.run();
        ratios.Expect(refusals.name, refused);
        refusing.after();
        refusals.samples.Add(refused);
        plainLoopRun();
        importInto(fixedRun, fixedId);
        importInto(smallRun, smallId);
        // The small file's loop just before its import, each with the page faults it took.
        ratios.Expect(smallFileLoop.name, smallFileLoop.AddCounted([&] {
            return InsertLoop(StagingPath(), true, smallFile, false, kSmallFileLines, kRowsPerInsert);
        }));
        expectRows(smallFileLoop.name, kSmallFileLines);
        empty();
        ratios.Expect(smallFileRun.name, smallFileRun.AddCounted([&] { return Import(smallFileId); }));
        expectRows(smallFileRun.name, kSmallFileLines);
        empty();
    }
    shellCsv.Print();
    shellSdf.Print();
    plainLoop.Print();
    csvLoop.Print();
    sdfLoop.Print();
    csvRowLoop.Print();
    sdfRowLoop.Print();
    for (const Layout& l : layouts) {
        l.added.Print();
        l.same.Print();
        l.changed.Print();
    }
    accented.Print();
    refusals.Print();
    smallFileLoop.Print();
    smallFileRun.Print();

    engine::RenewCodeObjects();
    const auto readAlone = [&](const char* what, const QString& fileId) {
        const Timing read = ReadOnly(fileId, lines);
        ratios.Expect(what, read);
        Line(what, read, lines);
    };
    readAlone("  (the reader alone, delimited)", csvId);
    readAlone("  (the reader alone, fixed width)", sdfId);
    readAlone("  (the reader alone, delimited, 3 in 10 lines accented)", accentedId);

    // The file of 4,000,000 lines, first under the record selection that keeps half its lines,
    // which reads it whole and so warms it for the import of all its lines. One run each.
    const Timing selected = Import(largeId, HalfTheLines());
    ratios.Expect("import of 4,000,000 lines, a selection keeping half", selected);
    expectRows("import of 4,000,000 lines, a selection keeping half", KeptByHalf(kLargeRun));
    empty();
    // The 4,000,000 lines between two runs of 400,000, which the cost of its line is compared with.
    Series largeRun{"import of 4,000,000 lines, new rows (warm; one run)", kLargeRun, {}};
    Series aroundRun{"import of 400,000 lines, new rows, before and after it", kSmallRun, {}};
    importInto(aroundRun, smallId);
    importInto(largeRun, largeId);
    importInto(aroundRun, smallId);
    fixedRun.Print();
    smallRun.Print();
    largeRun.Print();
    aroundRun.Print();
    Line("import of 4,000,000 lines, a selection keeping half (one run)", selected, kLargeRun);

    // Each rate the median of the rounds' rates, each round's runs taken side by side.
    const auto byRounds = [](const PairedRate& rate) { return "  rounds " + rate.cpuList; };
    const PairedRate staging = FasterByRound(csvLoop, shellCsv);
    const PairedRate plainFloor = FasterByRound(plainLoop, shellSdf);
    ratios.Heading("Ratios, CPU time and wall time (goals in brackets, judged by CPU time: the median of the rounds' "
                   "ratios, each of runs taken side by side)");
    ratios.Print("INSERT loop, staging table : .import", staging.median.wall, staging.median.cpu, {},
                 byRounds(staging).c_str());
    ratios.Print("INSERT loop, plain table : .import", plainFloor.median.wall, plainFloor.median.cpu, {},
                 byRounds(plainFloor).c_str());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const Layout& l = layouts[i];
        const std::string name = l.name;
        const PairedRate added = FasterByRound(l.added, *shells[i]);
        const PairedRate same = FasterByRound(l.same, *shells[i]);
        const PairedRate changed = FasterByRound(l.changed, *shells[i]);
        ratios.Print((name + " new rows : .import").c_str(), added.median.wall, added.median.cpu,
                     bench::Goal::AtLeast(0.5), byRounds(added).c_str());
        ratios.Print((name + " every row updated : .import").c_str(), changed.median.wall, changed.median.cpu,
                     bench::Goal::AtLeast(0.5), byRounds(changed).c_str());
        ratios.Print((name + " the same values again : .import").c_str(), same.median.wall, same.median.cpu,
                     bench::Goal::AtLeast(0.8), byRounds(same).c_str());
    }
    const PairedRate accentedRate = FasterByRound(accented, shellSdf);
    ratios.Print("delimited 3 in 10 accented, new rows : .import", accentedRate.median.wall, accentedRate.median.cpu,
                 bench::Goal::AtLeast(0.5), byRounds(accentedRate).c_str());
    PrintRefusedByRounds(layouts[0].added, refusals, lines, ratios);
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const std::string name = layouts[i].name;
        const PairedRate floor = SlowerByRound(layouts[i].added, *floorLoops[i]);
        const PairedRate rowFloor = SlowerByRound(layouts[i].added, *rowLoops[i]);
        ratios.Print((name + " new rows time : INSERT loop time").c_str(), floor.median.wall, floor.median.cpu,
                     bench::Goal::AtMost(kFloorGoal), byRounds(floor).c_str());
        ratios.Print((name + " new rows : loop of a row a statement").c_str(), rowFloor.median.wall,
                     rowFloor.median.cpu, {}, byRounds(rowFloor).c_str());
    }
    // The small file: what the import asks of the kernel for memory beside the loop, and how far
    // its ratio to the loop is from that ratio at the bench's size.
    std::printf("%-48s %6.2f\n", "page faults, loop of 20,000 lines", smallFileLoop.MedianFaults());
    ratios.PrintValue("page faults, import of 20,000 new rows", smallFileRun.MedianFaults(),
                      bench::Goal::AtMost(kSmallFileFaultsGoal));
    const PairedRate smallFloor = SlowerByRound(smallFileRun, smallFileLoop);
    const PairedRate fullFloor = SlowerByRound(layouts[0].added, csvLoop);
    ratios.Print("new rows : loop at 20,000 lines", smallFloor.median.wall, smallFloor.median.cpu, {},
                 byRounds(smallFloor).c_str());
    const std::string fullName = "new rows : loop at " + std::to_string(lines) + " lines";
    ratios.Print(fullName.c_str(), fullFloor.median.wall, fullFloor.median.cpu, {}, byRounds(fullFloor).c_str());
    ratios.Print("that ratio at 20,000 : at the full size", smallFloor.median.wall / fullFloor.median.wall,
                 smallFloor.median.cpu / fullFloor.median.cpu, bench::Goal::AtMost(kSmallFileRatioGoal));

    const Timing fixedTime = fixedRun.Median();
    Timing around = aroundRun.samples.At(0);
    around.cpu = (around.cpu + aroundRun.samples.At(1).cpu) / 2;
    around.wall = (around.wall + aroundRun.samples.At(1).wall) / 2;
    const Rate smallLine = PerLine(around, kSmallRun, fixedTime);
    const Rate largeLine = PerLine(largeRun.Median(), kLargeRun, fixedTime);
    char perLine[96];
    std::snprintf(perLine, sizeof perLine, "  cpu us a line %.2f / %.2f", largeLine.cpu * 1e6, smallLine.cpu * 1e6);
    ratios.Print("a line of 4M lines : a line of 400k around it", largeLine.wall / smallLine.wall,
                 largeLine.cpu / smallLine.cpu, bench::Goal::AtMost(1.1), perLine);

    double peak = accented.Median().peak;
    for (const Layout& l : layouts)
        peak = std::max({peak, l.added.Median().peak, l.same.Median().peak, l.changed.Median().peak});
    const std::string peakName = "peak memory, imports of " + std::to_string(lines) + " lines, MiB";
    ratios.PrintValue(peakName.c_str(), peak, bench::Goal::AtMost(kPeakGoal));
    // The import step's own peak, above what was resident before it, and the whole process's
    // peak while it ran, which holds the program's code and libraries and what the bench keeps.
    ratios.PrintValue("peak memory, 4,000,000 lines, new rows, MiB", largeRun.Median().peak,
                      bench::Goal::AtMost(kPeakGoal));
    ratios.PrintValue("  the whole process's peak during it, MiB", largeRun.Median().processPeak,
                      bench::Goal::AtMost(kPeakGoal));
    ratios.PrintValue("peak memory, 4M lines, selection keeping half, MiB", selected.peak,
                      bench::Goal::AtMost(kPeakGoal));
    return ratios.ExitCode();
}
