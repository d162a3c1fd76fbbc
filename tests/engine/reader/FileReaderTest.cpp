// The flat-file reader: line forms, the field chain, its messages, logging and the file itself.
#include "engine/reader/CFileReader.h"
#include "engine/reader/FieldEnds.h"
#include "engine/reader/FileLines.h"
#include "engine/reader/LineScan.h"
#include "engine/run/EngineGlobals.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CIFile.h"
#include "engine/runlog/CITable.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/component/ComError.h"
#include "tests/engine/ReaderFixture.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace enginetest {
namespace {

using engine::CFileReader;
using framework::ImportStatus;

const QString kCrLf = QStringLiteral("\r\n");

const std::vector<ElementRow> kFixed = {
    {.field = "A", .length = "2"}, {.field = "B", .length = "3", .usage = "SKIPIT"}, {.field = "C", .length = "4"}};
const std::vector<ElementRow> kThree = {
    {.field = "A", .length = "10"}, {.field = "B", .length = "10"}, {.field = "C", .length = "10"}};

class FileReaderTest : public ReaderFixture {
protected:
    // Reads a file of the given bytes under the elements; the reader's answer.
    bool Read(const std::vector<ElementRow>& elements, const QByteArray& bytes, const QString& type = "SDF",
              const QString& delimiter = ",", int firstLine = 1)
    {
        const adodb::RecordsetPtr list = ElementList(elements);
        reader.SetIFileHelper(&run);
        EXPECT_TRUE(reader.SetImportTextFile(WriteFile(bytes), type, delimiter, *list, firstLine))
            << reader.ErrorMessage().toStdString();
        EXPECT_TRUE(reader.ImportTextFileExists());
        return reader.ReadImportTextFile();
    }
    QStringList Accepted() { return DataRows(*reader.TextFileDataRS()); }
    // Each logged line as "number: message / message".
    QStringList Logged() const
    {
        QStringList logged;
        for (const LoggedLine& line : run.lines)
            logged << QString::number(line.number) + QStringLiteral(": ") + line.messages.join(" / ");
        return logged;
    }

    // Reads a file of three elements with a reader and run record of its own, as tables of
    // cases do: the accepted rows and the line total, or nothing when reading failed.
    std::optional<std::pair<QStringList, std::int32_t>> ReadAnew(const QByteArray& bytes, const QString& type,
                                                                 const QString& delimiter)
    {
        ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
        RecordedRunRecord record;
        CFileReader one;
        one.SetIFileHelper(&record);
        const adodb::RecordsetPtr list = ElementList(kThree);
        EXPECT_TRUE(one.SetImportTextFile(WriteFile(bytes, QString::number(++m_files)), type, delimiter, *list, 1));
        if (!one.ReadImportTextFile())
            return std::nullopt;
        return std::make_pair(DataRows(*one.TextFileDataRS()), record.total);
    }

    RecordedRunRecord run;
    CFileReader reader;

private:
    int m_files = 0;
};



TEST_F(FileReaderTest, FixedWidthLinesAreCutByLengthAndWrongLengthsRefused)
{
    ASSERT_TRUE(Read(kFixed, "abXYZcdef\r\nab\r\n12345678\r\n1234567890\r\n a   x y \r\n"));
    EXPECT_EQ(run.validationType, "RF");
    EXPECT_EQ(run.fieldCount, 3);
    EXPECT_EQ(run.total, 5);
    EXPECT_EQ(Accepted(), QStringList({"ab|<null>|cdef|1", "a|<null>|x y|5"}));
    const QString head = QStringLiteral("The line length does not match the file specification.") + kCrLf;
    ASSERT_EQ(run.lines.size(), 3u);
    const struct {
        int number;
        QString text;
        QString message;
    } expected[] = {
        {2, "ab", head + "Required line length is 9 characters. Line length is 2 characters."},
        {3, "12345678", head + "Required line length is 9 characters. Line length is 8 characters."},
        {4, "1234567890", head + "Required line length is 9 characters. Line length is 10 characters."},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run.lines[i].number, expected[i].number);
        EXPECT_EQ(run.lines[i].text, expected[i].text);
        EXPECT_EQ(run.lines[i].messages, QStringList{expected[i].message});
        EXPECT_EQ(run.lines[i].results,
                  (std::vector<std::pair<ImportStatus, std::int16_t>>{{ImportStatus::Failed, 0}}));
    }
}

// A definition may give a field a negative length: the field then reaches to the line's end,
// holds nothing its length allows, and fails its line like any value too long for its column.
TEST_F(FileReaderTest, AFieldOfNegativeLengthFailsItsLine)
{
    const std::vector<ElementRow> elements = {
        {.field = "A", .length = "3"}, {.field = "B", .length = "-1"}, {.field = "C", .length = "2"}};
    ASSERT_TRUE(Read(elements, "abcd\n"));
    EXPECT_TRUE(Accepted().isEmpty());
    EXPECT_EQ(Logged(), QStringList{"1: B [d] field value is not valid."});
}

TEST_F(FileReaderTest, DelimitedLinesAreSplitWithoutQuotingAndCountedAgainstTheElements)
{
    // Line 9 holds more delimiters than a line of 3 fields has places for, many among the same bytes.
    const QByteArray manyDelimiters = QByteArray(40, ',');
    ASSERT_TRUE(Read(kThree, "a,b,c\n x , ,z\n\"a,b\",c\na,b\na,b,c,d\n\n   \na,,c\n" + manyDelimiters + "\nd,e,f",
                     "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"a|b|c|1", "x||z|2", "\"a|b\"|c|3", "a||c|8", "d|e|f|10"}));
    EXPECT_EQ(run.total, 10);
    const QString head =
        QStringLiteral("Number of fields in the line does not match the import file specifications.") + kCrLf;
    EXPECT_EQ(Logged(),
              QStringList({"4: " + head + "Required number of fields is 3. Number of fields in the line is 2.",
                           "5: " + head + "Required number of fields is 3. Number of fields in the line is 4.",
                           "6: The line was empty.",
                           "7: " + head + "Required number of fields is 3. Number of fields in the line is 1.",
                           "9: " + head + "Required number of fields is 3. Number of fields in the line is 41."}));
}

TEST_F(FileReaderTest, TheTypeWordChoosesTheDelimiter)
{
    const struct {
        const char* type;
        const char* delimiter;
        QByteArray line;
    } cases[] = {
        {"FDELIMETED", "\t", "a\tb\tc"},
        {"FDELIMETED", "<TAB>", "a\tb\tc"},
        {"FDELIMETED", "", "a,b,c"},
        {"FDELIMETED", "||", "a||b||c"},
        {"OTHER", ",", "a|b|c"},
    };
    for (const auto& c : cases) {
        const auto read = ReadAnew(c.line, c.type, c.delimiter);
        ASSERT_TRUE(read) << c.type << " " << c.delimiter;
        EXPECT_EQ(read->first, QStringList{"a|b|c|1"}) << c.type << " " << c.delimiter;
    }
}

