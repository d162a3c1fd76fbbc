// What the shipped databases hold: every table with the columns the program's queries name,
// the program's own SQL texts run on them, keys wide enough, and the shipped codes.
#include "data/DataLayout.h"
#include "platform/adodb/recordset/Catalog.h"
#include "platform/component/ComError.h"
#include "tests/data/LayoutFixture.h"
#include "tests/support/RaisedError.h"
#include "tests/support/program/ProgramFolder.h"

#include <QFile>
#include <QMap>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

using datalayout::testing::OpenDatabase;
using datalayout::testing::Query;
using datalayout::testing::Text;
using testsupport::ProgramFolder;

// Db chooses which shipped database an entry targets: Path maps Slink to the folder's link
// database and Tarn to its staging database.
enum class Db { Slink, Tarn };

// Every test reads the same laid-out folder through static members, so any test that wrote to it
// would change what later tests see; the only write, in the plain SQLite test, is rolled back.
class ShippedDatabase : public ::testing::Test {
protected:
    // One layout serves the whole suite; a failed layout fails every test instead of skipping it.
    static void SetUpTestSuite()
    {
        // The folder is created with Content::Nothing and DataLayout then runs the scripts of
        // DATA_SCRIPT_DIR into it, so the databases checked are the ones the layout writes.
        s_folder = std::make_unique<ProgramFolder>(ProgramFolder::Content::Nothing);
        // errorRaisedBy hands a raised error back instead of letting it escape, so a failed layout
        // is stored as text and SetUpTestSuite still returns normally.
        if (const auto error = testsupport::errorRaisedBy(
                [] { datalayout::DataLayout(s_folder->path(), QStringLiteral(DATA_SCRIPT_DIR)).Run(); }))
            s_layoutError = error->description();
    }
    static void TearDownTestSuite() { s_folder.reset(); }
    // ASSERT in SetUp ends the test before its body, so each test reports the layout's own error
    // text rather than a run of query failures it caused.
    void SetUp() override { ASSERT_TRUE(s_layoutError.isEmpty()) << s_layoutError.toStdString(); }
    // Valid only between SetUpTestSuite and TearDownTestSuite, while s_folder is set.
    static QString Path(Db db) { return db == Db::Slink ? s_folder->linkDatabase() : s_folder->stagingDatabase(); }

    static std::unique_ptr<ProgramFolder> s_folder;
    // Stays empty unless the layout raised an error, in which case it holds that error's
    // description.
    static QString s_layoutError;
};

std::unique_ptr<ProgramFolder> ShippedDatabase::s_folder;
QString ShippedDatabase::s_layoutError;

// Tables and the columns that the program's field lists, queries and writes name.
struct TableColumns {
    Db db;
    const char* table;
    // A comma-separated list pasted into the SELECT as is, so one missing or misspelled column
    // fails the whole query for its table.
    const char* columns;
};

// Table names are spelled as the program spells them, e.g. both Types and IBATCH, so the provider
// has to accept each spelling.
const TableColumns UsedColumns[] = {
    {Db::Slink, "imptable", "itableid,tname,tdesc,txtname,iorder,notes,hastable,datacreate"},
    {Db::Slink, "impfield", "ifieldid,itableid,iorder,fname,ename,if_length,if_dtype,edesc,notes"},
    {Db::Slink, "dlinkfile",
     "dl_fileid,dl_table,dl_order,dl_dbc,dl_desc,dl_autoei,dl_direct,dl_type,dl_delim,"
     "dl_header,dl_start,dllocation,dl_notes,dl_object"},
    {Db::Slink, "dltable", "dt_recid,dt_fileid,delaction,findaction,addaction,updaction"},
    {Db::Slink, "dlimport", "dlimportid,dltableid,uidfield,orderby"},
    {Db::Slink, "imprecsel", "dlimportid,imprecsid,fieldid,fldvalue,fldoperat"},
    {Db::Slink, "dlelement",
     "de_recid,de_fileid,de_order,de_soform,de_table,de_field,de_length,de_desc,de_dtype,"
     "de_usage,de_value,de_vtype,de_code,de_format,de_notes,isuniqueid,isparentid,tparent,"
     "tpfield,islookup,typeid"},
    {Db::Slink, "Types", "type_id,ctype"},
    {Db::Slink, "Codes", "code_id,type_id,code,cdesc"},
    {Db::Tarn, "types", "typerefid,typeid,cdesc,notes"},
    {Db::Tarn, "codetrans", "refid,typeid,cdesc,solvanid,importid"},
    {Db::Tarn, "IBATCH", "IBATCHID,rundate,runstart,result,notes,success,fail,total,direction,runend"},
    {Db::Tarn, "ifile", "ifileid,ibatchid,itableid,runorder,fileloc,runstart,result,notes,success,fail,total,runend"},
    {Db::Tarn, "iline", "ilineid,ifileid,linenum,linetext,result,notes,success,fail,total,validtype"},
    {Db::Tarn, "ITABLE", "itableid,istatus,tdesc"},
    {Db::Tarn, "ifield", "ifieldid,ilineid,fieldnum,fieldid,fieldtitle,fieldval,result,notes"},
};

