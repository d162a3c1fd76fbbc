// Figures of the import of one file: a generated file of ten fields a line (required checks,
// a date, a number, an upper-case format and one translated field), delimited and fixed-width,
// imported into an empty staging table, then again with the same values (nothing to write), then
// with one value changed in every line (every row updated). Beside them, in the same run: the
// sqlite3 shell's .import of the same lines into a plain table of the same columns (the median of
// three runs), and the floor under the import, a small loop of prepared INSERTs in one transaction
// into the same staging table (same key, same checks) and into a plain table. A tenth of the lines,
// imported as warm as the whole, shows how the time grows; a delimited file where three lines in
// ten hold accented names (UTF-8) shows what reading beyond ASCII costs. Every run's rows are counted; a run
// that failed or stored the wrong rows leaves every goal unjudged. Run a Release build:
// bench_import [lines]
#include "bench/EngineProgram.h"
#include "bench/Measure.h"
#include "bench/PeakMemory.h"
#include "bench/Ratios.h"
#include "bench/SqliteFile.h"
#include "bench/SqliteShell.h"
#include "engine/CCodeHelper.h"
#include "engine/CFileReader.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "engine/CImportHelper.h"
#include "engine/EngineGlobals.h"
#include "engine/runlog/IFileReadLog.h"
#include "framework/Globals.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>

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