// Delimiters are found wherever they stand in a long line: at every place of a group of bytes
// looked at together, side by side, and after the last whole group.
TEST_F(FileReaderTest, DelimitersAreFoundAtEveryPlaceOfALongLine)
{
    std::vector<ElementRow> elements;
    for (int i = 0; i < 12; ++i)
        elements.push_back({.field = QStringLiteral("F%1").arg(i), .length = "20"});
    // Fields of every length from 0 to 11 in both orders, then a line of empty fields only.
    QStringList rising;
    QStringList falling;
    for (int i = 0; i < 12; ++i) {
        rising << QString(i, QLatin1Char('a' + i));
        falling << QString(11 - i, QLatin1Char('a' + i));
    }
    const QStringList empty(12, QString());
    // A blank delimiter too: the line's last bytes are looked at after blanks of no line.
    for (const char* delimiter : {",", "\xa7", " "}) {
        const QString separator = QString::fromLatin1(delimiter);
        const QByteArray file =
            (rising.join(separator) + '\n' + falling.join(separator) + '\n' + empty.join(separator) + '\n').toLatin1();
        ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
        const adodb::RecordsetPtr list = ElementList(elements);
        RecordedRunRecord record;
        CFileReader one;
        one.SetIFileHelper(&record);
        ASSERT_TRUE(one.SetImportTextFile(WriteFile(file, QString::fromLatin1(delimiter).toUtf8().toHex()), "FDELIMETED",
                                          separator, *list, 1));
        ASSERT_TRUE(one.ReadImportTextFile());
        EXPECT_EQ(DataRows(*one.TextFileDataRS()),
                  QStringList({rising.join('|') + "|1", falling.join('|') + "|2", empty.join('|') + "|3"}))
            << delimiter;
        EXPECT_TRUE(record.lines.empty()) << delimiter;
    }
    // A delimiter beyond Latin-1 is no byte of a line read a byte a character: the line is one field.
    const auto read = ReadAnew("a,b,c", "FDELIMETED", QStringLiteral("\u20ac"));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->first.isEmpty());
    // In a UTF-8 line any delimiter is a character, whatever its bytes and wherever it stands.
    for (const QString& delimiter : {QStringLiteral("\u00a7"), QStringLiteral("\u20ac"), QStringLiteral(",")}) {
        const QStringList fields = {QStringLiteral("S\u00f8rensen"), QStringLiteral("\U0001F600"),
                                    QStringLiteral("abc\u00e9")};
        const auto utf8 = ReadAnew((fields.join(delimiter) + '\n').toUtf8(), "FDELIMETED", delimiter);
        ASSERT_TRUE(utf8);
        EXPECT_EQ(utf8->first, QStringList{fields.join('|') + "|1"}) << delimiter.toStdString();
    }
}

// A character beyond U+FFFF takes one place of its field, the last one too, whether the line is
// fixed width or delimited; its field's row in TextFileDataRS holds it.
TEST_F(FileReaderTest, AnEmojiAtTheLastPlaceOfAFieldFitsIt)
{
    const QString e = QStringLiteral("\U0001F600");
    const std::vector<ElementRow> elements = {{.field = "A", .length = "3"}, {.field = "B", .length = "4"}};
    ASSERT_TRUE(Read(elements, ("ab" + e + "x" + e + e + e + "\n" + e + e + e + "xyz" + e + "\n").toUtf8()));
    EXPECT_EQ(Accepted(), QStringList({"ab" + e + "|x" + e + e + e + "|1", e + e + e + "|xyz" + e + "|2"}));
    EXPECT_TRUE(run.lines.empty());

    ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
    CFileReader delimited;
    RecordedRunRecord record;
    delimited.SetIFileHelper(&record);
    const adodb::RecordsetPtr list = ElementList(elements);
    ASSERT_TRUE(delimited.SetImportTextFile(
        WriteFile(("ab" + e + ",x" + e + e + e + "\nab" + e + e + ",x\n").toUtf8(), "delimited.txt"), "FDELIMETED",
        ",", *list, 1));
    ASSERT_TRUE(delimited.ReadImportTextFile());
    EXPECT_EQ(DataRows(*delimited.TextFileDataRS()), QStringList({"ab" + e + "|x" + e + e + e + "|1"}));
    ASSERT_EQ(record.lines.size(), 1u);
    EXPECT_EQ(record.lines[0].number, 2);
    EXPECT_EQ(record.lines[0].messages, QStringList({"A [ab" + e + e + "] field value is not valid."}));
}

// A column whose size counts UTF-16 units holds fewer characters beyond U+FFFF than one counting
// characters: the reader asks each column by its own count, as a write into it would.
TEST_F(FileReaderTest, EachColumnIsAskedOfALengthAsItCountsIt)
{
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E, two units
    CFileReader reader;
    RecordedRunRecord record;
    reader.SetIFileHelper(&record);
    const adodb::RecordsetPtr list = ElementList({{.field = "A", .length = "5"}, {.field = "B", .length = "5"}});
    const QString file = clef + "a," + clef + "a\n" + clef + clef + "," + clef + clef + "\n";
    ASSERT_TRUE(reader.SetImportTextFile(WriteFile(file.toUtf8(), "units.txt"), "FDELIMETED", ",", *list, 1));
    adodb::ColumnLimits units;
    units.characters = 3;
    units.countsUnits = true;
    adodb::ColumnLimits characters;
    characters.characters = 3;
    reader.SetColumnLimits({units, characters});
    ASSERT_TRUE(reader.ReadImportTextFile());
    EXPECT_EQ(DataRows(*reader.TextFileDataRS()), QStringList{clef + "a|" + clef + "a|1"});
    ASSERT_EQ(record.lines.size(), 1u);
    EXPECT_EQ(record.lines[0].messages,
              QStringList{"A [" + clef + clef + "] field value is longer than the 3 characters of its column."});
}

// A scan counts a line's delimiters sixteen bytes at a time, the last sixteen of a longer line
// overlapping those before and a shorter line padded with blanks; each field then ends at the next
// delimiter sought from its start, the last at the line's end, though the bytes that may be read
// past the end hold delimiters too.
TEST(FieldEndsTest, TheScanCountsTheDelimitersAndEachFieldEndsAtTheNext)
{
    struct Case {
        std::string line;
        char delimiter;
        std::vector<std::string> fields;
    };
    const std::string sixteen(16, 'x');
    std::vector<std::string> emptiesThenX(20, "");
    emptiesThenX.push_back("x");
    const std::vector<Case> cases = {
        {"one,,three", ',', {"one", "", "three"}},
        {",a,", ',', {"", "a", ""}},
        {"alone", ',', {"alone"}},
        {"", ',', {""}},
        {"a b", ' ', {"a", "b"}},
        {sixteen + "y," + sixteen + sixteen + ",z", ',', {sixteen + "y", sixteen + sixteen, "z"}},
        {"0123456789abcde,f,0123456789abcdef", ',', {"0123456789abcde", "f", "0123456789abcdef"}},
        {std::string(20, ',') + "x", ',', emptiesThenX},
        {"a|b|" + sixteen + "|" + sixteen + "c", '|', {"a", "b", sixteen, sixteen + "c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.line);
        // The line, then the bytes that may be read past its end: another byte, then delimiters.
        const std::string stored =
            test.line + "#" + std::string(engine::FileLines::ReadablePastLine - 1, test.delimiter);
        const std::string_view line(stored.data(), test.line.size());
        const engine::LineBytes kinds = engine::LineScan::Scan(line, static_cast<unsigned char>(test.delimiter));
        ASSERT_EQ(kinds.sought + 1, test.fields.size());
        engine::FieldEnds ends(line, static_cast<unsigned char>(test.delimiter), test.fields.size());
        for (const std::string& field : test.fields)
            EXPECT_EQ(ends.Next(), field);
#if defined(TARNWELL_CHECK_CONTRACTS)
        if (&test == &cases.front())
            EXPECT_DEATH(ends.Next(), "contract broken") << "a field past the last";
#endif
    }
    const std::string many = "a,b," + std::string(100, ',') + "c";
    EXPECT_EQ(engine::LineScan::Scan(many, ',').sought, 102u) << "more delimiters than a line's sixteen bytes";
    EXPECT_EQ(engine::LineScan::Scan("a,b", std::nullopt).sought, 0u) << "no byte sought";
}

TEST_F(FileReaderTest, LinesBeforeTheFirstLineToReadAreNotChecked)
{
    ASSERT_TRUE(Read(kThree, "header\na,b,c\n", "FDELIMETED", ",", 2));
    EXPECT_EQ(Accepted(), QStringList{"a|b|c|2"});
    EXPECT_EQ(run.total, 1);
    EXPECT_TRUE(run.lines.empty());

    CFileReader headerOnly;
    RecordedRunRecord record;
    headerOnly.SetIFileHelper(&record);
    const adodb::RecordsetPtr list = QueryLink("SELECT * FROM dlelement WHERE de_fileid = 'F1' ORDER BY de_order");
    ASSERT_TRUE(headerOnly.SetImportTextFile(WriteFile("header\r\n", "header.txt"), "FDELIMETED", ",", *list, 2));
    ASSERT_TRUE(headerOnly.ReadImportTextFile());
    EXPECT_EQ(headerOnly.TextFileDataRS()->RecordCount(), 0);
    EXPECT_EQ(record.total, 0);
}

TEST_F(FileReaderTest, LineEndsAndTheLastLineAreReadAlike)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"CR LF", "a,b,c\r\nd,e,f\r\n"},
        {"LF", "a,b,c\nd,e,f\n"},
        {"no final line break", "a,b,c\r\nd,e,f"},
        {"mixed", "a,b,c\nd,e,f\r\n"},
    };
    for (const auto& c : cases) {
        const auto read = ReadAnew(c.bytes, "FDELIMETED", ",");
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->first, QStringList({"a|b|c|1", "d|e|f|2"})) << c.name;
        EXPECT_EQ(read->second, 2) << c.name;
    }
}

