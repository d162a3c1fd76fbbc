// Flat files in the encodings a user's files come in: UTF-8 lines read as UTF-8, other lines a
// byte a character, byte-order marks of UTF-8 and UTF-16; checked against the staging rows and the
// run log rows an import leaves, and the bytes an export of them writes.
#include "engine/export/CFileWriter.h"
#include "engine/import/CImportHelper.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CITable.h"
#include "framework/values/Globals.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/engine/ReaderFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The units of a text, surrogates without their pairs included, in a file's UTF-16 with its
// byte-order mark.
QByteArray Utf16Units(const QString& text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return bytes;
}

// A text of UTF-8 bytes in the file's UTF-16, with its byte-order mark.
QByteArray Utf16(const QByteArray& utf8, bool bigEndian)
{
    return Utf16Units(QString::fromUtf8(utf8), bigEndian);
}

// People imported from a file of an id (unique) and a name of eight characters.
class FlatFileEncodingTest : public ReaderFixture {
protected:
    void SetUp() override
    {
        ReaderFixture::SetUp();
        ExecuteStaging(QStringLiteral("CREATE TABLE people (REFID C(38) NOT NULL PRIMARY KEY, PID C(4), LNAME C(8))"));
        ElementList({{.field = "PID", .length = "4", .usage = "REQYES"}, {.field = "LNAME", .length = "8"}});
        ExecuteLink(QStringLiteral("UPDATE dlelement SET isuniqueid = .T. WHERE de_field = 'PID'"));
        gstrAddAction = QStringLiteral("A");
        gstrUpdAction = QStringLiteral("U");
        gstrRecordSelectFilter.clear();
    }

    // Imports the file of these bytes under F1, of the given type, in a run of its own.
    void Import(const QByteArray& bytes, const QString& type)
    {
        ExecuteLink(QStringLiteral("DELETE FROM dlinkfile WHERE dl_fileid = 'F1'"));
        ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dllocation, dl_type, "
                                   "dl_delim, dl_start, dl_direct) VALUES ('F1', 'People', 'people', '%1', '%2', "
                                   "'%3', 0, '%4')")
                        .arg(WriteFile(bytes), CodeId(QStringLiteral("ATYPE"), type),
                             CodeId(QStringLiteral("FDELIMETER"), QStringLiteral(",")),
                             CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FIMPORT"))));
        const adodb::RecordsetPtr definition = QueryLink(QStringLiteral("SELECT * FROM dlinkfile"));
        const engine::StagingWait wait(engine::StagingTransaction::DefaultWait);
        auto run = std::make_shared<engine::CIBatchCreator>(wait);
        ASSERT_TRUE(run->StartImport(engine::CIBatch::ImportDirection));
        run->ITableHelper()->AddTable(QStringLiteral("F1"));
        engine::CImportHelper helper(wait);
        helper.SetIBatchCreator(run);
        helper.ProcessImportFile(*definition);
        run->ITableHelper()->AddResult(helper.ImportStatusResult());
        run->IBatchHelper()->AddResult(helper.ImportStatusResult());
        EXPECT_TRUE(run->EndImport());
        EXPECT_EQ(helper.ErrorMessage(), QString());
    }

    QStringList People()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT pid, lname FROM people ORDER BY pid")), {"pid", "lname"});
    }
    QStringList Lines()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT * FROM iline ORDER BY linenum")),
                    {"linenum", "linetext", "validtype", "result", "fail", "notes"});
    }
    // The notes of each file the run log holds, in the order of the runs.
    QStringList FileNotes()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT notes FROM ifile ORDER BY ifileid")), {"notes"});
    }

    // The bytes an export of the people, under the same elements and of the given type, writes.
    QByteArray Exported(const QString& type)
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("export.txt"));
        RecordedRunRecord run;
        engine::CFileWriter writer;
        writer.SetIFileHelper(&run);
        const adodb::RecordsetPtr elements = QueryLink(QStringLiteral("SELECT * FROM dlelement ORDER BY de_order"));
        EXPECT_TRUE(writer.SetExportTextFile(target, type, QStringLiteral(","), *elements, false));
        EXPECT_TRUE(writer.CreateExportFile());
        const adodb::RecordsetPtr rows = QueryStaging(QStringLiteral("SELECT pid, lname FROM people ORDER BY pid"));
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            EXPECT_TRUE(writer.ExportTableRecord(*rows));
        EXPECT_TRUE(writer.CloseExportFile()) << writer.ErrorMessage().toStdString();
        QFile written(target);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return written.readAll();
    }

    ui::ScriptedUi ui;  // an unattended import shows no message box
};