TEST_F(ShippedDatabase, EveryTableHasTheColumnsTheProgramUses)
{
    // Selecting the named columns checks them through the same provider the program uses, and
    // needs no rows, so an empty table still passes, e.g. SELECT type_id,ctype FROM Types.
    for (const TableColumns& used : UsedColumns) {
        const QString sql =
            QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(used.columns), QLatin1String(used.table));
        // EXPECT_NO_THROW turns each rejected SELECT into its own failure, and the loop still goes
        // on to the remaining tables.
        EXPECT_NO_THROW(Query(Path(used.db), sql)) << sql.toStdString();
    }
}

// The program's own SQL texts, as its readers send them.
struct ProgramQuery {
    Db db;
    const char* sql;
};

// Texts are kept exactly as sent, with mixed case, doubled blanks, the slink! prefix and the
// literal dl_direct id, because the check is that the provider accepts them unchanged.
const ProgramQuery ProgramQueries[] = {
    {Db::Slink, "SELECT Codes.code_id, Types.ctype, Codes.code, Codes.cdesc FROM Types INNER JOIN Codes "
                "ON Types.type_id = Codes.type_id ORDER BY Codes.cdesc"},
    {Db::Slink, "SELECT Types.ctype, Codes.code, Codes.cdesc, Codes.code_id FROM types INNER JOIN codes "
                "ON Types.type_id = Codes.type_id ORDER BY Types.ctype"},
    {Db::Slink,
     "SELECT Impfield.ifieldid, Impfield.itableid, Impfield.ename, Impfield.if_length, Codes.code as "
     "FieldType FROM impfield INNER JOIN codes ON Impfield.if_dtype = Codes.code_id ORDER BY Impfield.iorder"},
    {Db::Slink,
     "SELECT Imptable.tname, Impfield.edesc, Impfield.ename, Impfield.fname, Impfield.iorder FROM imptable "
     "INNER JOIN impfield ON Imptable.itableid = Impfield.itableid ORDER BY Imptable.tname, Impfield.iorder"},
    {Db::Slink, "SELECT Imptable.*,Dlinkfile.dl_fileid FROM imptable INNER JOIN dlinkfile ON Imptable.tname = "
                "Dlinkfile.dl_table WHERE Dlinkfile.dl_direct = '4049114733198533' ORDER BY Imptable.iorder"},
    {Db::Slink, "SELECT Dlinkfile.dl_fileid,Dlinkfile.dl_desc,Dlinkfile.dl_table,Dlinkfile.dl_dbc,Dlinkfile.dllocation,"
                "Dlinkfile.dl_type,Dlinkfile.dl_delim,Dlinkfile.dl_autoei,Dlinkfile.dl_start,Codes.code FROM dlinkfile "
                "INNER JOIN codes ON Dlinkfile.dl_direct = Codes.code_id WHERE Dlinkfile.dl_table <> ''  AND "
                "Dlinkfile.dllocation <> ''  AND Codes.code = 'FIMPORT' ORDER BY Dlinkfile.dl_table"},
    {Db::Slink,
     "SELECT Dlimport.*, Dlelement.de_field as FieldName, Codes.code as FieldType FROM dlimport LEFT OUTER "
     "JOIN dlelement ON Dlimport.uidfield = Dlelement.de_recid LEFT OUTER JOIN codes ON Dlelement.de_dtype = "
     "Codes.code_id"},
    {Db::Slink, "SELECT Dlelement.de_fileid, Dlelement.de_field, Dlelement.de_dtype,ImpRecSel.* FROM imprecsel INNER "
                "JOIN dlelement ON ImpRecSel.fieldid = Dlelement.de_recid"},
    {Db::Slink,
     "SELECT Dlinkfile.dl_fileid, Impfield.fname, Impfield.ename FROM dlinkfile INNER JOIN imptable ON "
     "Dlinkfile.dl_table = Imptable.tname INNER JOIN slink!impfield ON Imptable.itableid = Impfield.itableid"},
    {Db::Tarn, "SELECT Ifile.ibatchid, Ifile.ifileid, Itable.tdesc, Ifile.fileloc,Ifile.runorder,Ifile.success,"
               "Ifile.fail,Ifile.total,Ifile.result,Ifile.notes FROM itable INNER JOIN ifile ON Itable.itableid = "
               "Ifile.itableid ORDER BY Ifile.runorder"},
    {Db::Tarn, "SELECT * FROM ibatch WHERE direction = 'I' ORDER BY runstart DESC"},
    {Db::Tarn, "SELECT * FROM iline ORDER BY linenum ASC"},
};