TEST_F(FileReaderTest, BinaryBytesFailTheirLineOnly)
{
    QByteArray bytes("a,b,c\r\nx,\0y,z\r\nd,\x1b" "e,f\r\ng,h,i\r\n", 28);
    ASSERT_TRUE(Read(kThree, bytes, "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"a|b|c|1", "g|h|i|4"}));
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].text, "x,?y,z");
    EXPECT_EQ(run.lines[0].messages, QStringList{"The line holds a binary character (code 0) at position 3."});
    EXPECT_EQ(run.lines[1].messages, QStringList{"The line holds a binary character (code 27) at position 3."});
    EXPECT_EQ(run.total, 4);
}

TEST_F(FileReaderTest, EveryByteIsTestedWhereverItStands)
{
    // Lines of 24 bytes: the reader tests them eight at a time, so every place in a word matters.
    const std::vector<ElementRow> one = {{.field = "A", .length = "40"}};
    QByteArray bytes;
    QStringList expected;
    int lines = 0;
    for (const char binary : {'\x00', '\x01', '\x08', '\x0b', '\x1f', '\x7f'}) {
        for (const int at : {0, 5, 7, 8, 13, 23}) {
            QByteArray line(24, 'x');
            line[at] = binary;
            bytes += line + "\n";
            expected << QStringLiteral("%1: The line holds a binary character (code %2) at position %3.")
                            .arg(++lines)
                            .arg(int(static_cast<unsigned char>(binary)))
                            .arg(at + 1);
        }
    }
    int accepted = 0;
    for (const char plain : {'\t', ' ', '\x7e', '\x80', '\x9f', '\xa0', '\xff'}) {
        for (const int at : {0, 7, 8, 23}) {
            QByteArray line(24, 'x');
            line[at] = plain;
            bytes += line + "\n";
            ++lines;
            ++accepted;
        }
    }
    ASSERT_TRUE(Read(one, bytes, "FDELIMETED"));
    EXPECT_EQ(Logged(), expected);
    EXPECT_EQ(reader.AcceptedLines().Count(), std::size_t(accepted));
    EXPECT_EQ(run.total, lines);
}

TEST_F(FileReaderTest, VeryLongLinesAreReadWhole)
{
    const QByteArray longField(200000, 'x');
    ASSERT_TRUE(Read(kThree, "a,b,c\n" + longField + ",b,c\n" + longField + "\nd,e,f\n", "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"a|b|c|1", "d|e|f|4"}));
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].messages,
              QStringList{"A [" + QString(longField) + "] field value is not valid."});
    EXPECT_EQ(run.lines[1].text.size(), 200000);
}

// A value longer than a kept value may be, of an element that sets no limit to it, fails its line
// as one that cannot be added, naming its field, its value and the limit, after the values before
// it were written; the lines around it are kept whole, and a line whose field fails after such a
// value fails for that field.
TEST_F(FileReaderTest, AValueTooLongToKeepFailsItsLineAlone)
{
    const std::vector<ElementRow> elements = {{.field = "A", .length = "10"},
                                              {.field = "B", .length = "-1", .dataType = "MEMO"},
                                              {.field = "C", .length = "3"}};
    const QByteArray tooLong(qsizetype(engine::CheckedLines::kMaxValueLength) + 1, 'x');
    const QByteArray lines = "a,b,c\nkept," + tooLong + ",c\nd,e,f\nfail," + tooLong + ",long\ng,h,i\n";
    ASSERT_TRUE(Read(elements, lines, "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"a|b|c|1", "d|e|f|3", "g|h|i|5"}));
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0].number, 2);
    const QString told = run.lines[0].messages.join(" / ");
    EXPECT_TRUE(told.startsWith("Adding of the imported records from the file ")) << told.toStdString();
    EXPECT_TRUE(told.endsWith(" failed.\r\nB field value of 65535 characters is longer than the 65534 characters a "
                              "field value can hold. It begins ["
                              + QString(32, QLatin1Char('x')) + "]."))
        << told.right(200).toStdString();
    EXPECT_EQ(run.lines[1].number, 4);
    EXPECT_EQ(run.lines[1].messages, QStringList{"C [long] field value is not valid."});
}

// The limit counts characters, as every length of a value does: a value of characters beyond
// U+FFFF (two UTF-16 units each) is kept up to the limit in characters, and a refusal names the
// field whose value is too long, not one before it that holds exactly the limit.
TEST_F(FileReaderTest, AValueTooLongToKeepIsCountedInCharacters)
{
    const std::vector<ElementRow> elements = {{.field = "A", .length = "-1", .dataType = "MEMO"},
                                              {.field = "B", .length = "-1", .dataType = "MEMO"},
                                              {.field = "C", .length = "3"}};
    const qsizetype most = qsizetype(engine::CheckedLines::kMaxValueLength);
    const QByteArray smile = QStringLiteral("\U0001F600").toUtf8();
    const QByteArray ascii(most + 1, 'x');
    const QByteArray lines = smile.repeated(most) + "," + ascii + ",c\n"      // A at the limit, B past it
                             + "a," + smile.repeated(most + 1) + ",c\n"      // B past it in characters
                             + smile.repeated(40000) + ",b,c\n"              // 80,000 units, 40,000 characters
                             + smile.repeated(most) + ",b,c\n"               // exactly the limit
                             + ascii.left(most) + "," + ascii.left(most) + ",c\n";
    ASSERT_TRUE(Read(elements, lines, "FDELIMETED"));
    QStringList kept;
    for (const QString& row : Accepted())
        kept << row.section(QLatin1Char('|'), -1);
    EXPECT_EQ(kept, QStringList({"3", "4", "5"}));
    ASSERT_EQ(run.lines.size(), 2u);
    const QString lead = "Adding of the imported records from the file ";
    const struct {
        int number;
        QString reason;
    } refused[] = {
        {1, "B field value of 65535 characters is longer than the 65534 characters a field value can hold. It begins ["
                + QString(32, QLatin1Char('x')) + "]."},
        {2, "B field value of 65535 characters is longer than the 65534 characters a field value can hold. It begins ["
                + QString::fromUtf8(smile.repeated(32)) + "]."},
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(run.lines[i].number, refused[i].number);
        ASSERT_EQ(run.lines[i].messages.size(), 1);
        const QStringList parts = run.lines[i].messages[0].split(kCrLf);
        ASSERT_EQ(parts.size(), 2) << run.lines[i].messages[0].left(300).toStdString();
        EXPECT_TRUE(parts[0].startsWith(lead) && parts[0].endsWith(" failed.")) << parts[0].toStdString();
        EXPECT_EQ(parts[1], refused[i].reason);
    }
}