struct EncodedFile {
    const char* name;
    const char* type;
    QByteArray bytes;
    QStringList people;  // "pid|lname" in id order
    QStringList lines;   // the run log's line rows
};

void PrintTo(const EncodedFile& file, std::ostream* out)
{
    *out << file.name;
}

class FlatFileEncodingCases : public FlatFileEncodingTest, public ::testing::WithParamInterface<EncodedFile> {};

TEST_P(FlatFileEncodingCases, ImportLeavesExactRowsAndLog)
{
    const EncodedFile& c = GetParam();
    Import(c.bytes, QString::fromLatin1(c.type));
    EXPECT_EQ(People(), c.people);
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_TRUE(ui.boxes().empty());
}

const QByteArray kAccented = "1,S\xC3\xB8rensen\r\n2,Zo\xC3\xAB\r\n";
const QStringList kAccentedPeople = {QString::fromUtf8("1|S\xC3\xB8rensen"), QString::fromUtf8("2|Zo\xC3\xAB")};

INSTANTIATE_TEST_SUITE_P(
    Files, FlatFileEncodingCases,
    ::testing::Values(
        EncodedFile{"Utf8Delimited", "FDELIMETED", kAccented, kAccentedPeople, {}},
        // "Sørensen" fills its eight characters exactly, nine bytes; a line of thirteen characters
        // (fourteen bytes) is too long by its characters.
        EncodedFile{"Utf8FixedWidth",
                    "SDF",
                    "1   S\xC3\xB8rensen\r\n2   Zo\xC3\xAB     \r\n3   S\xC3\xB8rensen!\r\n",
                    kAccentedPeople,
                    {QString::fromUtf8("3|3   S\xC3\xB8rensen!|RF|IFA|2|"
                                       "The line length does not match the file specification."
                                       "\r\nRequired line length is 12 characters. Line length is 13 characters.")}},
        // The mark is no part of the first id: the same id again is a repeated id.
        EncodedFile{"Utf8ByteOrderMark",
                    "FDELIMETED",
                    "\xEF\xBB\xBF"
                    "1,S\xC3\xB8rensen\r\n1,Other\r\n",
                    {QString::fromUtf8("1|S\xC3\xB8rensen")},
                    {"2|1,Other|DI|ISP|1|The record with the same ID was already imported.\r\nThe filter criteria was: "
                     "PID='1'."}},
        EncodedFile{"Utf16LittleEndian", "FDELIMETED", Utf16(kAccented, false), kAccentedPeople, {}},
        EncodedFile{"Utf16BigEndian", "FDELIMETED", Utf16(kAccented, true), kAccentedPeople, {}},
        EncodedFile{
            "Utf16FixedWidth", "SDF", Utf16("1   S\xC3\xB8rensen\r\n2   Zo\xC3\xAB     ", false), kAccentedPeople, {}},
        // Written in Windows-1252: no line is UTF-8, each byte is a character.
        EncodedFile{"Windows1252", "FDELIMETED", "1,S\xF8rensen\r\n2,Zo\xEB\r\n", kAccentedPeople, {}},
        // Each line is read by its own bytes; a binary character's position counts characters.
        EncodedFile{"MixedLines",
                    "FDELIMETED",
                    "1,Sorensen\r\n2,S\xC3\xB8rensen\r\n3,M\xFCller\r\n4,Zo\xC3\xAB\x01\r\n5,\xC3\xB8\xF8\r\n",
                    {"1|Sorensen", QString::fromUtf8("2|S\xC3\xB8rensen"), QString::fromUtf8("3|M\xC3\xBCller"),
                     QString::fromUtf8("5|\xC3\x83\xC2\xB8\xC3\xB8")},
                    {QString::fromUtf8("4|4,Zo\xC3\xAB?|RF|IFA|2|The line holds a binary character (code 1) at "
                                       "position 6.")}}),
    [](const ::testing::TestParamInfo<EncodedFile>& info) { return std::string(info.param.name); });

