// The counts of the run log over a whole import: the input, as a flat file, is imported through
// the import of one file into a staging table that holds three rows already. For every file,
// the file's run-log row must add up (success + fail = total, total the lines read), its failed
// lines must be the lines logged, each once, and the staging table must hold exactly the lines
// that did not fail: each added or updated once, or none of them when the file failed as a
// whole. The first line of the input chooses the layout and the first line to read (see
// FlatFileInput), and by its third character the rules ("a" skips new ids, "u" skips known
// ids, "n" both) or a record selection of the lines whose NAME is not ("f") or is like ("l")
// the text after it; "U", "L" and "B" write the file in UTF-8 after a byte-order mark or in UTF-16.
#include "engine/import/CImportHelper.h"
#include "engine/import/RecordSelectFilter.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "framework/values/basApplication.h"
#include "fuzz/support/FlatFileInput.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzProgram.h"
#include "fuzz/support/FuzzSqlite.h"
#include "platform/adodb/recordset/Recordset.h"
#include "tests/support/program/ElementRows.h"

#include <QFile>
#include <QSet>

namespace {

using framework::ImportStatus;

const QString kOldName = QStringLiteral("~old~");  // no upper-case name equals it

const std::vector<testsupport::ElementRow> kElements = {
    {.field = "ID", .length = "6", .usage = "REQYES"},
    {.field = "NAME", .length = "12", .usage = "REQYES", .format = "UCASE"},
    {.field = "BDATE", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
    {.field = "AMOUNT", .length = "8", .dataType = "DECIMAL"},
    {.field = "COUNT", .length = "4", .dataType = "INT", .valueType = "IFEMPTY", .value = "0"},
    {.field = "FLAG", .length = "1", .dataType = "BIT"},
    {.field = "STATUS", .length = "8", .codeType = "STAT"},
    {.field = "NOTE", .length = "4", .usage = "SKIPIT"},
};

int Number(adodb::Recordset& rows, const char* field)
{
    return rows.Fields()[QLatin1String(field)].Value().toString().trimmed().toInt();
}

QString Text(adodb::Recordset& rows, const char* field)
{
    return rows.Fields()[QLatin1String(field)].Value().toString().trimmed();
}

// Runs the import of F1 in a run of its own, as the import driver does.
ImportStatus Import()
{
    const adodb::RecordsetPtr definition =
        fuzz::FuzzProgram::Instance().QueryLink(QStringLiteral("SELECT * FROM dlinkfile WHERE dl_fileid = 'F1'"));
    const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
    auto run = std::make_shared<engine::CIBatchCreator>(wait);
    fuzz::Require(run->StartImport(engine::CIBatch::ImportDirection), "the run does not start");
    run->ITableHelper()->AddTable(QStringLiteral("F1"));
    engine::CImportHelper helper(wait);
    helper.SetIBatchCreator(run);
    helper.ProcessImportFile(*definition);
    const ImportStatus status = helper.ImportStatusResult();
    run->ITableHelper()->AddResult(status);
    run->IBatchHelper()->AddResult(status);
    fuzz::Require(run->EndImport(), "the run does not end");
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::ConfigureSqliteFirst();
    fuzz::StartApplication(argc, argv);
    fuzz::FuzzProgram& program = fuzz::FuzzProgram::Instance();
    program.ExecuteStaging(QStringLiteral("CREATE TABLE people (REFID C(38) NOT NULL PRIMARY KEY, ID C(6), NAME C(12), "
                                          "BDATE D, AMOUNT N(12,2), COUNT I, FLAG L, STATUS C(8), NOTE C(4))"));
    program.ExecuteStaging(QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES "
                                          "('T1', 'STAT', 'A', 'ACTIVE'), ('T2', 'STAT', 'L', 'LONGER THAN IT')"));
    engine::RenewCodeObjects();
    testsupport::WriteElementRows(program.LinkDatabase(), QStringLiteral("F1"), QStringLiteral("F1"), kElements);
    program.ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'ID'"));
    program.ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dllocation, dl_direct) "
                                       "VALUES ('F1', 'People', 'people', '%1', '%2')")
                            .arg(program.ImportFolder() + QStringLiteral("/people.txt"),
                                 program.CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FIMPORT"))));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzProgram& program = fuzz::FuzzProgram::Instance();
    const fuzz::FlatFileInput input = fuzz::FlatFileInput::Read(fuzz::Bytes(data, size));
    gstrAddAction = input.option == 'a' || input.option == 'n' ? QStringLiteral("S") : QStringLiteral("A");
    gstrUpdAction = input.option == 'u' || input.option == 'n' ? QStringLiteral("S") : QStringLiteral("U");
    gstrRecordSelectFilter.clear();
    if (input.option == 'f' || input.option == 'l')
        gstrRecordSelectFilter = engine::RecordSelectFilter::AddCriterion(
            QStringLiteral("CHAR"), input.option == 'f' ? QStringLiteral("<>") : QStringLiteral("LIKE"),
            QStringLiteral("NAME"), input.optionText, QString());

    // The staging table and the run log as every run finds them.
    program.ExecuteStaging(QStringLiteral("DELETE FROM people"));
    program.ExecuteStaging(QStringLiteral("INSERT INTO people (REFID, ID, NAME) VALUES ('R1', '1', '%1'), "
                                          "('R2', '2', '%1'), ('R3', 'A', '%1')")
                               .arg(kOldName));
    for (const char* table : {"iline", "ifile", "IBATCH", "ITABLE"})
        program.ExecuteStaging(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    program.ExecuteLink(
        QStringLiteral("UPDATE dlinkfile SET dl_type = '%1', dl_delim = '%2', dl_start = %3 "
                       "WHERE dl_fileid = 'F1'")
            .arg(program.CodeId(QStringLiteral("ATYPE"),
                                input.fixedWidth ? QStringLiteral("SDF") : QStringLiteral("FDELIMETED")),
                 program.CodeId(QStringLiteral("FDELIMETER"), input.delimiter))
            .arg(input.firstLine));
    {
        QFile file(program.ImportFolder() + QStringLiteral("/people.txt"));
        fuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the file cannot be written");
        file.write(input.File());
    }
    program.ClearRecords();

    const ImportStatus status = Import();

    const adodb::RecordsetPtr files = program.QueryStaging(QStringLiteral("SELECT * FROM ifile"));
    fuzz::Require(files->RecordCount() == 1, "the file has no run-log row, or more than one", program.RecordsText());
    const int success = Number(*files, "success");
    const int fail = Number(*files, "fail");
    const int total = Number(*files, "total");
    const QString counts = QStringLiteral("success %1, fail %2, total %3, status %4, result %5\n")
                               .arg(success)
                               .arg(fail)
                               .arg(total)
                               .arg(static_cast<int>(status))
                               .arg(Text(*files, "result"))
                           + Text(*files, "notes") + QLatin1Char('\n') + program.RecordsText();
    fuzz::Require(success >= 0 && fail >= 0 && success + fail == total, "success and fail do not add up to total",
                  counts);
    fuzz::Require(Text(*files, "result") == framework::basApplication::GetSuccessEndStatus(total, fail),
                  "the result does not follow the counts", counts);

    const adodb::RecordsetPtr people =
        program.QueryStaging(QStringLiteral("SELECT REFID, NAME FROM people ORDER BY REFID"));
    int added = 0;
    int updated = 0;
    for (people->MoveFirst(); !people->IsEOF(); people->MoveNext()) {
        const QString refid = Text(*people, "REFID");
        if (refid == QLatin1String("R1") || refid == QLatin1String("R2") || refid == QLatin1String("R3"))
            updated += Text(*people, "NAME") != kOldName ? 1 : 0;
        else
            ++added;
    }

    const int lines = input.LinesToRead();
    if (status == ImportStatus::Failed) {
        fuzz::Require(fail == total && total == std::max(lines, 1), "a failed file does not fail every line", counts);
        fuzz::Require(added == 0 && updated == 0, "a failed file changed the staging table",
                      counts + QStringLiteral("\n%1 added, %2 updated").arg(added).arg(updated));
    } else {
        fuzz::Require(total == lines, "the total is not the lines read",
                      counts + QStringLiteral("\n%1 lines").arg(lines));
        const adodb::RecordsetPtr logged =
            program.QueryStaging(QStringLiteral("SELECT linenum FROM iline WHERE linenum >= 0"));
        QSet<int> numbers;
        if (!logged->IsEOF()) {
            for (logged->MoveFirst(); !logged->IsEOF(); logged->MoveNext())
                numbers.insert(Number(*logged, "linenum"));
        }
        fuzz::Require(numbers.size() == logged->RecordCount(), "a line is logged twice", counts);
        fuzz::Require(numbers.size() == fail, "the failed lines are not the lines logged",
                      counts + QStringLiteral("\n%1 logged").arg(numbers.size()));
        const bool takesAll = gstrAddAction == QLatin1String("A") && gstrUpdAction == QLatin1String("U")
                              && gstrRecordSelectFilter.isEmpty();
        fuzz::Require(takesAll ? added + updated == success : added + updated <= success,
                      "the staging table does not hold the lines that succeeded",
                      counts + QStringLiteral("\n%1 added, %2 updated").arg(added).arg(updated));
    }

    const adodb::RecordsetPtr batches = program.QueryStaging(QStringLiteral("SELECT * FROM IBATCH"));
    fuzz::Require(batches->RecordCount() == 1 && Number(*batches, "total") == 1
                      && Number(*batches, "success") + Number(*batches, "fail") == 1,
                  "the batch does not count its one file", counts);
    fuzz::Require(program.Boxes().empty() && program.Trapped().empty(), "the import showed a box or trapped a failure",
                  counts);
    return 0;
}
