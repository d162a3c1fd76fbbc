// Figures of the record-set layer on a 1,000,000-row FoxPro table (10 columns: C, N, D, L):
// batch insert through AddNew + UpdateBatch, the rows' values made inside the timed loop as the
// shell makes them from its file, beside the sqlite3 shell's .import of the same rows into a plain
// table of the same columns (and into the typed table, constraints and all), reading the table
// into a client-side set beside the shell printing it as CSV, and a filter and a sort on the
// loaded set. The shell's runs are the median of three; every run's rows are counted, and a run
// that failed or stored the wrong rows leaves every goal unjudged. Run a Release build:
// bench_recordset [rows]
#include "bench/Measure.h"
#include "bench/PeakMemory.h"
#include "bench/Ratios.h"
#include "bench/SqliteShell.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const kTable =
    "CREATE TABLE t (c1 C(10), c2 C(20), c3 C(30), c4 C(10), n1 N(10,2), n2 N(12,0), n3 N(8,3), d1 D, d2 D, l1 L)";
// The same columns as SQLite alone would declare them: no constraints, no collation.
const char* const kPlainTable =
    "CREATE TABLE t (c1 CHARACTER(10), c2 CHARACTER(20), c3 CHARACTER(30), c4 CHARACTER(10), n1 NUMERIC(10,2), "
    "n2 NUMERIC(12,0), n3 NUMERIC(8,3), d1 DATE, d2 DATE, l1 LOGICAL);\n";
// The data of one row: the four texts at their width, eight bytes a number and a date, one for
// the logical.
constexpr double kRowBytes = 10 + 20 + 30 + 10 + 3 * 8 + 2 * 8 + 1;

bench::PeakMemory g_memory;

void ResetPeak()
{
    g_memory.Reset();
}

double PeakMiB()
{
    return g_memory.PeakMiB();
}

struct RowValues {
    QString c1, c2, c3, c4;
    double n1;
    std::int64_t n2;
    double n3;
    QDate d1, d2;
    bool l1;
};

RowValues MakeRow(int i)
{
    RowValues r;
    r.c1 = QStringLiteral("K%1").arg(i, 8, 10, QLatin1Char('0'));
    r.c2 = QStringLiteral("Name %1").arg(i % 5000);
    r.c3 = QStringLiteral("Street %1 of town %2").arg(i % 977).arg(i % 31);
    r.c4 = QStringLiteral("G%1").arg(i % 100);
    r.n1 = (i % 100000) / 100.0;
    r.n2 = i;
    r.n3 = (i % 9973) / 1000.0;
    r.d1 = QDate(2000, 1, 1).addDays(i % 9000);
    r.d2 = QDate(2020, 6, 30).addDays(-(i % 700));
    r.l1 = i % 3 == 0;
    return r;
}

adodb::ConnectionPtr Open(const QString& path)
{
    auto cn = std::make_shared<adodb::Connection>();
    cn->SetProvider(QStringLiteral("MSDASQL"));
    cn->SetConnectionString(
        QStringLiteral("DRIVER={Microsoft Visual FoxPro Driver};SourceDB=%1;SourceType=DBC;").arg(path));
    cn->Open();
    return cn;
}

using bench::Timing;

// The shell's run, the median of three, each on a database made afresh by prepare.
Timing ShellMedian(const std::function<void()>& prepare, const QStringList& arguments, const QString& input = {})
{
    return bench::MedianOfThree([&] {
        prepare();
        return bench::RunSqliteShell(arguments, input);
    });
}

