// Dates and numbers through a whole export and an import of the file it left, with the same
// element definitions: every date format word writes a form that its import reads back as the same
// date, and every number leaves as the text of the number stored.
#include "engine/export/CExportHelper.h"
#include "engine/import/CImportHelper.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "tests/engine/ExportFixture.h"
#include "tests/engine/PlainDatabase.h"

#include <QDate>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace enginetest {
namespace {

using framework::ImportStatus;

// Makes a database file anew in another text encoding, as dumping it and loading the dump into an
// empty database of that encoding does ("PRAGMA encoding = 'UTF-16le'" before the load): every
// table with its rows, and every index, trigger and view. Any SQLite tool may keep a staging
// database so.
void Reencode(const QString& file, const char* encoding)
{
    const QString made = file + QStringLiteral(".made");
    QFile::remove(made);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &from, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(QFile::encodeName(made).constData(), &to), SQLITE_OK);
    const auto run = [to](const QByteArray& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(to, sql.constData(), nullptr, nullptr, &error), SQLITE_OK)
            << sql.constData() << ": " << (error ? error : "");
        sqlite3_free(error);
    };
    const auto prepare = [](sqlite3* db, const QByteArray& sql) {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr), SQLITE_OK)
            << sql.constData() << ": " << sqlite3_errmsg(db);
        return statement;
    };
    run(QByteArray("PRAGMA encoding = '") + encoding + "'");
    run("BEGIN");
    // The tables with their rows first, then the indexes, triggers and views on them.
    sqlite3_stmt* objects = prepare(from, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name "
                                          "NOT LIKE 'sqlite%' ORDER BY type <> 'table', rowid");
    while (sqlite3_step(objects) == SQLITE_ROW) {
        const QByteArray type = reinterpret_cast<const char*>(sqlite3_column_text(objects, 0));
        const QByteArray name = reinterpret_cast<const char*>(sqlite3_column_text(objects, 1));
        run(reinterpret_cast<const char*>(sqlite3_column_text(objects, 2)));
        if (type != "table")
            continue;
        sqlite3_stmt* rows = prepare(from, "SELECT * FROM \"" + name + "\"");
        QByteArray marks = "?";
        for (int i = 1; i < sqlite3_column_count(rows); ++i)
            marks += ",?";
        sqlite3_stmt* insert = prepare(to, "INSERT INTO \"" + name + "\" VALUES (" + marks + ")");
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(rows); ++i)
                sqlite3_bind_value(insert, i + 1, sqlite3_column_value(rows, i));
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE) << name.constData() << ": " << sqlite3_errmsg(to);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(objects);
    run("COMMIT");
    sqlite3_close(to);
    sqlite3_close(from);
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(made, file));
}