TEST_F(ShippedDatabase, TheProgramsQueriesRun)
{
    for (const ProgramQuery& query : ProgramQueries)
        EXPECT_NO_THROW(Query(Path(query.db), QString::fromLatin1(query.sql))) << query.sql;
}

// Key columns: definition keys and code ids take the 17-digit keys made from 2027-04-28 on,
// sequential ids 36 characters.
struct KeyWidth {
    Db db;
    const char* table;
    const char* column;
    // Expected DefinedSize in characters, either 17 or 36.
    int size;
};

// Each entry pins one key column's width and type, so a script that narrowed a key column or made
// it variable-length fails here.
const KeyWidth KeyWidths[] = {
    {Db::Slink, "dlinkfile", "dl_fileid", 17}, {Db::Slink, "dlinkfile", "dl_direct", 17},
    {Db::Slink, "dltable", "dt_recid", 17},    {Db::Slink, "dltable", "dt_fileid", 17},
    {Db::Slink, "dlimport", "dlimportid", 17}, {Db::Slink, "dlimport", "uidfield", 17},
    {Db::Slink, "imprecsel", "imprecsid", 17}, {Db::Slink, "imprecsel", "fieldid", 17},
    {Db::Slink, "dlelement", "de_recid", 17},  {Db::Slink, "dlelement", "de_usage", 17},
    {Db::Slink, "Codes", "code_id", 17},       {Db::Slink, "impfield", "if_dtype", 17},
    {Db::Slink, "imptable", "itableid", 36},   {Db::Slink, "impfield", "ifieldid", 36},
    {Db::Tarn, "types", "typerefid", 36},      {Db::Tarn, "codetrans", "refid", 36},
    {Db::Tarn, "IBATCH", "IBATCHID", 36},      {Db::Tarn, "ifile", "itableid", 17},
    {Db::Tarn, "ITABLE", "itableid", 17},      {Db::Tarn, "iline", "ilineid", 36},
};

TEST_F(ShippedDatabase, KeyColumnsHoldTheirKeys)
{
    // One Catalog per database, with entries for the other database skipped, keeps schema reads to
    // two connections.
    for (const Db db : {Db::Slink, Db::Tarn}) {
        const adodb::Catalog catalog(OpenDatabase(Path(db)));
        for (const KeyWidth& key : KeyWidths) {
            if (key.db != db)
                continue;
            bool found = false;
            for (const adodb::CatalogColumn& column : catalog.Columns(QLatin1String(key.table))) {
                // Column names match without regard to case, so 'IBATCHID' is found however the
                // catalog spells it; if two columns matched, both would be checked.
                if (column.Name.compare(QLatin1String(key.column), Qt::CaseInsensitive) != 0)
                    continue;
                found = true;
                // Char is the fixed-width character type, as opposed to a variable-length one.
                EXPECT_EQ(column.Type, adodb::DataTypeEnum::Char) << key.table << '.' << key.column;
                EXPECT_EQ(column.DefinedSize, key.size) << key.table << '.' << key.column;
            }
            // found stays false when the table lacks the column or Columns yields nothing for the
            // table, so a missing key fails instead of passing unnoticed.
            EXPECT_TRUE(found) << key.table << '.' << key.column;
        }
    }
}