TEST_F(FlatFileEncodingTest, ValueImportedFromUtf8IsExportedAsTheSameBytes)
{
    const QByteArray file = "1,S\xC3\xB8rensen\r\n2,Zo\xC3\xAB\r\n3,\xE2\x82\xAC"
                            "5\r\n4,\xF0\x9F\x98\x80x\r\n";
    Import(file, QStringLiteral("FDELIMETED"));
    ASSERT_EQ(People().size(), 4);
    EXPECT_EQ(Exported(QStringLiteral("FDELIMETED")), file);
}

TEST_F(FlatFileEncodingTest, LinesReadByteByByteAreCountedInTheFileNotes)
{
    // Lines 3 and 5 are no UTF-8 and come out a byte a character; ASCII lines read the same
    // either way and are not counted.
    Import("1,Sorensen\r\n2,S\xC3\xB8rensen\r\n3,M\xFCller\r\n4,Zo\xC3\xAB\r\n5,\xC3\xB8\xF8\r\n",
           QStringLiteral("FDELIMETED"));
    EXPECT_EQ(People().size(), 5);
    Import("1,Sorensen\r\n2,Zo\xC3\xAB\r\n", QStringLiteral("FDELIMETED"));
    Import("1,Sorensen\r\n2,M\xFCller\r\n", QStringLiteral("FDELIMETED"));
    EXPECT_EQ(FileNotes(),
              QStringList({QStringLiteral("2 lines were not well-formed UTF-8 and were read byte by byte, one byte a "
                                          "character; the first was line 3.\r\nData imported successfully."),
                           QStringLiteral("Data imported successfully."),
                           QStringLiteral("1 line was not well-formed UTF-8 and was read byte by byte, one byte a "
                                          "character: line 2.\r\nData imported successfully.")}));
}

TEST_F(FlatFileEncodingTest, Utf16LinesWithAnUnpairedSurrogateAreCountedInTheFileNotes)
{
    // Line 2 holds a high surrogate without its low one, line 4 a low one alone; the others are
    // well-formed, line 3 with a pair.
    const QString high(QChar(0xD83D));
    const QString low(QChar(0xDE00));
    const QString text = QStringLiteral("1,S\u00f8rensen\r\n2,Zo") + high + QStringLiteral("\r\n3,Zo\U0001F600\r\n4,") +
                         low + QStringLiteral("Ann\r\n");
    const QString replacement(QChar::ReplacementCharacter);
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        ExecuteStaging(QStringLiteral("DELETE FROM people"));
        Import(Utf16Units(text, bigEndian), QStringLiteral("FDELIMETED"));
        EXPECT_EQ(People(), QStringList({QStringLiteral("1|S\u00f8rensen"), QStringLiteral("2|Zo") + replacement,
                                         QStringLiteral("3|Zo\U0001F600"), QStringLiteral("4|") + replacement + "Ann"}));
    }
    ExecuteStaging(QStringLiteral("DELETE FROM people"));
    Import(Utf16Units(QStringLiteral("5,Eve\n6,") + low + high + QStringLiteral("Bo"), false), QStringLiteral("FDELIMETED"));
    Import(Utf16(kAccented, true), QStringLiteral("FDELIMETED"));
    const QString plural = QStringLiteral("2 lines were not well-formed UTF-16 and were read with U+FFFD in place of what "
                                          "could not be decoded; the first was line 2.\r\nData imported successfully.");
    EXPECT_EQ(FileNotes(),
              QStringList({plural, plural,
                           QStringLiteral("1 line was not well-formed UTF-16 and was read with U+FFFD in place of what "
                                          "could not be decoded: line 2.\r\nData imported successfully."),
                           QStringLiteral("Data imported successfully.")}));
}

const QString kEmoji = QStringLiteral("\U0001F600");