class DateRoundTripTest : public ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        // Dates at both ends of the two-digit year window, beside the fixture's 2005, 2006 and
        // the student without one.
        ExecuteStaging(
            QStringLiteral("INSERT INTO students VALUES ('R4', '103', 'Ames', '1930-01-01', ''), "
                           "('R5', '104', 'Berg', '2029-12-31', ''), ('R6', '105', 'Cole', '1999-12-31', '')"));
        gstrAddAction = QStringLiteral("A");
        gstrUpdAction = QStringLiteral("U");
        gstrRecordSelectFilter.clear();
    }

    // The export file X1 of the elements from the staging table `from` and the import file F1 of
    // the same elements into `into`, the first element the id, in place of every definition before.
    void DefineBothWays(const QString& type, const QString& what, const QString& from, const QString& into,
                        const std::vector<ElementRow>& elements)
    {
        for (const char* table : {"dlinkfile", "dlelement", "dltable", "dlimport"})
            ExecuteLink(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        AddExportFile({.id = "X1",
                       .description = what + QStringLiteral(" out"),
                       .table = from,
                       .type = type,
                       .header = false,
                       .elements = elements});
        ElementList(elements);
        ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_recid = 'E1'"));
        ExecuteLink(QStringLiteral("INSERT INTO dltable (dt_recid, dt_fileid, addaction, updaction) "
                                   "VALUES ('F1T', 'F1', 'A', 'U')"));
        ExecuteLink(
            QStringLiteral("INSERT INTO dlimport (dlimportid, dltableid, uidfield) VALUES ('F1R', 'F1T', 'E1')"));
        ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dl_dbc, dllocation, dl_type, "
                                   "dl_delim, dl_start, dl_direct) VALUES ('F1', '%1 in', '%2', 'TARN', '%3', "
                                   "'%4', '%5', 1, '%6')")
                        .arg(what, into, Exported(), CodeId(QStringLiteral("ATYPE"), type),
                             CodeId(QStringLiteral("FDELIMETER"), QStringLiteral(",")),
                             CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FIMPORT"))));
    }

    // The export file X1 and the import file F1 of the same two elements: the id and the date.
    void Define(const QString& type, const QString& format, const QString& dateLength)
    {
        DefineBothWays(type, QStringLiteral("Students"), QStringLiteral("students"), QStringLiteral("back"),
                       {{.field = "E_ID", .length = "6", .usage = "REQYES"},
                        {.field = "E_BDATE", .length = dateLength, .dataType = "SMALLDATETIME", .format = format}});
        ExecuteStaging(QStringLiteral("DROP TABLE IF EXISTS back"));
        ExecuteStaging(QStringLiteral("CREATE TABLE back (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_BDATE D)"));
    }

    QString Exported() const { return OutPath(QStringLiteral("X1.txt")); }
    // The file X1 writes and F1 reads, with these bytes in place of any earlier.
    void WriteExported(const QByteArray& lines)
    {
        QFile file(Exported());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
    }

    // Exports X1 in a run of its own, as the export driver does.
    bool Export()
    {
        const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        EXPECT_TRUE(run->StartImport(engine::CIBatch::ExportDirection));
        run->ITableHelper()->AddTable(QStringLiteral("X1"));
        engine::CExportHelper helper(wait);
        helper.SetIBatchCreator(run);
        const bool exported = helper.ProcessExportFile(*QueryLink(QStringLiteral("SELECT * FROM dlinkfile "
                                                                                 "WHERE dl_fileid = 'X1'")));
        run->IBatchHelper()->AddResult(exported ? ImportStatus::Finished : ImportStatus::ExportFailed);
        EXPECT_TRUE(run->EndImport());
        return exported;
    }

    // Imports F1 in a run of its own, as the import driver does; the helper's status. processed:
    // whether the helper is to answer that it processed the file.
    ImportStatus Import(bool processed = true)
    {
        const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        EXPECT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
        run->ITableHelper()->AddTable(QStringLiteral("F1"));
        engine::CImportHelper helper(wait);
        helper.SetIBatchCreator(run);
        EXPECT_EQ(helper.ProcessImportFile(*QueryLink(QStringLiteral("SELECT * FROM dlinkfile "
                                                                     "WHERE dl_fileid = 'F1'"))),
                  processed)
            << helper.ErrorMessage().toStdString();
        const ImportStatus status = helper.ImportStatusResult();
        run->ITableHelper()->AddResult(status);
        run->IBatchHelper()->AddResult(status);
        EXPECT_TRUE(run->EndImport());
        return status;
    }

    // The first column of each row a query of the staging database gives, as text.
    QStringList Texts(const QString& sql)
    {
        QStringList texts;
        for (const adodb::RecordsetPtr rows = QueryStaging(sql); !rows->IsEOF(); rows->MoveNext())
            texts << rows->Fields()[0].Value().toString();
        return texts;
    }

    QStringList Dates(const QString& table)
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT e_id, e_bdate FROM %1 ORDER BY e_id").arg(table)),
                    {"e_id", "e_bdate"});
    }

    ui::ScriptedUi ui;  // an unattended run shows no message box
};