TEST_F(FileReaderTest, FieldChainMessagesAndOrder)
{
    run.importNames.insert("REQ", "Required Field");
    const std::vector<ElementRow> elements = {
        {.field = "REQ", .length = "5", .usage = "REQYES", .valueType = "IFEMPTY", .value = "dflt"},
        {.field = "OPT", .length = "5", .valueType = "IFEMPTY", .value = "dflt"},
        {.field = "CONSTBLANK", .length = "5", .valueType = "CONSTVAL", .value = "  "},
        {.field = "CONST", .length = "5", .valueType = "CONSTVAL", .value = "K"},
        {.field = "NAME", .length = "5", .format = "UCASE"},
        {.field = "BORN", .length = "8", .dataType = "SMALLDATETIME", .format = "MMDDYYYY"},
    };
    ASSERT_TRUE(Read(elements,
                     "a,,own,x,ab'cd,01022003\n"    // every step passes
                     ",b,c,x,abcdef,02302003\n"      // required blank, too long, no 30th of February
                     "a,b,c,x,abc,  \n",             // an empty optional date
                     "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"a|dflt|own|K|ABCD|01/02/03|1", "a|b|c|K|ABC||3"}));
    ASSERT_EQ(run.lines.size(), 1u) << "a line with failing fields is logged once";
    EXPECT_EQ(run.lines[0].number, 2);
    EXPECT_EQ(run.lines[0].text, ",b,c,x,abcdef,02302003");
    EXPECT_EQ(run.lines[0].messages, QStringList({"Required Field field is required and cannot be blank.",
                                                  "NAME [abcdef] field value is not valid.",
                                                  "BORN [02302003] field value is not valid."}));
    EXPECT_EQ(run.lines[0].results, (std::vector<std::pair<ImportStatus, std::int16_t>>(
                                        3, {ImportStatus::FailingFields, 1})));
}

TEST_F(FileReaderTest, EachFormatWord)
{
    const struct {
        const char* format;
        const char* dataType;
        const char* read;
        const char* stored;  // nullptr: refused as not in the required format
    } cases[] = {
        {"NCASE", "CHAR", "mIxEd", "mIxEd"},
        {"LCASE", "CHAR", "mIxEd", "mixed"},
        {"UCASE", "CHAR", "mIxEd", "MIXED"},
        {"PCASE", "CHAR", "mary o'neil", "Mary Oneil"},
        {"EXTPHONE", "CHAR", "(555) 123-4567", "5551234567"},
        {"EXTPHONE", "CHAR", "call me", nullptr},
        {"EXTSSN", "CHAR", "123-45-6789", "123-45-6789"},
        {"EXTSSN", "CHAR", "12345", nullptr},
        {"MMDDYY", "SMALLDATETIME", "010203", "01/02/03"},
        {"MMDDYYYY", "SMALLDATETIME", "01021999", "01/02/99"},
        {"MM/DD/YYYY", "SMALLDATETIME", "1/2/2003", "1/2/2003"},
        {"NCASE", "DECIMAL", " 12.50 ", "12.50"},
        {"NCASE", "BIT", "Y", "Y"},
    };
    std::vector<ElementRow> elements;
    QStringList fields;
    QStringList expected;
    QStringList messages;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("F%1").arg(elements.size());
        elements.push_back({.field = name, .length = "14", .dataType = c.dataType, .format = c.format});
        fields << c.read;
        expected << (c.stored ? c.stored : "");
        if (!c.stored)
            messages << name + " [" + c.read + "] field is not in required format.";
    }
    ASSERT_TRUE(Read(elements, (fields.join('|') + "\n" + fields.join('|').replace("call me", "555").replace("12345", "123456789")).toLatin1(),
                     "FDELIMETED", "|"));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0].messages, messages);
    expected[5] = "555";
    expected[7] = "123-45-6789";
    EXPECT_EQ(Accepted(), QStringList{expected.join('|') + "|2"});
}

TEST_F(FileReaderTest, AValueThatFitsItsColumnStillFitsInUpperOrLowerCase)
{
    // Each character changes case to one character: "STRASSE" or "FINN" would be too long.
    const std::vector<ElementRow> elements = {
        {.field = "NAME", .length = "6", .format = "UCASE"},
        {.field = "CODE", .length = "3", .format = "LCASE"},
    };
    ASSERT_TRUE(Read(elements, "stra\xC3\x9F" "e,\xC3\x89LA\n\xEF\xAC\x81nn,A\n\xC5\x89,B\n", "FDELIMETED"));
    EXPECT_TRUE(run.lines.empty()) << Logged().join('\n').toStdString();
    EXPECT_EQ(Accepted(), QStringList({QStringLiteral("STRA\u00dfE|\u00e9la|1"), QStringLiteral("\ufb01NN|a|2"),
                                       QStringLiteral("\u0149|b|3")}));
}