void Line(const char* what, const Timing& t, std::int64_t rows)
{
    std::printf("%-56s %9.3f s %10.0f rows/s  cpu %8.3f s", what, t.wall, double(rows) / t.wall, t.cpu);
    if (t.peak > 0)
        std::printf(" %8.1f MiB peak", t.peak);
    std::printf("%s\n", t.ok ? "" : "  FAILED");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication app(argc, argv);
    adodb::RegisterFoxProProvider();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    bench::PrintLoad("at the start");
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.dbc"));
    const QString shells = dir.filePath(QStringLiteral("shell.dbc"));
    const QString plain = dir.filePath(QStringLiteral("plain.sqlite"));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    const auto makeTyped = [](const QString& path) {
        QFile::remove(path);
        adodb::FoxProDatabase::CreateContainer(path);
        Open(path)->Execute(QString::fromLatin1(kTable), nullptr, 128);
    };
    const auto makePlain = [&] {
        QFile::remove(plain);
        bench::RunSqliteShell({plain}, QString::fromLatin1(kPlainTable));
    };
    makeTyped(ours);
    {
        QFile file(csv);
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        for (int i = 0; i < rows; ++i) {
            const RowValues r = MakeRow(i);
            out << r.c1 << ',' << r.c2 << ',' << r.c3 << ',' << r.c4 << ',' << QString::number(r.n1, 'f', 2) << ','
                << r.n2 << ',' << QString::number(r.n3, 'f', 3) << ',' << r.d1.toString(Qt::ISODate) << ','
                << r.d2.toString(Qt::ISODate) << ',' << (r.l1 ? 1 : 0) << '\n';
        }
    }
    const double dataMiB = rows * kRowBytes / (1024.0 * 1024.0);
    std::printf("%d rows of 10 columns (C, N, D, L): %.0f bytes of data a row, %.1f MiB\n\n", rows, kRowBytes, dataMiB);
    bench::Ratios ratios;
    const auto countRows = [&](const char* what, const QString& database) {
        ratios.ExpectCount(what, bench::SqliteShellNumber(database, QStringLiteral("SELECT COUNT(*) FROM t")), rows);
    };

    // Batch insert: each row's values made, AddNew and field writes for every row, then one
    // UpdateBatch; the shell makes its values from the text of its file in its time too.
    ResetPeak();
    const bench::Stopwatch insertWatch;
    {
        auto cn = Open(ours);
        auto rs = std::make_shared<adodb::Recordset>();
        rs->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
        rs->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
        rs->Open(QStringLiteral("SELECT * FROM t WHERE c1 = 'zz'"), cn);
        auto& f = rs->Fields();
        adodb::Field* fields[10];
        for (int c = 0; c < 10; ++c)
            fields[c] = &f.Item(c);
        for (int i = 0; i < rows; ++i) {
            const RowValues r = MakeRow(i);
            rs->AddNew();
            fields[0]->SetValue(r.c1);
            fields[1]->SetValue(r.c2);
            fields[2]->SetValue(r.c3);
            fields[3]->SetValue(r.c4);
            fields[4]->SetValue(r.n1);
            fields[5]->SetValue(r.n2);
            fields[6]->SetValue(r.n3);
            fields[7]->SetValue(r.d1);
            fields[8]->SetValue(r.d2);
            fields[9]->SetValue(r.l1);
        }
        std::printf("  (values made, AddNew and field writes: %.3f s)\n", insertWatch.Elapsed().wall);
        rs->UpdateBatch();
        cn->Close();
    }
    Timing insert = insertWatch.Elapsed();
    insert.peak = PeakMiB();
    Line("AddNew + UpdateBatch", insert, rows);
    countRows("AddNew + UpdateBatch", ours);

    const Timing import =
        ShellMedian(makePlain, {QStringLiteral("-csv"), plain}, QStringLiteral(".import %1 t\n").arg(csv));
    ratios.Expect("the shell's .import into the plain table", import);
    Line("sqlite3 shell .import, plain table (median of 3)", import, rows);
    countRows("the shell's .import into the plain table", plain);
    const Timing typedImport = ShellMedian([&] { makeTyped(shells); }, {QStringLiteral("-csv"), shells},
                                           QStringLiteral(".import %1 t\n").arg(csv));
    ratios.Expect("the shell's .import into the typed table", typedImport);
    Line("sqlite3 shell .import, our typed table (median of 3)", typedImport, rows);
    countRows("the shell's .import into the typed table", shells);

    // Reading the whole table into a client-side set: first into memory fresh from the system
    // (every page touched for the first time), then again into the memory the first set gave back.
    auto cn = Open(ours);
    auto readAll = [&cn] {
        auto set = std::make_shared<adodb::Recordset>();
        set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
        set->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
        set->Open(QStringLiteral("SELECT * FROM t"), cn);
        return set;
    };
    ResetPeak();
    const bench::Stopwatch readWatch;
    auto rs = readAll();
    Timing read = readWatch.Elapsed();
    read.peak = PeakMiB();
    Line("client-side set of SELECT * FROM t", read, rs->RecordCount());
    ratios.ExpectCount("the client-side set", rs->RecordCount(), rows);
    rs->Close();
    const bench::Stopwatch rereadWatch;
    rs = readAll();
    const Timing reread = rereadWatch.Elapsed();
    Line("  the same, into memory already in use", reread, rs->RecordCount());
    ratios.ExpectCount("the client-side set read again", rs->RecordCount(), rows);

    const Timing print = ShellMedian([] {}, {QStringLiteral("-csv"), ours, QStringLiteral("SELECT * FROM t")});
    ratios.Expect("the shell printing the table", print);
    Line("sqlite3 shell printing the table as CSV (median of 3)", print, rows);

    // Filter and sort on the loaded set.
    struct Timed {
        const char* what;
        std::function<void()> work;
    };
    std::printf("\n");
    for (const Timed& t :
         {Timed{"Filter c4 = 'G42'", [&] { rs->SetFilter("c4 = 'G42'"); }},
          Timed{"Filter n1 > 900 And l1 = True", [&] { rs->SetFilter("n1 > 900 And l1 = True"); }},
          Timed{"Filter cleared", [&] { rs->SetFilter(""); }}, Timed{"Sort c2", [&] { rs->SetSort("c2"); }},
          Timed{"Sort n1 DESC", [&] { rs->SetSort("n1 DESC"); }}}) {
        const bench::Stopwatch watch;
        t.work();
        const Timing timing = watch.Elapsed();
        std::printf("%-56s %9.3f s  cpu %8.3f s (%lld rows shown)\n", t.what, timing.wall, timing.cpu,
                    static_cast<long long>(rs->RecordCount()));
    }

    ratios.Heading("Ratios, CPU time and wall time (goals in brackets, judged by CPU time)");
    ratios.Print("batch insert rows/s : plain .import rows/s", import.wall / insert.wall, import.cpu / insert.cpu,
                 bench::Goal::AtLeast(0.5));
    ratios.Print("  the same : .import into the typed table", typedImport.wall / insert.wall,
                 typedImport.cpu / insert.cpu);
    ratios.Print("client-side read time : shell CSV time", read.wall / print.wall, read.cpu / print.cpu,
                 bench::Goal::AtMost(1));
    ratios.Print("  the same, into memory already in use", reread.wall / print.wall, reread.cpu / print.cpu,
                 bench::Goal::AtMost(1));
    ratios.PrintValue("client-side read peak memory : data size", read.peak / dataMiB, bench::Goal::AtMost(2.5));
    return ratios.ExitCode();
}