// code_id -> "CTYPE/code"; also checks that every code joins a code type.
QMap<QString, QString> CodesById(const QString& slink)
{
    const auto rows =
        Query(slink, QStringLiteral("SELECT Types.ctype, Codes.code, Codes.cdesc, Codes.code_id FROM types "
                                    "INNER JOIN codes ON Types.type_id = Codes.type_id ORDER BY Types.ctype"));
    QMap<QString, QString> codes;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        codes.insert(Text(*rows, QStringLiteral("code_id")),
                     Text(*rows, QStringLiteral("ctype")) + u'/' + Text(*rows, QStringLiteral("code")));
    return codes;
}

TEST_F(ShippedDatabase, FixedCodeIdsResolveToTheirWords)
{
    const QMap<QString, QString> codes = CodesById(Path(Db::Slink));
    // This id appears literally in the dl_direct filter of ProgramQueries, so if FIMPORT moved to
    // another id that query would silently select nothing.
    EXPECT_EQ(codes.value(QStringLiteral("4049114733198533")), QStringLiteral("FDIRECTION/FIMPORT"));
    EXPECT_EQ(codes.value(QStringLiteral("4049114712207705")), QStringLiteral("FDIRECTION/FEXPORT"));
    EXPECT_EQ(codes.value(QStringLiteral("4049161008182533")), QStringLiteral("DATAFORM/NCASE"));
    EXPECT_EQ(codes.value(QStringLiteral("9049161008182533")), QStringLiteral("SDATAFORM/THESAME"));
    EXPECT_EQ(codes.value(QStringLiteral("4049114958627289")), QStringLiteral("USAGE/REQNO"));
    // Every code belongs to a code type, and every id is a 16-digit key.
    EXPECT_EQ(codes.size(), Query(Path(Db::Slink), QStringLiteral("SELECT code_id FROM Codes"))->RecordCount());
    for (const QString& id : codes.keys())
        EXPECT_TRUE(id.size() == 16 && id.toULongLong() > 0) << id.toStdString();
}

TEST_F(ShippedDatabase, CodeWordsTheProgramTestsAreShipped)
{
    // Values have the form "CTYPE/code", matching the words below exactly and with case kept.
    const QStringList values = CodesById(Path(Db::Slink)).values();
    const char* const words[] = {
        "ATYPE/SDF",          "ATYPE/FDELIMETED",  "FDELIMETER/<TAB>", "USAGE/REQYES",       "USAGE/SKIPIT",
        "ELVALTYPE/CONSTVAL", "ELVALTYPE/IFEMPTY", "ELVALTYPE/LOGYES", "FLDTYPE/CHAR",       "FLDTYPE/SMALLDATETIME",
        "FLDTYPE/BIT",        "FLDTYPE/DECIMAL",   "FLDTYPE/MONEY",    "FLDTYPE/MEMO",       "FLDTYPE/INT",
        "DATAFORM/LCASE",     "DATAFORM/UCASE",    "DATAFORM/PCASE",   "DATAFORM/EXTPHONE",  "DATAFORM/EXTSSN",
        "DATAFORM/MMDDYY",    "DATAFORM/MMDDYYYY", "SDATAFORM/NCASE",  "SDATAFORM/MMDDYYYY", "VALOPERATOR/=",
        "VALOPERATOR/<>",     "VALOPERATOR/<",     "VALOPERATOR/<=",   "VALOPERATOR/>",      "VALOPERATOR/>="};
    for (const char* word : words)
        EXPECT_TRUE(values.contains(QLatin1String(word))) << word;

    // The element editor picks usages by these descriptions.
    const auto usages =
        Query(Path(Db::Slink), QStringLiteral("SELECT Codes.code, Codes.cdesc FROM Types INNER JOIN Codes "
                                              "ON Types.type_id = Codes.type_id WHERE Types.ctype = 'USAGE'"));
    // Keyed by description, so if two usages shared a label the later row would win; the checks
    // pin the code behind each label the editor shows.
    QMap<QString, QString> byDescription;
    for (usages->MoveFirst(); !usages->IsEOF(); usages->MoveNext())
        byDescription.insert(Text(*usages, QStringLiteral("cdesc")), Text(*usages, QStringLiteral("code")));
    EXPECT_EQ(byDescription.value(QStringLiteral("Required")), QStringLiteral("REQYES"));
    EXPECT_EQ(byDescription.value(QStringLiteral("Not Used")), QStringLiteral("SKIPIT"));
}