TEST_F(DateRoundTripTest, EachDateFormatReadsBackTheDatesItWrote)
{
    struct Case {
        const char* type;
        const char* format;
        const char* length;
        QByteArray firstLines;  // the form the dates take
    };
    // A fixed-width file writes an empty value as nothing, which shortens its line: its
    // students all have a date.
    const Case cases[] = {
        {"FDELIMETED", "MMDDYY", "6", "100,010205\r\n101,\r\n102,030406\r\n103,010130\r\n"},
        {"FDELIMETED", "MMDDYYYY", "8", "100,01022005\r\n101,\r\n102,03042006\r\n103,01011930\r\n"},
        {"FDELIMETED", "MM/DD/YYYY", "10", "100,01/02/2005\r\n101,\r\n102,03/04/2006\r\n103,01/01/1930\r\n"},
        {"SDF", "MMDDYY", "6", "100   010205\r\n102   030406\r\n103   010130\r\n"},
        {"SDF", "MMDDYYYY", "8", "100   01022005\r\n102   03042006\r\n103   01011930\r\n"},
        {"SDF", "MM/DD/YYYY", "10", "100   01/02/2005\r\n102   03/04/2006\r\n103   01/01/1930\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.format);
        if (QString::fromLatin1(c.type) == QLatin1String("SDF"))
            ExecuteStaging(QStringLiteral("DELETE FROM students WHERE e_bdate IS NULL"));
        Define(QString::fromLatin1(c.type), QString::fromLatin1(c.format), QString::fromLatin1(c.length));
        ASSERT_TRUE(Export());
        EXPECT_TRUE(ExportFixture::Bytes(Exported()).startsWith(c.firstLines))
            << ExportFixture::Bytes(Exported()).toStdString();
        EXPECT_EQ(Import(), ImportStatus::Success);
        EXPECT_EQ(Dates(QStringLiteral("back")), Dates(QStringLiteral("students")));
    }
    EXPECT_TRUE(trap.failures().empty());
}

// A staging database kept in UTF-16, as any SQLite tool may keep it: every stored date is its own
// line's, of new rows and of runs that change another column of every row, or the dates.
TEST_F(DateRoundTripTest, EveryLineKeepsItsOwnDateInAUtf16Database)
{
    DefineBothWays(QStringLiteral("FDELIMETED"), QStringLiteral("People"), QStringLiteral("people"),
                   QStringLiteral("people"),
                   {{.field = "E_ID", .length = "6", .usage = "REQYES"},
                    {.field = "E_NAME", .length = "10"},
                    {.field = "E_BDATE", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"}});
    ExecuteStaging(
        QStringLiteral("CREATE TABLE people (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_NAME C(10), E_BDATE D)"));
    Reencode(StagingDatabase(), "UTF-16le");
    ASSERT_EQ(Texts(QStringLiteral("PRAGMA encoding")), QStringList{"UTF-16le"});
    // A file of 100 people, the n-th born step days after the first; the rows it should leave.
    const auto write = [&](const char* name, int step) {
        QByteArray lines;
        QStringList rows;
        for (int i = 0; i < 100; ++i) {
            const QDate born = QDate(1950, 1, 1).addDays(qint64(i) * step);
            lines += QByteArray::number(100 + i) + ',' + name + QByteArray::number(i) + ','
                     + born.toString(QStringLiteral("MM/dd/yyyy")).toLatin1() + "\r\n";
            rows << QStringLiteral("%1|%2%3|%4")
                        .arg(100 + i)
                        .arg(QLatin1String(name))
                        .arg(i)
                        .arg(born.toString(Qt::ISODate));
        }
        QFile file(Exported());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
        return rows;
    };
    const auto stored = [&] {
        return Texts(QStringLiteral("SELECT trim(e_id) || '|' || trim(e_name) || '|' || e_bdate FROM people ORDER BY "
                                    "e_id"));
    };
    const struct {
        const char* what;
        const char* name;
        int step;
    } runs[] = {{"new rows", "N", 37}, {"another name in every row", "M", 37}, {"another date in every row", "M", 53}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        const QStringList expected = write(run.name, run.step);
        EXPECT_EQ(Import(), ImportStatus::Success);
        EXPECT_EQ(stored(), expected);
    }
    EXPECT_EQ(Texts(QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
    EXPECT_TRUE(trap.failures().empty());
}

// Numbers through a whole export and an import of the file it left into the very rows exported:
// each is written as the exact text of what is stored, so the import finds every row unchanged,
// numbers of 15 to 17 significant digits and at each column type's limits among them.
class NumberRoundTripTest : public DateRoundTripTest {
protected:
    void DefineNumbers()
    {
        std::vector<ElementRow> elements = {{.field = "E_ID", .length = "6", .usage = "REQYES"}};
        for (const char* field : {"E_B", "E_Y", "E_N", "E_F", "E_W"})
            elements.push_back({.field = QLatin1String(field), .length = "30", .dataType = "DECIMAL"});
        DefineBothWays(QStringLiteral("FDELIMETED"), QStringLiteral("Numbers"), QStringLiteral("nums"),
                       QStringLiteral("nums"), elements);
        ExecuteStaging(QStringLiteral("CREATE TABLE nums (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_B B, E_Y Y, "
                                      "E_N N(20,10), E_F F(18,0), E_W N(19,0))"));
    }

    // Every stored value with its storage class, as the store keeps it.
    QStringList Stored()
    {
        QStringList rows;
        const adodb::RecordsetPtr set = QueryStaging(QStringLiteral(
            "SELECT refid || '|' || e_id || '|' || typeof(e_b) || quote(e_b) || '|' || typeof(e_y) || quote(e_y) || "
            "'|' || typeof(e_n) || quote(e_n) || '|' || typeof(e_f) || quote(e_f) || '|' || typeof(e_w) || "
            "quote(e_w) FROM nums ORDER BY e_id"));
        for (; !set->IsEOF(); set->MoveNext())
            rows << set->Fields()[0].Value().toString();
        return rows;
    }
};

TEST_F(NumberRoundTripTest, AnExportedNumberImportsAsTheNumberStored)
{
    DefineNumbers();
    // Imported first, so that each is stored as the import stores it.
    const QByteArray lines = "1,0.23837975086644292,123456789012.3456,1234567.123456789,9007199254740992,"
                             "-9223372036854775808\r\n"
                             "2,1.7976931348623157e308,922337203685477.5,999999999.9999999,999999999999999900,"
                             "9223372036854775807\r\n"
                             "3,-1.7976931348623157e308,-922337203685477.5,-0.0000000001,-999999999999999900,0\r\n"
                             "4,0.1,0.0001,12.5,15,-42\r\n"
                             "5,5e-324,99999999999.9999,0.3333333333,123456789012345680,1e18\r\n";
    WriteExported(lines);
    ASSERT_EQ(Import(), ImportStatus::Success)
        << Rows(*QueryStaging(QStringLiteral("SELECT * FROM iline")), {"notes"}).join(u'\n').toStdString();
    const QStringList stored = Stored();
    ASSERT_EQ(stored.size(), 5);
    ASSERT_TRUE(Export());
    // Values of at most 15 significant digits are written as they always were.
    EXPECT_TRUE(ExportFixture::Bytes(Exported()).contains("\r\n4,0.1,0.0001,12.5,15,-42\r\n"))
        << ExportFixture::Bytes(Exported()).toStdString();
    EXPECT_EQ(Import(), ImportStatus::Success);
    EXPECT_EQ(Stored(), stored);
    EXPECT_TRUE(trap.failures().empty());
}

// Texts through an import, an export of the rows it stored and an import of that file again: a
// trim takes the space alone both ways, so a value's tab, no-break space or other white space at
// either end leaves as it came, and the import of the export finds every row as it stands.
using TextRoundTripTest = DateRoundTripTest;

TEST_F(TextRoundTripTest, AValueLeavesWithTheWhiteSpaceItCameWith)
{
    DefineBothWays(QStringLiteral("FDELIMETED"), QStringLiteral("Texts"), QStringLiteral("texts"),
                   QStringLiteral("texts"),
                   {{.field = "E_ID", .length = "6", .usage = "REQYES"},
                    {.field = "E_NAME", .length = "10", .usage = "REQYES"},
                    {.field = "E_NOTE", .length = "10", .format = "UCASE"}});
    ExecuteStaging(
        QStringLiteral("CREATE TABLE texts (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_NAME C(10), E_NOTE C(10))"));
    const QByteArray lines = "\tA1,\tname\xc2\xa0,\tx\r\n"
                             "B2\xc2\xa0,x\t,\xc2\xa0\r\n"
                             "C3,\xc2\xa0,y\xe3\x80\x80\r\n"
                             "D4,\t,\xc2\x85\r\n"
                             "E5, plain ,\t \t\r\n";
    WriteExported(lines);
    ASSERT_EQ(Import(), ImportStatus::Success);
    const QString stored = QStringLiteral("SELECT refid || '|' || e_id || '|' || e_name || '|' || e_note FROM texts "
                                          "ORDER BY e_id");
    const QStringList first = Texts(stored);
    ASSERT_EQ(first.size(), 5);
    ASSERT_TRUE(Export());
    // Each value as the file gave it, but the blanks a field is trimmed of.
    QList<QByteArray> exported = ExportFixture::Bytes(Exported()).split('\n');
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, (QList<QByteArray>{"", "\tA1,\tname\xc2\xa0,\tX\r", "B2\xc2\xa0,x\t,\xc2\xa0\r",
                                           "C3,\xc2\xa0,Y\xe3\x80\x80\r", "D4,\t,\xc2\x85\r", "E5,plain,\t \t\r"}));
    EXPECT_EQ(Import(), ImportStatus::Success);
    EXPECT_EQ(Texts(stored), first);
    EXPECT_TRUE(trap.failures().empty());
}

// A table made by an earlier build keeps that build's checks, which this build's rules cannot
// judge for every number: abs() of -9223372036854775808 overflows. The store meets every value
// written into it, so after the import the database is whole and each row can be written again.
TEST_F(NumberRoundTripTest, AnImportLeavesAnEarlierBuildsTableWhole)
{
    DefineNumbers();
    ExecuteStaging(QStringLiteral("DROP TABLE nums"));
    // The table as the build before the number columns' limits made it: abs() below a power of ten
    // for N and F, no range check for B and Y.
    const auto typed = [](const char* column, const char* type, const char* range) {
        QString definition = QStringLiteral("%1 %2 CONSTRAINT \"wrong type for %1\" CHECK (%1 IS NULL OR typeof(%1) IN "
                                            "('integer','real'))")
                                 .arg(QLatin1String(column), QLatin1String(type));
        if (range)
            definition += QStringLiteral(" CONSTRAINT \"numeric overflow in %1\" CHECK (abs(%1) < %2)")
                              .arg(QLatin1String(column), QLatin1String(range));
        return definition;
    };
    const QString earlier =
        QStringLiteral("CREATE TABLE nums (REFID CHARACTER(38) NOT NULL PRIMARY KEY COLLATE RTRIM CONSTRAINT \"value "
                       "too long for REFID\" CHECK (length(REFID) <= 38), E_ID CHARACTER(6) COLLATE RTRIM CONSTRAINT "
                       "\"value too long for E_ID\" CHECK (length(E_ID) <= 6), %1, %2, %3, %4, %5)")
            .arg(typed("E_B", "DOUBLE", nullptr), typed("E_Y", "CURRENCY", nullptr),
                 typed("E_N", "NUMERIC(20,10)", "1e9"), typed("E_F", "FLOAT(18,0)", "1e18"),
                 typed("E_W", "NUMERIC(19,0)", "1e19"));
    ASSERT_EQ(PlainDatabase(StagingDatabase()).Rows(earlier), QStringList());
    const auto write = [&](const QByteArray& lines) {
        QFile file(Exported());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
    };
    const auto whole = [&] {
        const PlainDatabase staging(StagingDatabase());
        EXPECT_EQ(staging.IntegrityCheck(), QStringLiteral("ok"));
        EXPECT_EQ(staging.Rows(QStringLiteral("UPDATE nums SET e_b = e_b, e_y = e_y, e_n = e_n, e_f = e_f, e_w = e_w")),
                  QStringList());
    };
    // A number the earlier check cannot judge refuses its line alone, the words naming that check
    // and the store's own word, and the file's other line is stored.
    write("1,0.5,1.5,2.5,15,-9223372036854775807\r\n"
          "2,0.5,1.5,2.5,15,-9223372036854775808\r\n");
    EXPECT_EQ(Import(), ImportStatus::Partial);
    EXPECT_EQ(Texts(QStringLiteral("SELECT notes FROM ifile")), QStringList{"Data imported successfully."});
    EXPECT_EQ(Texts(QStringLiteral("SELECT notes FROM iline")),
              QStringList{"The line is not valid and cannot be imported into Solvan\r\nThe MORVIK Solvan table "
                          "refused it: CHECK constraint cannot judge the row: abs(E_W) < 1e19: integer overflow"});
    EXPECT_EQ(Texts(QStringLiteral("SELECT trim(e_id) FROM nums")), QStringList{"1"});
    whole();
    // Any other number at the limits of its column is stored as this build stores it.
    write("1,1.7976931348623157e308,922337203685477.5,999999999.9999999,999999999999999900,"
          "-9223372036854775807\r\n"
          "3,-1e300,-922337203685477.5,-0.0000000001,-999999999999999900,9223372036854775807\r\n");
    EXPECT_EQ(Import(), ImportStatus::Success);
    EXPECT_EQ(Texts(QStringLiteral("SELECT trim(e_id) || '|' || quote(e_w) FROM nums ORDER BY e_id")),
              (QStringList{"1|-9223372036854775807", "3|9223372036854775807"}));
    whole();
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
}  // namespace enginetest
