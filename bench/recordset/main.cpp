// Figures of the record-set layer on a 1,000,000-row FoxPro table (10 columns: C, N, D, L):
// batch insert through AddNew + UpdateBatch beside the sqlite3 shell's .import of the same rows
// into a plain table of the same columns (and into the typed table, constraints and all),
// reading the table into a client-side set beside the shell printing it as CSV, and a filter
// and a sort on the loaded set. Run a Release build: bench_recordset [rows]
#include "bench/PeakMemory.h"
#include "platform/adodb/Connection.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>
#include <fstream>
#include <string>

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
    cn->SetConnectionString(QStringLiteral("DRIVER={Microsoft Visual FoxPro Driver};SourceDB=%1;SourceType=DBC;").arg(path));
    cn->Open();
    return cn;
}

double RunShell(const QStringList& arguments, const QString& input = {})
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    shell.start(QStringLiteral("sqlite3"), arguments);
    if (!input.isEmpty()) {
        shell.write(input.toUtf8());
        shell.closeWriteChannel();
    }
    shell.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (shell.exitCode() != 0 || shell.exitStatus() != QProcess::NormalExit)
        std::fprintf(stderr, "sqlite3 failed: %s\n", shell.readAllStandardError().constData());
    return seconds;
}

void Line(const char* what, double seconds, int rows, double peak)
{
    if (peak > 0)
        std::printf("%-44s %9.3f s %12.0f rows/s %9.1f MiB peak\n", what, seconds, rows / seconds, peak);
    else
        std::printf("%-44s %9.3f s %12.0f rows/s\n", what, seconds, rows / seconds);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    adodb::RegisterFoxProProvider();
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.dbc"));
    const QString shells = dir.filePath(QStringLiteral("shell.dbc"));
    const QString plain = dir.filePath(QStringLiteral("plain.sqlite"));
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    for (const QString& path : {ours, shells}) {
        adodb::FoxProDatabase::CreateContainer(path);
        Open(path)->Execute(QString::fromLatin1(kTable), nullptr, 128);
    }
    RunShell({plain}, QString::fromLatin1(kPlainTable));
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

    // The rows in memory first, so the figures are the layer's own work.
    std::vector<RowValues> values;
    values.reserve(std::size_t(rows));
    for (int i = 0; i < rows; ++i)
        values.push_back(MakeRow(i));

    // Batch insert: AddNew and field writes for every row, then one UpdateBatch.
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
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
            const RowValues& r = values[std::size_t(i)];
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
        std::printf("  (AddNew and field writes: %.3f s)\n", timer.nsecsElapsed() / 1e9);
        rs->UpdateBatch();
        cn->Close();
    }
    const double insertSeconds = timer.nsecsElapsed() / 1e9;
    Line("AddNew + UpdateBatch", insertSeconds, rows, PeakMiB());

    values.clear();
    values.shrink_to_fit();
    const double importSeconds = RunShell({QStringLiteral("-csv"), plain}, QStringLiteral(".import %1 t\n").arg(csv));
    Line("sqlite3 shell .import, plain table", importSeconds, rows, 0);
    const double typedImportSeconds =
        RunShell({QStringLiteral("-csv"), shells}, QStringLiteral(".import %1 t\n").arg(csv));
    Line("sqlite3 shell .import, our typed table", typedImportSeconds, rows, 0);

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
    timer.restart();
    auto rs = readAll();
    const double readSeconds = timer.nsecsElapsed() / 1e9;
    const double readPeak = PeakMiB();
    Line("client-side set of SELECT * FROM t", readSeconds, int(rs->RecordCount()), readPeak);
    rs->Close();
    timer.restart();
    rs = readAll();
    const double rereadSeconds = timer.nsecsElapsed() / 1e9;
    Line("  the same, into memory already in use", rereadSeconds, int(rs->RecordCount()), 0);

    const double printSeconds = RunShell({QStringLiteral("-csv"), ours, QStringLiteral("SELECT * FROM t")});
    Line("sqlite3 shell printing the table as CSV", printSeconds, rows, 0);

    // Filter and sort on the loaded set.
    struct Timed {
        const char* what;
        std::function<void()> work;
    };
    std::printf("\n");
    for (const Timed& t : {Timed{"Filter c4 = 'G42'", [&] { rs->SetFilter("c4 = 'G42'"); }},
                           Timed{"Filter n1 > 900 And l1 = True", [&] { rs->SetFilter("n1 > 900 And l1 = True"); }},
                           Timed{"Filter cleared", [&] { rs->SetFilter(""); }},
                           Timed{"Sort c2", [&] { rs->SetSort("c2"); }},
                           Timed{"Sort n1 DESC", [&] { rs->SetSort("n1 DESC"); }}}) {
        timer.restart();
        t.work();
        std::printf("%-44s %9.3f s (%lld rows shown)\n", t.what, timer.nsecsElapsed() / 1e9,
                    static_cast<long long>(rs->RecordCount()));
    }

    std::printf("\nRatios (goals in brackets)\n");
    std::printf("batch insert rows/s : plain .import rows/s  %6.2f  [>= 0.50]\n", importSeconds / insertSeconds);
    std::printf("  the same : .import into the typed table   %6.2f\n", typedImportSeconds / insertSeconds);
    std::printf("client-side read time : shell CSV time      %6.2f  [<= 1.00]\n", readSeconds / printSeconds);
    std::printf("  the same, into memory already in use      %6.2f  [<= 1.00]\n", rereadSeconds / printSeconds);
    std::printf("client-side read peak memory : data size    %6.2f  [<= 2.50]\n", readPeak / dataMiB);
    return 0;
}