TEST_F(ShippedDatabase, OperatorWordsWorkInARecordSetFilter)
{
    // The import run writes field, operator word and value together without blanks.
    const auto operators =
        Query(Path(Db::Slink), QStringLiteral("SELECT Codes.code FROM Types INNER JOIN Codes "
                                              "ON Types.type_id = Codes.type_id WHERE Types.ctype = 'VALOPERATOR'"));
    QStringList words;
    for (operators->MoveFirst(); !operators->IsEOF(); operators->MoveNext())
        words << Text(*operators, QStringLiteral("code"));
    // Without this, an empty VALOPERATOR type would let the loop below pass without checking
    // anything.
    ASSERT_FALSE(words.isEmpty());

    // One static set serves every filter; each SetFilter replaces the one before on the same rows.
    const auto codes = Query(Path(Db::Slink), QStringLiteral("SELECT code, cdesc FROM Codes"));
    for (const QString& word : words) {
        // For the word <= this builds code<='SDF' And cdesc<='Tab', with the operator placed
        // directly between field and quoted value, the way the import run writes it.
        const QString filter =
            QStringLiteral("code") + word + QStringLiteral("'SDF' And cdesc") + word + QStringLiteral("'Tab'");
        // Only whether the filter is accepted is checked here, not how many rows it keeps.
        EXPECT_NO_THROW(codes->SetFilter(sys::Variant(filter))) << filter.toStdString();
    }
    // A last equality filter checks that filtering really narrows the set: across all code types
    // exactly one code is SDF.
    codes->SetFilter(sys::Variant(QStringLiteral("code='SDF'")));
    EXPECT_EQ(codes->RecordCount(), 1);
}

TEST_F(ShippedDatabase, LookupsDefinitionGivesTheCodesTableItsFiveColumns)
{
    // The table creator's own query: a field whose type code is missing would silently lose its column.
    const auto fields = Query(
        Path(Db::Slink),
        QStringLiteral("SELECT Impfield.ifieldid, Impfield.itableid, Impfield.ename, Impfield.if_length, Codes.code as "
                       "FieldType FROM impfield INNER JOIN codes ON Impfield.if_dtype = Codes.code_id "
                       "INNER JOIN imptable ON Impfield.itableid = Imptable.itableid WHERE Imptable.tname = 'LOOKUPS' "
                       "ORDER BY Impfield.iorder"));
    QStringList columns;
    for (fields->MoveFirst(); !fields->IsEOF(); fields->MoveNext()) {
        // Each row becomes "ename type length", e.g. "E_TYPE CHAR 20"; if_length is read as a
        // number through toInt64, not through Text.
        columns << QStringLiteral("%1 %2 %3")
                       .arg(Text(*fields, QStringLiteral("ename")), Text(*fields, QStringLiteral("FieldType")),
                            QString::number(fields->Fields().Item(QStringLiteral("if_length")).Value().toInt64()));
    }
    // QStringList equality also compares order, so iorder must place the five fields in exactly
    // this sequence.
    EXPECT_EQ(columns, (QStringList{"E_TYPE CHAR 20", "E_CODE CHAR 150", "E_LABEL CHAR 254", "E_STATECODE CHAR 10",
                                    "E_SEQUENCE INT 3"}));

    const auto table = Query(Path(Db::Slink), QStringLiteral("SELECT * FROM imptable WHERE tname = 'LOOKUPS'"));
    ASSERT_EQ(table->RecordCount(), 1);
    // The LOOKUPS definition ships with hastable false and datacreate null.
    EXPECT_FALSE(table->Fields().Item(QStringLiteral("hastable")).Value().toBool());
    EXPECT_TRUE(table->Fields().Item(QStringLiteral("datacreate")).Value().isNull());
}

