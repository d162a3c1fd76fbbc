// Prints what code look-ups and translations cost: the import and export call the translator
// once for every translated field of every line, and the code helper several times per element.
#include "bench/BenchReport.h"
#include "bench/EngineProgram.h"
#include "bench/Measure.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/codes/CCodeHelper.h"
#include "engine/codes/CCodeTranslator.h"
#include "engine/run/EngineGlobals.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

using bench::report;

namespace {

// The fill spreads its items over this many type ids, and the look-ups name an item's type with
// the same item % kCodeTypes, so each looked-up type is the one its item was stored under: item 45
// is under TYPE5.
constexpr int kCodeTypes = 20;

// Fills codetrans with items spread over the code types: IMPn <-> SOLn under type TYPE(n mod types).
void fillTranslations(int items)
{
    const QString staging = mdlMainFunc::GetDL(mdlMainFunc::DataLocation::StagingDatabase);
    dwexado::ScopedConnection connection(*gobjDataAccess, staging, QString());
    // One statement makes every row: the recursive n counts from 1 to items, and printf('%036d',
    // i) pads each refid to 36 digits, so item 7 gets 35 zeros before its 7 and no two keys are
    // alike.
    connection->Execute(QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) "
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "SELECT printf('%036d', i), 'TYPE' || (i % %2), 'IMP' || i, 'SOL' || i FROM n")
                            .arg(items)
                            .arg(kCodeTypes),
                        nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
    connection.Close();
}

}  // namespace

int main(int argc, char** argv)
{
    // SQLite is configured before the QCoreApplication exists; if that fails, the bench ends with
    // 1.
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication application(argc, argv);
    // The item count and the look-up count come from the first two arguments, 50,000 and 1,000,000
    // when they are absent; an argument that is not a number reads as 0.
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int count = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    bench::PrintLoad("at the start");

    QTemporaryDir folder;
    bench::StartEngineProgram(folder.path());
    fillTranslations(items);

    QElapsedTimer load;
    load.start();
    // Only the renewal of the code objects over the filled table falls inside this timing.
    engine::RenewCodeObjects();
    std::printf("Code helper and translator over %d translation items loaded in %.1f ms\n", items,
                static_cast<double>(load.nsecsElapsed()) / 1e6);

    // The values looked up, made beforehand so the figures hold the look-up alone.
    const int distinct = 4096;
    QStringList types;
    QStringList imports;
    QStringList solvans;
    QStringList misses;
    for (int i = 0; i < distinct; ++i) {
        // Each of the 4096 slots picks one item from 1 to items; with 50,000 items, slot 1 gives 1
        // + 7919 % 50000 = 7920, which is under TYPE0.
        const int item = 1 + (i * 7919) % items;
        types << QStringLiteral("TYPE%1").arg(item % kCodeTypes);
        // Each import value has a space on each side, unlike the IMP values the fill stored.
        imports << QStringLiteral(" IMP%1 ").arg(item);
        solvans << QStringLiteral("sol%1").arg(item);
        // No importid that the fill writes begins with NONE.
        misses << QStringLiteral("NONE%1").arg(item);
    }
    const QStringList codeIds = {QStringLiteral("4049114733198533"), QStringLiteral("4049161008182533"),
                                 QStringLiteral("9049161008182533"), QStringLiteral("4049114958627289")};

    const engine::CCodeTranslator& translator = *gobjCodeTranslator;
    const engine::CCodeHelper& helper = *gobjCodeHelper;
    // The length of every result is added here and printed at the end, so no look-up's result goes
    // unused.
    std::size_t sink = 0;
    report("ImportToSolvan, item found", count,
           [&](int i) { sink += translator.ImportToSolvan(types[i % distinct], imports[i % distinct]).size(); });
    report("ImportToSolvan, no item", count,
           [&](int i) { sink += translator.ImportToSolvan(types[i % distinct], misses[i % distinct]).size(); });
    report("SolvanToExport, item found (other case)", count,
           [&](int i) { sink += translator.SolvanToExport(types[i % distinct], solvans[i % distinct]).size(); });
    report("GetCodeValue(id, \"code\", True)", count, [&](int i) {
        sink += helper.GetCodeValue(codeIds[i % codeIds.size()], QStringLiteral("code"), true).size();
    });
    std::printf("(%zu characters returned)\n", sink);
    bench::PrintLoad("at the end");

    // The globals are released in this order before main returns, with the data access last.
    gobjCodeHelper.reset();
    gobjCodeTranslator.reset();
    gobjDataAccess.reset();
    return 0;
}