void WriteFiles(int lines, bool changed, const QString& csv, const QString& sdf, bool accented = false)
{
    std::ofstream delimited(csv.toStdString(), std::ios::binary);
    std::ofstream fixed(sdf.toStdString(), std::ios::binary);
    for (int i = 0; i < lines; ++i) {
        const std::array<std::string, kFields> values = Values(i, changed, accented);
        for (std::size_t f = 0; f < values.size(); ++f) {
            delimited << values[f] << (f + 1 < values.size() ? "," : "\r\n");
            fixed << values[f] << std::string(std::size_t(kElements[f].length) - Characters(values[f]), ' ');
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

// Imports the file definition fileId in a run of its own, as the import driver does: ok when the
// run says it succeeded.
Timing Import(const QString& fileId)
{
    gstrAddAction = QStringLiteral("A");
    gstrUpdAction = QStringLiteral("U");
    gstrRecordSelectFilter.clear();
    engine::RenewCodeObjects();
    g_memory.Reset();
    const bench::Stopwatch watch;
    bool imported = false;
    {
        auto run = std::make_shared<engine::CIBatchCreator>();
        run->StartImport(engine::CIBatch::ImportDirection);
        run->ITableHelper()->AddTable(fileId);
        const dwexado::RecordsetPtr definition = gobjDataAccess->SelectRecord(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(), QStringLiteral("dlinkfile"), QStringLiteral("*"),
            QStringLiteral("dl_fileid"), fileId);
        engine::CImportHelper helper;
        helper.SetIBatchCreator(run);
        imported = helper.ProcessImportFile(*definition);
        run->IBatchHelper()->AddResult(helper.ImportStatusResult());
        run->EndImport();
        imported = imported && helper.ImportStatusResult() == framework::ImportStatus::Success;
        if (!imported)
            std::fprintf(stderr, "import of %s: status %d, %s\n", qPrintable(fileId), int(helper.ImportStatusResult()),
                         qPrintable(helper.ErrorMessage()));
    }
    Timing timing = watch.Elapsed();
    timing.peak = g_memory.PeakMiB();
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

// The key of the row a loop writes: as wide as the keys the import makes.
constexpr int kKeyWidth = 36;
void MakeKey(char (&key)[kKeyWidth + 1], long long row)
{
    std::snprintf(key, sizeof key, "%036lld", row);
}

// The floor under the import: a small loop of prepared INSERTs, in one transaction, of the file's
// lines, each split into its fields, its date written as the store keeps dates, its name in upper
// case, its status translated and its amount a number, as the import stores them. Into the
// staging table with a key for each row and under the table's own checks, or into the plain table.
Timing InsertLoop(const QString& database, bool staging, const QString& file, bool fixedWidth, int lines)
{
    const bench::Stopwatch watch;
    bench::SqliteFile db(database);
    const char* const sql =
        staging ? "INSERT INTO people (REFID, PID, LNAME, FNAME, BDATE, GRADE, CITY, ZIP, STATUS, AMOUNT, NOTE) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"
                : "INSERT INTO people (PID, LNAME, FNAME, BDATE, GRADE, CITY, ZIP, STATUS, AMOUNT, NOTE) "
                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(db.Handle(), sql, -1, &insert, nullptr) == SQLITE_OK && db.Exec("BEGIN");
    std::ifstream in(file.toStdString(), std::ios::binary);
    std::string line;
    std::array<std::string_view, kFields> fields;
    std::string upper;
    char date[11] = "yyyy-mm-dd";
    char key[kKeyWidth + 1];
    long long rows = 0;
    while (ok && std::getline(in, line)) {
        std::string_view rest(line);
        if (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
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
        int column = 1;
        if (staging) {
            MakeKey(key, rows);
            sqlite3_bind_text(insert, column++, key, kKeyWidth, SQLITE_STATIC);
        }
        for (std::size_t f = 0; f < kFields; ++f, ++column) {
            std::string_view value = fields[f];
            if (f == 1) {
                upper.assign(value);
                for (char& c : upper)
                    c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
                value = upper;
            } else if (f == 3 && value.size() == 10) {
                std::copy_n(value.data() + 6, 4, date);
                std::copy_n(value.data(), 2, date + 5);
                std::copy_n(value.data() + 3, 2, date + 8);
                value = std::string_view(date, 10);
            } else if (f == 7) {
                for (const auto& [code, word] : kStatuses)
                    if (value == code)
                        value = word;
            } else if (f == 8) {
                sqlite3_bind_double(insert, column, std::strtod(std::string(value).c_str(), nullptr));
                continue;
            }
            sqlite3_bind_text(insert, column, value.data(), int(value.size()), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(insert) == SQLITE_DONE;
        if (!ok)
            db.Report("insert");
        sqlite3_reset(insert);
        ++rows;
    }
    sqlite3_finalize(insert);
    ok = ok && db.Exec("COMMIT");
    Timing timing = watch.Elapsed();
    timing.ok = ok && rows == lines;
    return timing;
}

void Line(const char* what, const Timing& t, int lines)
{
    std::printf("%-60s %8.3f s %9.0f lines/s  cpu %8.3f s %9.0f lines/s", what, t.wall, lines / t.wall, t.cpu,
                lines / t.cpu);
    if (t.peak > 0)
        std::printf("  %7.1f MiB peak", t.peak);
    std::printf("%s\n", t.ok ? "" : "  FAILED");
}

// The rates of two runs over the same lines: a's time over b's, on the clock and in CPU time.
struct Rate {
    double wall;
    double cpu;
};
Rate Faster(const Timing& a, const Timing& b)
{
    return {b.wall / a.wall, b.cpu / a.cpu};
}
Rate Slower(const Timing& a, const Timing& b)
{
    return {a.wall / b.wall, a.cpu / b.cpu};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int tenth = lines / 10;
    bench::PrintLoad("at the start");
    QTemporaryDir folder;
    bench::StartEngineProgram(folder.path());
    Execute(DataLocation::StagingDatabase, QString::fromLatin1(kStagingTable));
    for (const auto& [from, to] : kStatuses)
        Execute(DataLocation::StagingDatabase,
                QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES ('%1', 'STAT', '%1', "
                               "'%2')")
                    .arg(QLatin1String(from), QLatin1String(to)));

    const QString csv = folder.filePath(QStringLiteral("importfiles/people.csv"));
    const QString sdf = folder.filePath(QStringLiteral("importfiles/people.txt"));
    const QString csvChanged = folder.filePath(QStringLiteral("importfiles/changed.csv"));
    const QString sdfChanged = folder.filePath(QStringLiteral("importfiles/changed.txt"));
    const QString csvTenth = folder.filePath(QStringLiteral("importfiles/tenth.csv"));
    const QString plain = folder.filePath(QStringLiteral("plain.sqlite"));
    WriteFiles(lines, false, csv, sdf);
    WriteFiles(lines, true, csvChanged, sdfChanged);
    WriteFiles(tenth, false, csvTenth, folder.filePath(QStringLiteral("importfiles/tenth.txt")));
    const QString csvAccented = folder.filePath(QStringLiteral("importfiles/accented.csv"));
    WriteFiles(lines, false, csvAccented, folder.filePath(QStringLiteral("importfiles/accented.txt")), true);
    // The files' pages go to the disk before anything is timed: the first runs would otherwise
    // share the machine with their write-back (the first INSERT loop took half as long again).
    ::sync();
    const QString csvId = QStringLiteral("4049000000000001");
    const QString sdfId = QStringLiteral("4049000000000002");
    const QString tenthId = QStringLiteral("4049000000000003");
    const QString csvChangedId = QStringLiteral("4049000000000004");
    const QString sdfChangedId = QStringLiteral("4049000000000005");
    Define(csvId, csv, "FDELIMETED");
    Define(sdfId, sdf, "SDF");
    Define(tenthId, csvTenth, "FDELIMETED");
    Define(csvChangedId, csvChanged, "FDELIMETED");
    Define(sdfChangedId, sdfChanged, "SDF");
    const QString accentedId = QStringLiteral("4049000000000006");
    Define(accentedId, csvAccented, "FDELIMETED");
    std::printf("%d lines of 10 fields (4 required, a date, a number, an upper-case format, a translated "
                "field), PID the id\n\n",
                lines);

    bench::Ratios ratios;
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

    // The baselines: the shell's .import into a fresh plain table, the median of three.
    std::array<double, 3> samples{};
    const Timing shell = bench::MedianOfThree(
        [&] {
            QFile::remove(plain);
            Timing made = bench::RunSqliteShell({plain}, QString::fromLatin1(kPlainTable));
            Timing run =
                bench::RunSqliteShell({QStringLiteral("-csv"), plain}, QStringLiteral(".import %1 people\n").arg(csv));
            run.ok = made.ok && run.ok
                     && bench::SqliteShellNumber(plain, QStringLiteral("SELECT COUNT(*) FROM people")) == lines;
            return run;
        },
        &samples);
    ratios.Expect("the sqlite3 shell's .import", shell);
    char shellTitle[96];
    std::snprintf(shellTitle, sizeof shellTitle, "sqlite3 .import, plain table (median; %.2f %.2f %.2f s)", samples[0],
                  samples[1], samples[2]);
    Line(shellTitle, shell, lines);

    // The floors: a loop of prepared INSERTs into a plain table and into the staging table, each
    // the median of three runs into an empty table, as the shell's.
    const auto floor = [&](const char* what, const std::function<Timing()>& run) {
        const Timing median = bench::MedianOfThree(run, &samples);
        ratios.Expect(what, median);
        char title[128];
        std::snprintf(title, sizeof title, "%s (median; %.2f %.2f %.2f s)", what, samples[0], samples[1], samples[2]);
        Line(title, median, lines);
        return median;
    };
    const Timing plainLoop = floor("INSERT loop, plain table, delimited", [&] {
        QFile::remove(plain);
        bench::SqliteFile(plain).Exec(kPlainTable);
        return InsertLoop(plain, false, csv, false, lines);
    });
    const auto stagingLoop = [&](const char* what, const QString& file, bool fixedWidth) {
        return floor(what, [&, what] {
            empty();
            Timing run = InsertLoop(StagingPath(), true, file, fixedWidth, lines);
            expectRows(what, lines);
            return run;
        });
    };
    const Timing csvLoop = stagingLoop("INSERT loop, staging table, delimited", csv, false);
    const Timing sdfLoop = stagingLoop("INSERT loop, staging table, fixed width", sdf, true);
    empty();

    // The tenth of the lines after a run of its own, so that it is as warm as the whole file
    // after the reader's runs over it.
    Import(tenthId);
    empty();
    const Timing tenthNew = Import(tenthId);
    ratios.Expect("the import of a tenth of the lines", tenthNew);
    expectRows("the import of a tenth of the lines", tenth);
    Line("import, a tenth of the lines, new rows (warm)", tenthNew, tenth);
    empty();

    engine::RenewCodeObjects();
    const Timing csvRead = ReadOnly(csvId, lines);
    ratios.Expect("the reader alone, delimited", csvRead);
    Line("  (the reader alone, delimited)", csvRead, lines);
    const Timing sdfRead = ReadOnly(sdfId, lines);
    ratios.Expect("the reader alone, fixed width", sdfRead);
    Line("  (the reader alone, fixed width)", sdfRead, lines);

    struct Layout {
        const char* name;
        QString fileId;
        QString changedId;
        Timing added, same, changed;
    };
    std::array<Layout, 2> layouts{Layout{"delimited", csvId, csvChangedId, {}, {}, {}},
                                  Layout{"fixed width", sdfId, sdfChangedId, {}, {}, {}}};
    for (Layout& layout : layouts) {
        const std::string name = std::string("import ") + layout.name;
        layout.added = Import(layout.fileId);
        ratios.Expect(name + ", new rows", layout.added);
        expectRows(name + ", new rows", lines);
        Line((name + ", new rows").c_str(), layout.added, lines);
        layout.same = Import(layout.fileId);
        ratios.Expect(name + ", the same values again", layout.same);
        expectRows(name + ", the same values again", lines);
        expectChanged(name + ", the same values again", 0);
        Line((name + ", the same values again (nothing to write)").c_str(), layout.same, lines);
        layout.changed = Import(layout.changedId);
        ratios.Expect(name + ", a value changed in every line", layout.changed);
        expectRows(name + ", a value changed in every line", lines);
        expectChanged(name + ", a value changed in every line", lines);
        Line((name + ", a value changed in every line").c_str(), layout.changed, lines);
        empty();
    }

    // Three lines in ten beyond ASCII: they are decoded as UTF-8, the others keep the fast path.
    const Timing accentedRead = ReadOnly(accentedId, lines);
    ratios.Expect("the reader alone, delimited, 3 in 10 lines accented", accentedRead);
    Line("  (the reader alone, delimited, 3 in 10 lines accented)", accentedRead, lines);
    const Timing accented = Import(accentedId);
    ratios.Expect("import delimited, 3 in 10 lines accented, new rows", accented);
    expectRows("import delimited, 3 in 10 lines accented, new rows", lines);
    Line("import delimited, 3 in 10 lines accented, new rows", accented, lines);
    empty();

    double peak = accented.peak;
    for (const Layout& layout : layouts)
        peak = std::max({peak, layout.added.peak, layout.same.peak, layout.changed.peak});
    const Rate staging = Faster(csvLoop, shell);
    const Rate plainFloor = Faster(plainLoop, shell);
    char floors[96];
    std::snprintf(floors, sizeof floors, "  floors %.2f / %.2f", staging.wall, plainFloor.wall);

    ratios.Heading("Ratios, wall and CPU time (goals in brackets; floors: the INSERT loops into the staging "
                   "and the plain table : .import)");
    ratios.Print("INSERT loop, staging table : .import", staging.wall, staging.cpu);
    ratios.Print("INSERT loop, plain table : .import", plainFloor.wall, plainFloor.cpu);
    for (const Layout& layout : layouts) {
        const std::string name = layout.name;
        const Rate added = Faster(layout.added, shell);
        const Rate same = Faster(layout.same, shell);
        const Rate changed = Faster(layout.changed, shell);
        ratios.Print((name + " new rows : .import").c_str(), added.wall, added.cpu, bench::Goal::AtLeast(0.5), floors);
        ratios.Print((name + " every row updated : .import").c_str(), changed.wall, changed.cpu,
                     bench::Goal::AtLeast(0.5), floors);
        ratios.Print((name + " the same values again : .import").c_str(), same.wall, same.cpu,
                     bench::Goal::AtLeast(0.8), floors);
    }
    const Rate accentedRate = Faster(accented, shell);
    ratios.Print("delimited 3 in 10 accented, new rows : .import", accentedRate.wall, accentedRate.cpu,
                 bench::Goal::AtLeast(0.5), floors);
    const Rate csvFloor = Slower(layouts[0].added, csvLoop);
    const Rate sdfFloor = Slower(layouts[1].added, sdfLoop);
    ratios.Print("delimited new rows time : INSERT loop time", csvFloor.wall, csvFloor.cpu, bench::Goal::AtMost(1.2));
    ratios.Print("fixed width new rows time : INSERT loop time", sdfFloor.wall, sdfFloor.cpu, bench::Goal::AtMost(1.2));
    const Rate growth = Slower(layouts[0].added, tenthNew);
    ratios.Print("time of all lines : time of a tenth, both warm", growth.wall, growth.cpu, bench::Goal::AtMost(11));
    ratios.PrintValue("peak memory of an import, MiB", peak, bench::Goal::AtMost(500));
    return ratios.ExitCode();
}