TEST_F(FileReaderTest, DatesAreHandedOnWholeWhateverTheirElementsLength)
{
    // A date of digits comes out with its slashes, and with four year digits outside the window;
    // a date in the slash form comes as it is read.
    const std::vector<ElementRow> elements = {
        {.field = "SHORT", .length = "6", .dataType = "SMALLDATETIME", .format = "MMDDYY"},
        {.field = "LONG", .length = "8", .dataType = "SMALLDATETIME", .format = "MMDDYYYY"},
        {.field = "SLASH", .length = "8", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
    };
    ASSERT_TRUE(Read(elements, "010203|01021925|01/02/2003\n123199|12312099|1/2/2003\n", "FDELIMETED", "|"));
    EXPECT_TRUE(run.lines.empty()) << Logged().join('\n').toStdString();
    EXPECT_EQ(Accepted(), (QStringList{"01/02/03|01/02/1925|01/02/2003|1", "12/31/99|12/31/2099|1/2/2003|2"}));
}

// A field whose staging column takes no length (a date, a number, a logical, a long text) is
// often left at 0, and a new file's elements take that 0: such an element reads its values as any
// other length would. A text of length 0 takes none, as its check says.
TEST_F(FileReaderTest, AnElementOfNoLengthThatIsNoTextReadsItsValues)
{
    for (const char* type : {"SMALLDATETIME", "DECIMAL", "MONEY", "INT", "BIT", "MEMO"}) {
        SCOPED_TRACE(type);
        ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
        RecordedRunRecord record;
        CFileReader one;
        one.SetIFileHelper(&record);
        const std::vector<ElementRow> elements = {
            {.field = "ID", .length = "5"},
            {.field = "V", .length = "0", .dataType = type, .format = "MMDDYYYY"}};
        const adodb::RecordsetPtr list = ElementList(elements);
        ASSERT_TRUE(one.SetImportTextFile(WriteFile("S1,07212010\nS\xc3\xab,12\n", QString::fromLatin1(type)),
                                          "FDELIMETED", ",", *list, 1));
        ASSERT_TRUE(one.ReadImportTextFile()) << one.ErrorMessage().toStdString();
        const bool date = QLatin1String(type) == QLatin1String("SMALLDATETIME");
        // An ASCII line and one of another character, which the reader reads apart.
        EXPECT_EQ(DataRows(*one.TextFileDataRS()),
                  date ? QStringList{"S1|07/21/10|1"} : (QStringList{"S1|07212010|1", QStringLiteral("S\u00eb|12|2")}));
        EXPECT_EQ(record.lines.size(), date ? 1u : 0u);
    }
    ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
    ASSERT_TRUE(Read({{.field = "ID", .length = "5"}, {.field = "V", .length = "0"}}, "S1,AB\n", "FDELIMETED"));
    EXPECT_TRUE(Accepted().isEmpty());
    EXPECT_EQ(Logged(), QStringList{"1: V [AB] field value is not valid."});
}

// With no column limits told (its staging table unread), an ASCII line's fields are held to their
// elements' lengths all the same, as a line beyond ASCII, read on its characters, holds them.
TEST_F(FileReaderTest, AFieldLongerThanItsElementIsRefusedWithoutItsColumnsLimitsToo)
{
    const std::vector<ElementRow> elements = {
        {.field = "NAME", .length = "4"},
        {.field = "FLAG", .length = "1", .dataType = "BIT"},
        {.field = "AMOUNT", .length = "3", .dataType = "DECIMAL"},
        {.field = "CODE", .length = "2", .format = "UCASE"},
    };
    ASSERT_TRUE(Read(elements, "ab,11,1,x\nab,1,1234,x\nab,1,123,xyz\nab,0,123,xy\n\xc3\xa5" "b,11,1,x\n",
                     "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList{"ab|0|123|XY|4"});
    const QStringList logged = Logged();
    ASSERT_EQ(logged.size(), 4);
    EXPECT_TRUE(logged[0].startsWith("1: FLAG [11] ")) << logged[0].toStdString();
    EXPECT_TRUE(logged[1].startsWith("2: AMOUNT [1234] ")) << logged[1].toStdString();
    EXPECT_TRUE(logged[2].startsWith("3: CODE [xyz] ")) << logged[2].toStdString();
    // The same field refused the same way on a line beyond ASCII.
    EXPECT_EQ(logged[3].mid(3), logged[0].mid(3));
}

TEST_F(FileReaderTest, TranslatedOrFormattedValuesLongerThanTheirColumnAreRefused)
{
    AddTranslation("ST", "NY", "New York");
    AddTranslation("ST", "VT", "VT");
    engine::RenewCodeObjects();
    const std::vector<ElementRow> elements = {
        {.field = "STATE", .length = "3", .codeType = " ST "},
        {.field = "SSN", .length = "9", .format = "EXTSSN"},
        {.field = "CITY", .length = "3", .valueType = "IFEMPTY", .value = "Troy Hills"},
    };
    ASSERT_TRUE(Read(elements, "vt,,abc\nny,123456789,abc\nxx,12345,\n", "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList{"VT||abc|1"});
    EXPECT_EQ(Logged(), QStringList({"2: STATE [New York] field value is not valid. / "
                                     "SSN [123-45-6789] field value is longer than the 9 characters of its element.",
                                     "3: SSN [12345] field is not in required format. / "
                                     "CITY [Troy Hills] field value is longer than the 3 characters of its element."}))
        << "an untranslated value stays as read";
    EXPECT_EQ(run.lines[0].results.size(), 2u) << "both fields are counted";
}

TEST_F(FileReaderTest, QuotesFromATranslationOrAConstantAreRemovedAsQuotesOfTheLine)
{
    AddTranslation("PL", "ORD", "o''hare");  // written in SQL: one quote stored
    engine::RenewCodeObjects();
    const std::vector<ElementRow> elements = {
        {.field = "PLACE", .length = "8", .codeType = "PL", .format = "UCASE"},
        {.field = "MARK", .length = "5", .valueType = "CONSTVAL", .value = "''K''", .format = "LCASE"},  // 'K'
        {.field = "NAME", .length = "6", .format = "UCASE"},
    };
    ASSERT_TRUE(Read(elements, "ord,x,smith\nord,x,o'neil\nlax,x,abc\n", "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"OHARE|k|SMITH|1", "OHARE|k|ONEIL|2", "LAX|k|ABC|3"}));
    EXPECT_TRUE(Logged().isEmpty());
}

// A translated field of an ASCII line read again takes the value its translation gave it before,
// whichever way that came: the same values, the same dates read and the same refusals as the
// same fields in lines beyond ASCII, which take every step each time, also after more fields than
// are kept have been read between them.
TEST_F(FileReaderTest, TranslatedFieldsReadAgainComeOutAsReadTheFirstTime)
{
    AddTranslation("ST", "A", "ACTIVE");
    AddTranslation("ST", "M", "MONTR\u00c9AL");
    AddTranslation("ST", "L", "MUCH TOO LONG");
    AddTranslation("ST", "Q", "o''hare");  // written in SQL: one quote stored
    AddTranslation("ST", "T", "ACTIVE ");
    AddTranslation("DT", "N", "01/02/2003");
    AddTranslation("DT", "B", "02/30/2003");
    engine::RenewCodeObjects();
    const std::vector<ElementRow> elements = {
        {.field = "STATUS", .length = "10", .codeType = "ST", .format = "UCASE"},
        {.field = "SINCE", .length = "10", .dataType = "SMALLDATETIME", .codeType = "DT", .format = "MM/DD/YYYY"},
        {.field = "MARK", .length = "1"},
    };
    const std::pair<const char*, const char*> fields[] = {
        {"A", "N"}, {"M", "01/03/2004"}, {"L", "N"}, {"Q", "B"}, {"x", "N"}, {"T", "N"}, {"A", "N"}, {"M", "N"},
    };
    QByteArray file;
    for (int round = 0; round < 3; ++round) {
        for (const auto& [status, since] : fields) {
            for (const char* mark : {"x", "\xC3\xA9"})
                file += QByteArray(status) + '|' + since + '|' + mark + '\n';
        }
    }
    ASSERT_TRUE(Read(elements, file, "FDELIMETED", "|"));
    // What each line came to: its values with the day read of the date, or its messages.
    std::map<int, QString> outcomes;
    const engine::CheckedLines& lines = reader.AcceptedLines();
    for (std::size_t line = 0; line < lines.Count(); ++line) {
        const std::optional<engine::CheckedLines::Utf8Value> since = lines.Value(line, 1);
        ASSERT_TRUE(since);
        const bool day = since->read == engine::CheckedLines::ReadValue::Kind::Day;
        outcomes[lines.LineNumber(line)] = *lines.Text(line, 0) + '|' + since->Text() + '|'
                                           + (day ? QString::number(since->Day()) : QStringLiteral("-"));
    }
    for (const LoggedLine& line : run.lines)
        outcomes[line.number] = "!" + line.messages.join(" / ");
    const int perRound = 2 * int(std::size(fields));
    ASSERT_EQ(int(outcomes.size()), 3 * perRound);
    for (int line = 1; line <= perRound; line += 2) {
        for (int again = line; again <= 3 * perRound; again += perRound) {
            EXPECT_EQ(outcomes[again], outcomes[line]) << "line " << again << " against " << line;
            EXPECT_EQ(outcomes[again + 1], outcomes[line]) << "line " << again + 1 << " against " << line;
        }
    }
    EXPECT_EQ(outcomes[1], "ACTIVE|01/02/2003|12054");
    EXPECT_EQ(outcomes[3], "MONTR\u00c9AL|01/03/2004|12420");
    EXPECT_TRUE(outcomes[5].startsWith("!STATUS [MUCH TOO LONG] field value is not valid."))
        << outcomes[5].toStdString();
    EXPECT_TRUE(outcomes[7].startsWith("!SINCE [02/30/2003] field value is not valid.")) << outcomes[7].toStdString();
    EXPECT_EQ(outcomes[9], "X|01/02/2003|12054");
    EXPECT_EQ(outcomes[11], "ACTIVE|01/02/2003|12054");
}

// A text field kept as it is takes a shorter way through the chain when its line holds no quote;
// a quote elsewhere in the line sends every field the whole way. Both ways give the same.
// A field read again takes the value of its own bytes, not of a field alike but for one byte.
TEST_F(FileReaderTest, TranslatedCodesAlikeButForOneByteKeepTheirOwnValues)
{
    AddTranslation("CD", "AB", "ABLE");
    AddTranslation("CD", "AC", "ACE");
    AddTranslation("CD", "BC", "BECAUSE");
    AddTranslation("CD", "ABCDEFGHIJ", "LONG ONE");
    AddTranslation("CD", "ABCDEFGHIK", "LONG TWO");
    engine::RenewCodeObjects();
    const std::vector<ElementRow> elements = {{.field = "CODE", .length = "10", .codeType = "CD"}};
    ASSERT_TRUE(Read(elements, "AB\nAC\nBC\nAB\nAC\nABCDEFGHIJ\nABCDEFGHIK\nABCDEFGHIJ\n", "FDELIMETED"));
    EXPECT_EQ(Accepted(), QStringList({"ABLE|1", "ACE|2", "BECAUSE|3", "ABLE|4", "ACE|5", "LONG ONE|6", "LONG TWO|7",
                                       "LONG ONE|8"}));
}

TEST_F(FileReaderTest, KeptTextsComeOutAlikeWhetherOrNotTheLineHoldsAQuote)
{
    const std::vector<ElementRow> elements = {
        {.field = "PLAIN", .length = "5"},
        {.field = "REQ", .length = "5", .usage = "REQYES"},
        {.field = "DFLT", .length = "5", .valueType = "IFEMPTY", .value = "dd"},
        {.field = "MARK", .length = "2"},
    };
    const char* values[] = {"abc", "abcde", "abcdef", "/  /", "/x", "/", "\tab", "ab\t", "\t", "a b", "\xe9t\xe9", ""};
    QByteArray file;
    for (const char* value : values) {
        for (const char* mark : {"x", "x'"})
            file += QByteArray(value) + '|' + value + '|' + value + '|' + mark + '\n';
    }
    ASSERT_TRUE(Read(elements, file, "FDELIMETED", "|"));
    const engine::CheckedLines& lines = reader.AcceptedLines();
    std::map<int, std::vector<QString>> kept;
    for (std::size_t line = 0; line < lines.Count(); ++line) {
        for (std::size_t column = 0; column < 3; ++column)
            kept[lines.LineNumber(line)].push_back(*lines.Text(line, column));
    }
    std::map<int, QStringList> messages;
    for (const LoggedLine& line : run.lines)
        messages[line.number] = line.messages;
    for (int pair = 0; pair < int(std::size(values)); ++pair) {
        const int unquoted = 2 * pair + 1;
        EXPECT_EQ(kept.count(unquoted), kept.count(unquoted + 1)) << values[pair];
        EXPECT_EQ(kept[unquoted], kept[unquoted + 1]) << values[pair];
        EXPECT_EQ(messages[unquoted], messages[unquoted + 1]) << values[pair];
    }
    EXPECT_EQ(kept[1], (std::vector<QString>{"abc", "abc", "abc"}));
    EXPECT_EQ(messages[23], QStringList({"REQ field is required and cannot be blank."}));
}

// An ASCII line is checked on its bytes, a line beyond ASCII on its characters: the same value
// comes out the same, or is refused with the same message, whether the line also holds an accented
// character (in UTF-8, or a byte of a code page) elsewhere or not, delimited or fixed width.
TEST_F(FileReaderTest, AValueComesOutAlikeWhetherItsLineIsAsciiOrNot)
{
    adodb::ColumnLimits numeric;  // NUMERIC(5,2)
    numeric.number = true;
    numeric.range = adodb::NumberRange::OfDigits(5, 2);
    adodb::ColumnLimits number;
    number.number = true;
    adodb::ColumnLimits threeCharacters;
    threeCharacters.characters = 3;
    const struct {
        const char* format;
        const char* dataType;
        const char* length;
        std::optional<adodb::ColumnLimits> column;
        const char* read;
        const char* outcome;  // the value stored, or "!" and how its message begins
    } cases[] = {
        {"NCASE", "CHAR", "5", {}, "abc", "abc"},
        {"NCASE", "CHAR", "5", {}, "abcde", "abcde"},
        {"NCASE", "CHAR", "5", {}, "abcdef", "!F [abcdef] field value is not valid."},
        {"NCASE", "CHAR", "5", {}, "  ab  ", "ab"},
        {"NCASE", "CHAR", "5", {}, "", ""},
        {"NCASE", "CHAR", "6", {}, "o'neil", "oneil"},
        {"NCASE", "CHAR", "5", {}, "a\tb", "a\tb"},
        {"NCASE", "CHAR", "5", {}, "\tab", "\tab"},
        {"NCASE", "CHAR", "5", {}, "/  /", "!F [/  /] field is not in required format."},
        {"NCASE", "CHAR", "5", threeCharacters, "abcd", "!F [abcd] field value is longer than the 3 characters"},
        {"NCASE", "CHAR", "5", {}, "a\001b", "!The line holds a binary character (code 1) at position 2."},
        {"NCASE", "CHAR", "5", {}, "\tab", "\tab"},
        {"NCASE", "DECIMAL", "10", number, "\t12", "12"},
        {"NCASE", "DECIMAL", "10", number, "12\t", "12"},
        {"UCASE", "CHAR", "5", {}, "mIxEd", "MIXED"},
        {"UCASE", "CHAR", "5", {}, "`az{@", "`AZ{@"},
        {"UCASE", "CHAR", "5", {}, "abcdef", "!F [abcdef] field value is not valid."},
        {"UCASE", "CHAR", "5", threeCharacters, "abcd", "!F [ABCD] field value is longer than the 3 characters"},
        {"UCASE", "CHAR", "5", {}, "/ab", "/AB"},
        {"LCASE", "CHAR", "5", {}, "@AZ[`", "@az[`"},
        {"UCASE", "CHAR", "20", {}, "abcdefghijklmnopqrz", "ABCDEFGHIJKLMNOPQRZ"},
        {"LCASE", "CHAR", "20", {}, "ABCDEFGHIJKLMNOPQ[@Z", "abcdefghijklmnopq[@z"},
        {"NCASE", "CHAR", "20", {}, "a", "a"},
        {"NCASE", "CHAR", "20", {}, "abcdefgh j", "abcdefgh j"},
        {"PCASE", "CHAR", "10", {}, "mary smith", "Mary Smith"},
        {"MM/DD/YYYY", "SMALLDATETIME", "10", {}, "01/02/2003", "01/02/2003"},
        {"MM/DD/YYYY", "SMALLDATETIME", "10", {}, "1/2/2003", "1/2/2003"},
        {"MM/DD/YYYY", "SMALLDATETIME", "10", {}, "02/30/2003", "!F [02/30/2003] field value is not valid."},
        {"MM/DD/YYYY", "SMALLDATETIME", "10", {}, "13/01/2003", "!F [13/01/2003] field value is not valid."},
        {"MM/DD/YYYY", "SMALLDATETIME", "10", {}, "01-02-2003", "!F [01-02-2003] field value is not valid."},
        {"MMDDYYYY", "SMALLDATETIME", "8", {}, "01021999", "01/02/99"},
        {"NCASE", "DECIMAL", "10", number, "12.50", "12.50"},
        {"NCASE", "DECIMAL", "10", number, "-5", "-5"},
        {"NCASE", "DECIMAL", "10", number, "1e3", "1e3"},
        {"NCASE", "DECIMAL", "10", number, "12a", "!F [12a] field value is not valid."},
        {"NCASE", "DECIMAL", "10", number, ".", "!F [.] field value is not valid."},
        {"NCASE", "DECIMAL", "10", numeric, "999.99", "999.99"},
        {"NCASE", "DECIMAL", "10", numeric, "-999.99", "-999.99"},
        {"NCASE", "DECIMAL", "10", numeric, "1000", "!F [1000] field value is outside the range of its column"},
        {"NCASE", "CHAR", "10", number, "12", "12"},
        {"NCASE", "CHAR", "10", number, "ab", "!F [ab] field value is not valid."},
    };
    // The marks of the lines: ASCII, an accented character in UTF-8, the same in a code page.
    const QByteArray marks[] = {"x", "\xC3\xA9", "\xE9"};
    for (const auto& c : cases) {
        const std::vector<ElementRow> elements = {
            {.field = "F", .length = c.length, .dataType = c.dataType, .format = c.format},
            {.field = "MARK", .length = "1"},
        };
        const bool fitsFixedWidth = std::strlen(c.read) <= std::size_t(QByteArray(c.length).toInt());
        for (const char* type : {"FDELIMETED", "SDF"}) {
            if (QLatin1String(type) == QLatin1String("SDF") && !fitsFixedWidth)
                continue;
            QByteArray file;
            for (const QByteArray& mark : marks) {
                const QByteArray read(c.read);
                file += type == QByteArrayView("SDF") ? read.leftJustified(QByteArray(c.length).toInt()) + mark
                                                      : read + "," + mark;
                file += "\r\n";
            }
            ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
            RecordedRunRecord record;
            CFileReader one;
            one.SetIFileHelper(&record);
            const adodb::RecordsetPtr list = ElementList(elements);
            ASSERT_TRUE(one.SetImportTextFile(WriteFile(file, "alike.txt"), type, ",", *list, 1));
            if (c.column)
                one.SetColumnLimits({*c.column, adodb::ColumnLimits{}});
            ASSERT_TRUE(one.ReadImportTextFile());
            // What each line came to: its value, or "!" and its messages.
            std::map<int, QString> outcomes;
            const engine::CheckedLines& lines = one.AcceptedLines();
            for (std::size_t line = 0; line < lines.Count(); ++line)
                outcomes[lines.LineNumber(line)] = *lines.Text(line, 0);
            for (const LoggedLine& line : record.lines)
                outcomes[line.number] = "!" + line.messages.join(" / ");
            const QString trace = QStringLiteral("%1 %2 [%3] %4").arg(c.format, c.dataType, c.read, type);
            ASSERT_EQ(outcomes.size(), std::size(marks)) << trace.toStdString();
            const QString outcome = QString::fromLatin1(c.outcome);
            if (outcome.startsWith('!'))
                EXPECT_TRUE(outcomes[1].startsWith(outcome))
                    << trace.toStdString() << ": " << outcomes[1].toStdString();
            else
                EXPECT_EQ(outcomes[1], outcome) << trace.toStdString();
            for (int line = 2; line <= int(std::size(marks)); ++line)
                EXPECT_EQ(outcomes[line], outcomes[1]) << trace.toStdString() << " line " << line;
        }
    }
}

// A plain number of any length is kept with its digits and scale as read, the usual one of four
// to eight bytes (read as one word) as well as a shorter or a longer one.
TEST_F(FileReaderTest, APlainNumberIsKeptAsReadWhateverItsLength)
{
    adodb::ColumnLimits number;
    number.number = true;
    const struct {
        const char* read;
        std::uint64_t digits;
        int scale;
    } cases[] = {
        {"7", 7, 0},
        {"123", 123, 0},
        {"1234", 1234, 0},
        {"12.5", 125, 1},
        {"1234.56", 123456, 2},
        {"12345678", 12345678, 0},
        {".1234567", 1234567, 7},
        {"123456.789", 123456789, 3},
        {"1234567.891", 1234567891, 3},
        {"12345678901234", 12345678901234, 0},
    };
    QByteArray file;
    for (const auto& c : cases)
        file += QByteArray(c.read) + ",x\r\n";
    const std::vector<ElementRow> elements = {
        {.field = "F", .length = "20", .dataType = "DECIMAL"},
        {.field = "MARK", .length = "1"},
    };
    const adodb::RecordsetPtr list = ElementList(elements);
    reader.SetIFileHelper(&run);
    ASSERT_TRUE(reader.SetImportTextFile(WriteFile(file, "numbers.txt"), "FDELIMETED", ",", *list, 1));
    reader.SetColumnLimits({number, adodb::ColumnLimits{}});
    ASSERT_TRUE(reader.ReadImportTextFile());
    const engine::CheckedLines& lines = reader.AcceptedLines();
    ASSERT_EQ(lines.Count(), std::size(cases));
    for (std::size_t line = 0; line < lines.Count(); ++line) {
        SCOPED_TRACE(cases[line].read);
        const std::optional<engine::CheckedLines::Utf8Value> value = lines.Value(line, 0);
        ASSERT_TRUE(value);
        ASSERT_EQ(value->read, engine::CheckedLines::ReadValue::Kind::Number);
        EXPECT_EQ(value->Number().digits, cases[line].digits);
        EXPECT_EQ(value->Number().scale, cases[line].scale);
    }
}

TEST_F(FileReaderTest, StreamingHandsOverOneCheckedLineAtATime)
{
    const adodb::RecordsetPtr list = ElementList(kFixed);
    reader.SetIFileHelper(&run);
    ASSERT_TRUE(reader.SetImportTextFile(WriteFile("abXYZcdef\nbad\nghXYZijkl"), "SDF", "", *list, 1));
    ASSERT_TRUE(reader.OpenImportTextFile());
    CFileReader::CheckedLine line;
    ASSERT_EQ(reader.ReadNextLine(line), CFileReader::LineRead::Line);
    EXPECT_EQ(line.LineNumber, 1);
    EXPECT_EQ(line.Text, "abXYZcdef");
    EXPECT_EQ(line.Values, (std::vector<std::optional<QString>>{"ab", std::nullopt, "cdef"}));
    const std::vector<std::optional<QString>> first = line.Values;
    ASSERT_EQ(reader.ReadNextLine(line), CFileReader::LineRead::Line);
    EXPECT_EQ(line.LineNumber, 3);
    EXPECT_EQ(line.Values, (std::vector<std::optional<QString>>{"gh", std::nullopt, "ijkl"}));
    EXPECT_EQ(first, (std::vector<std::optional<QString>>{"ab", std::nullopt, "cdef"})) << "values kept stay";
    EXPECT_EQ(run.lines.size(), 1u) << "the rejected line was logged on the way";
    EXPECT_EQ(run.total, -1);
    EXPECT_EQ(reader.ReadNextLine(line), CFileReader::LineRead::End);
    EXPECT_EQ(run.total, 3);
    EXPECT_EQ(reader.TextFileDataRS()->RecordCount(), 0) << "streamed lines are not kept";
}

// The file is read a block at a time: a line whose break, or whose text, falls across two blocks
// reads as any other, and the kept values run on past the first block of their store too.
TEST_F(FileReaderTest, LinesAcrossTheReadBlocksReadAsAnyOther)
{
    const std::vector<ElementRow> one = {{.field = "A", .length = "40"}};
    const struct {
        const char* name;
        const char* line;     // the line at the first block's end
        qsizetype beforeEnd;  // how many of its bytes, break included, the first block holds
    } cases[] = {{"carriage return ends the block", "12345", 6},
                 {"line break ends the block", "1234", 6},
                 {"text runs into the next block", "1234567", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
        const QByteArray filler = QByteArray(38, 'f') + "\r\n";
        QByteArray bytes;
        QStringList expected;
        const qsizetype before = qsizetype(CFileReader::ReadBlockBytes) - c.beforeEnd;
        const qsizetype first = before % filler.size() + (before % filler.size() < 3 ? filler.size() : 0);
        bytes += QByteArray(first - 2, 'a') + "\r\n";
        expected << QString(first - 2, 'a');
        while (bytes.size() < before) {
            bytes += filler;
            expected << QString(38, 'f');
        }
        ASSERT_EQ(bytes.size(), before);
        bytes += QByteArray(c.line) + "\r\n";
        expected << c.line;
        while (bytes.size() < 3 * qsizetype(CFileReader::ReadBlockBytes)) {
            bytes += QByteArray::number(expected.size()) + QByteArray(30, 'f') + "\r\n";
            expected << QString::number(expected.size()) + QString(30, 'f');
        }
        bytes += "last";
        expected << "last";

        RecordedRunRecord record;
        CFileReader reader;
        reader.SetIFileHelper(&record);
        const adodb::RecordsetPtr list = ElementList(one);
        ASSERT_TRUE(reader.SetImportTextFile(WriteFile(bytes), "FDELIMETED", ",", *list, 1));
        ASSERT_TRUE(reader.ReadImportTextFile());
        EXPECT_TRUE(record.lines.empty()) << record.lines[0].messages.join(" ").toStdString();
        EXPECT_EQ(record.total, expected.size());
        const engine::CheckedLines& lines = reader.AcceptedLines();
        ASSERT_EQ(lines.Count(), std::size_t(expected.size()));
        for (std::size_t i = 0; i < lines.Count(); ++i) {
            ASSERT_EQ(lines.LineNumber(i), std::int32_t(i + 1));
            ASSERT_EQ(lines.Text(i, 0).value_or(QStringLiteral("(none)")), expected[qsizetype(i)]) << "line " << i + 1;
        }
    }
}

// The lines a file accepts in all are foretold from the share of its size the lines read so far
// took: a file read a part at a time, lines rejected among them, a file read to its end, and a
// file far larger than any import foretells more than the most asked for only up to that.
TEST_F(FileReaderTest, TheFilesSizeForetellsItsLines)
{
    const std::vector<ElementRow> one = {{.field = "A", .length = "8"}};
    const auto lines = [](int count, int rejectEvery) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes +=
                (i % rejectEvery == rejectEvery - 1 ? QByteArray("too long a line") : QByteArray::number(1000000 + i))
                + "\r\n";
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        qint64 sparseTo;   // the file's size once made larger by zeros past its lines; 0 keeps it
        int parts;         // read before asking
        std::size_t part;  // lines of each
        std::size_t most;
        std::size_t foreseen;
        std::size_t slack;  // how far the foretold count may be from `foreseen`
    } cases[] = {
        {"lines of one length, read a tenth of them", lines(20000, 1000000), 0, 1, 2000, 1 << 22, 20000, 0},
        {"a rejected line every fourth", lines(20000, 4), 0, 1, 1500, 1 << 22, 15000, 20},
        {"read in two parts", lines(20000, 1000000), 0, 2, 2000, 1 << 22, 20000, 0},
        {"read to its end", lines(3000, 1000000), 0, 1, 5000, 1 << 22, 3000, 0},
        {"a huge file is foretold the most", lines(20000, 1000000), qint64(1) << 40, 1, 2000, 1 << 22, 1 << 22, 0},
        {"no fewer than the lines read", lines(20000, 1000000), qint64(1) << 40, 1, 2000, 100, 2000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
        RecordedRunRecord record;
        CFileReader reader;
        reader.SetIFileHelper(&record);
        const adodb::RecordsetPtr list = ElementList(one);
        const QString path = WriteFile(c.bytes);
        if (c.sparseTo > 0) {
            QFile file(path);
            ASSERT_TRUE(file.resize(c.sparseTo));
        }
        ASSERT_TRUE(reader.SetImportTextFile(path, "FDELIMETED", ",", *list, 1));
        ASSERT_TRUE(reader.OpenImportTextFile());
        for (int read = 0; read < c.parts; ++read)
            ASSERT_NE(reader.ReadAcceptedLines(c.part), CFileReader::LineRead::Failed);
        const std::size_t foreseen = reader.LinesForeseen(c.most);
        EXPECT_LE(foreseen, c.foreseen + c.slack);
        EXPECT_GE(foreseen + c.slack, c.foreseen);
    }
}

TEST_F(FileReaderTest, FailuresOfTheFileAndOfTheDefinition)
{
    const adodb::RecordsetPtr list = ElementList(kThree);
    CFileReader unattached;
    ASSERT_TRUE(unattached.SetImportTextFile(WriteFile("a,b,c"), "FDELIMETED", ",", *list, 1));
    EXPECT_FALSE(unattached.ReadImportTextFile());
    EXPECT_EQ(unattached.ErrorMessage(), "") << "no run record: nothing is read";

    const struct {
        const char* type;
        const char* lead;
    } cases[] = {{"FDELIMETED", "Error reading CSV import file "}, {"SDF", "Error reading SDF import file "}};
    for (const auto& c : cases) {
        CFileReader missing;
        missing.SetIFileHelper(&run);
        const QString path = WriteFile("") + ".missing";
        ASSERT_TRUE(missing.SetImportTextFile(path, c.type, ",", *list, 1));
        EXPECT_FALSE(missing.ImportTextFileExists());
        EXPECT_FALSE(missing.ReadImportTextFile());
        EXPECT_EQ(missing.ErrorMessage(), c.lead + path + "." + kCrLf + "Error Number: 53" + kCrLf +
                                              "Error Description: File not found.");
    }

    ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
    const adodb::RecordsetPtr badFormat = ElementList({{.field = "A", .length = "3", .format = "#NULL"}});
    CFileReader bad;
    bad.SetIFileHelper(&run);
    EXPECT_FALSE(bad.SetImportTextFile("x.txt", "SDF", "", *badFormat, 1));
    EXPECT_EQ(bad.ErrorMessage(), "Error getting element settings for the import file x.txt." + kCrLf +
                                      "Error Number: 94" + kCrLf + "Error Description: Invalid use of Null.");

    // The first line to read is a 16-bit number.
    CFileReader farStart;
    farStart.SetIFileHelper(&run);
    EXPECT_FALSE(farStart.SetImportTextFile("x.txt", "SDF", "", *list, 32768));
    EXPECT_EQ(farStart.ErrorMessage(),
              "Error setting import file x.txt." + kCrLf + "Error Number: 6" + kCrLf + "Error Description: Overflow.");

    // Reading without settings, and a failure of whoever is told of the lines read, end the reading.
    CFileReader unset;
    unset.SetIFileHelper(&run);
    EXPECT_FALSE(unset.ReadImportTextFile());
    EXPECT_TRUE(unset.ErrorMessage().startsWith("Error reading import file ." + kCrLf + "Error Number: 91" + kCrLf))
        << unset.ErrorMessage().toStdString();
    CFileReader told;
    told.SetIFileHelper(&run);
    const QString path = WriteFile("a,b,c\na,b,c\n");
    ASSERT_TRUE(told.SetImportTextFile(path, "FDELIMETED", ",", *list, 1));
    const auto refuse = [](int) {
        throw com::ComError(57, QStringLiteral("told"), QStringLiteral("Device I/O error"));
    };
    EXPECT_FALSE(told.ReadImportTextFile(refuse, 1));
    EXPECT_EQ(told.ErrorMessage(), "Error reading import file " + path + "." + kCrLf + "Error Number: 57" + kCrLf
                                       + "Error Description: Device I/O error.");
}

TEST_F(FileReaderTest, RunLogOfTheFileKeepsTheRejectedLinesWithTheirMessages)
{
    const QString fileId = QStringLiteral("4049000000000101");
    ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dllocation, dl_order, dl_table) VALUES "
                               "('%1', 'Students', '/srv/students.txt', 1, 'STUDENT')")
                    .arg(fileId));
    ExecuteLink(QStringLiteral("INSERT INTO imptable (itableid, tname) VALUES ('T-STUDENT', 'STUDENT')"));
    ExecuteLink(QStringLiteral("INSERT INTO impfield (ifieldid, itableid, fname, ename) VALUES "
                               "('F1', 'T-STUDENT', 'Last Name', 'LASTNAME')"));
    engine::CIBatchCreator batch{engine::StagingWait(engine::StagingTransaction::DefaultWait)};
    ASSERT_TRUE(batch.StartImport(engine::CIBatch::ImportDirection));
    batch.ITableHelper()->AddTable(fileId);
    const std::shared_ptr<engine::CIFile> file = batch.IBatchHelper()->StartBatchFile(fileId);
    ASSERT_NE(file, nullptr);

    const adodb::RecordsetPtr list = ElementList({{.field = "LASTNAME", .length = "5", .usage = "REQYES"},
                                                  {.field = "CITY", .length = "4"}});
    CFileReader students;
    students.SetIFileHelper(file.get());
    ASSERT_TRUE(students.SetImportTextFile(WriteFile("smithTroy\r\n     Rome\r\nshort\r\n"), "SDF", "", *list, 1));
    ASSERT_TRUE(students.ReadImportTextFile());
    EXPECT_EQ(DataRows(*students.TextFileDataRS()), QStringList{"smith|Troy|1"});
    file->EndFileLine(ImportStatus::Partial);
    file->AddResult(ImportStatus::Partial);
    batch.IBatchHelper()->EndBatchFile();
    ASSERT_TRUE(batch.EndImport());

    EXPECT_EQ(Rows(*QueryStaging("SELECT * FROM ifile"), {"success", "fail", "total", "result"}),
              QStringList{"1|2|3|ISP"});
    EXPECT_EQ(Rows(*QueryStaging("SELECT * FROM iline ORDER BY linenum"), {"linenum", "linetext", "notes", "validtype"}),
              (QStringList{"2|Rome|Last Name field is required and cannot be blank.|RF",
                           "3|short|The line length does not match the file specification.\r\n"
                           "Required line length is 9 characters. Line length is 5 characters.|RF"}));
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
}  // namespace enginetest