TEST_F(ShippedDatabase, StagingTablesShipEmpty)
{
    // Every staging table must hold zero rows; Types, Codes, imptable and impfield are left out of
    // the second list because the tests above expect shipped rows in them.
    for (const char* table : {"types", "codetrans", "IBATCH", "ifile", "iline", "ITABLE", "ifield"})
        EXPECT_EQ(Query(Path(Db::Tarn), QStringLiteral("SELECT * FROM ") + QLatin1String(table))->RecordCount(), 0)
            << table;
    for (const char* table : {"dlinkfile", "dltable", "dlimport", "imprecsel", "dlelement"})
        EXPECT_EQ(Query(Path(Db::Slink), QStringLiteral("SELECT * FROM ") + QLatin1String(table))->RecordCount(), 0)
            << table;
}

// The file opened with the plain SQLite library, as any other tool opens it: nothing of ours
// registered on the connection.
class PlainSqlite {
public:
    // READWRITE without CREATE makes a missing file fail to open instead of creating an empty
    // database; sqlite3_open_v2 can return a handle even on failure, and m_db takes it so it gets
    // closed.
    explicit PlainSqlite(const QString& path)
    {
        sqlite3* db = nullptr;
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        m_db.reset(db);
    }
    // Reflects only the result of opening; later statement errors come back through Single.
    bool IsOpen() const { return m_rc == SQLITE_OK; }

    // The first column of the first row, as text; the error message when the statement fails.
    QString Single(const char* sql) const
    {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(m_db.get(), sql, -1, &raw, nullptr);
        // The finalizer is attached before rc is checked, so the statement is released on every
        // return; when prepare leaves raw null, unique_ptr calls no finalizer.
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
        // Only one step runs, so later rows are never fetched; BEGIN, an UPDATE or ROLLBACK finish
        // in that step with SQLITE_DONE and yield an empty string.
        if (rc == SQLITE_OK)
            rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW)
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        if (rc == SQLITE_DONE)
            return {};
        // Failures from prepare or step both read sqlite3_errmsg on the connection; the "error: "
        // prefix keeps them from ever equalling an expected "ok" or "1".
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db.get()));
    }

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db{nullptr, sqlite3_close_v2};
    // Starts as SQLITE_ERROR, so IsOpen stays false unless sqlite3_open_v2 reports SQLITE_OK.
    int m_rc = SQLITE_ERROR;
};

TEST_F(ShippedDatabase, PlainSqliteChecksWritesAndComparesFixedWidthTexts)
{
    struct Case {
        Db db;
        const char* write;  // run inside a transaction that is rolled back
        const char* count;
        const char* expected;
    };
    // The first case writes 'Blank padded   ' and matches 'Blank padded' with ctype given as
    // 'FDIRECTION   '; the second inserts a 17-character key and finds it with two blanks added,
    // plus 'ISA' > 'IS'; count 1 means each comparison must hold.
    const Case cases[] = {
        {Db::Slink, "UPDATE Codes SET cdesc = 'Blank padded   ' WHERE code = 'FIMPORT'",
         "SELECT count(*) FROM Types INNER JOIN Codes ON Types.type_id = Codes.type_id "
         "WHERE Types.ctype = 'FDIRECTION   ' AND Codes.cdesc = 'Blank padded'",
         "1"},
        {Db::Tarn, "INSERT INTO ITABLE (itableid, istatus, tdesc) VALUES ('20270428123456789', 'ISA', 'Student file')",
         "SELECT count(*) FROM ITABLE WHERE itableid = '20270428123456789  ' AND istatus > 'IS'", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A new connection for each case, opened with nothing but the SQLite library itself.
        const PlainSqlite db(Path(c.db));
        ASSERT_TRUE(db.IsOpen());
        // integrity_check returns the single row "ok" on a sound file and otherwise a list of
        // problems.
        EXPECT_EQ(db.Single("PRAGMA integrity_check"), QStringLiteral("ok"));
        // BEGIN and ROLLBACK bracket the write so the shared folder stays as shipped for later
        // tests; both end in SQLITE_DONE, read as an empty string.
        EXPECT_EQ(db.Single("BEGIN"), QString());
        EXPECT_EQ(db.Single(c.write), QString());
        // The count comes back as column text, so it is compared with the string "1", not a
        // number.
        EXPECT_EQ(db.Single(c.count), QLatin1String(c.expected));
        EXPECT_EQ(db.Single("ROLLBACK"), QString());
    }
}

}  // namespace