// "Ørsted" and then emoji up to the given number of characters.
QString Orsted(int characters)
{
    return QStringLiteral("\u00d8rsted") + kEmoji.repeated(characters - 6);
}

// The same people with names of fifteen characters, where an emoji (two UTF-16 units) is one
// character as the staging database counts it.
class WideCharacterTest : public FlatFileEncodingTest {
protected:
    void SetUp() override
    {
        FlatFileEncodingTest::SetUp();
        ExecuteStaging(QStringLiteral("DROP TABLE people"));
        ExecuteStaging(QStringLiteral("CREATE TABLE people (REFID C(38) NOT NULL PRIMARY KEY, PID C(4), LNAME C(15))"));
        ExecuteLink(QStringLiteral("UPDATE dlelement SET de_length = 15 WHERE de_field = 'LNAME'"));
    }

    QStringList StoredLengths()
    {
        return Rows(*QueryStaging(QStringLiteral("SELECT length(lname) AS n FROM people ORDER BY pid")), {"n"});
    }
};

TEST_F(WideCharacterTest, ANameFillsItsColumnToTheLastPlaceDelimited)
{
    Import((QStringLiteral("1,") + Orsted(15) + QStringLiteral("\r\n2,") + Orsted(13) + QStringLiteral("\r\n3,") +
            Orsted(16) + QStringLiteral("\r\n"))
               .toUtf8(),
           QStringLiteral("FDELIMETED"));
    EXPECT_EQ(People(), QStringList({QStringLiteral("1|") + Orsted(15), QStringLiteral("2|") + Orsted(13)}));
    EXPECT_EQ(StoredLengths(), QStringList({"15", "13"}));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("3|3,") + Orsted(16) + QStringLiteral("|RF|ISP|1|LNAME [") +
                                    Orsted(16) + QStringLiteral("] field value is not valid.")}));
}

TEST_F(WideCharacterTest, ANameFillsItsColumnToTheLastPlaceFixedWidthAndIsExportedAsRead)
{
    const QByteArray file =
        (QStringLiteral("1   ") + Orsted(15) + QStringLiteral("\r\n2   ") + Orsted(13) + QStringLiteral("  \r\n"))
            .toUtf8();
    Import(file + (QStringLiteral("3   ") + Orsted(16) + QStringLiteral("\r\n")).toUtf8(), QStringLiteral("SDF"));
    EXPECT_EQ(People(), QStringList({QStringLiteral("1|") + Orsted(15), QStringLiteral("2|") + Orsted(13)}));
    EXPECT_EQ(StoredLengths(), QStringList({"15", "13"}));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("3|3   ") + Orsted(16) +
                                    QStringLiteral("|RF|IFA|2|The line length does not match the file specification."
                                                   "\r\nRequired line length is 19 characters. Line length is 20 "
                                                   "characters.")}));
    // Each name padded to its fifteen characters, as the file had it.
    EXPECT_EQ(Exported(QStringLiteral("SDF")), file);
}

TEST_F(WideCharacterTest, ADefaultValueFitsItsColumnByCharacters)
{
    const auto importWithDefault = [&](const QString& value) {
        ExecuteLink(QStringLiteral("UPDATE dlelement SET de_vtype = '%1', de_value = '%2' WHERE de_field = 'LNAME'")
                        .arg(CodeId(QStringLiteral("ELVALTYPE"), QStringLiteral("IFEMPTY")), value));
        ExecuteStaging(QStringLiteral("DELETE FROM people"));
        Import("1,\r\n2,Ann\r\n", QStringLiteral("FDELIMETED"));
    };
    importWithDefault(Orsted(15));
    EXPECT_EQ(People(), QStringList({QStringLiteral("1|") + Orsted(15), QStringLiteral("2|Ann")}));
    EXPECT_EQ(Lines(), QStringList());

    importWithDefault(Orsted(16));
    EXPECT_EQ(People(), QStringList({QStringLiteral("2|Ann")}));
    EXPECT_EQ(Lines(), QStringList({QStringLiteral("1|1,|RF|ISP|1|LNAME [") + Orsted(16) +
                                    QStringLiteral("] field value is longer than the 15 characters of its element.")}));
}

}  // namespace
}  // namespace enginetest
