// The flat-file writer: the bytes of delimited and fixed-width files, header, skipped, required
// and translated elements, and the file put in place only when whole.
#include "dataaccess/ScopedConnection.h"
#include "engine/export/CFileWriter.h"
#include "engine/run/EngineGlobals.h"
#include "engine/text/Utf8Line.h"
#include "framework/values/Globals.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/engine/ReaderFixture.h"
#include "tests/engine/RunLogSupport.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace enginetest {
namespace {

// Every change of the process's file mask, counted (umask below): the mask is the whole
// process's, so the program makes its files without changing it.
std::atomic<int> gMaskChanges{0};

using engine::CFileWriter;
using framework::testing::FabricatedSet;

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FileWriterTest : public ReaderFixture {
protected:
    void SetUp() override
    {
        ReaderFixture::SetUp();
        ASSERT_TRUE(m_out.isValid());
        target = m_out.filePath(QStringLiteral("export.txt"));
    }

    // Sets the writer up for the elements; its answer.
    bool Set(const std::vector<ElementRow>& elements, const QString& type, const QString& delimiter, bool header)
    {
        m_list = ElementList(elements);
        writer.SetIFileHelper(&run);
        return writer.SetExportTextFile(target, type, delimiter, *m_list, header);
    }
    // Writes every row of the set; each row's answer.
    std::vector<bool> WriteAll(adodb::Recordset& rows)
    {
        std::vector<bool> answers;
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext())
            answers.push_back(writer.ExportTableRecord(rows));
        return answers;
    }
    // The names in the output folder.
    QStringList Folder() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden); }

    QString target;
    RecordedRunRecord run;
    CFileWriter writer;

private:
    QTemporaryDir m_out;
    adodb::RecordsetPtr m_list;
};

TEST_F(FileWriterTest, DelimitedFileWithHeaderSkippedRequiredAndTranslatedElements)
{
    AddTranslation(QStringLiteral("ST"), QStringLiteral("Vermont"), QStringLiteral("VT"));
    engine::RenewCodeObjects();
    ASSERT_TRUE(Set({{.field = "e_FIRST", .length = "10"},
                     {.field = "e_MID", .length = "10", .usage = "SKIPIT"},
                     {.field = "e_LAST", .length = "10", .usage = "REQYES", .format = "UCASE"},
                     {.field = "e_STATE", .length = "10", .codeType = " ST "}},
                    "FDELIMETED", ",", true))
        << writer.ErrorMessage().toStdString();
    EXPECT_EQ(run.validationType, "WF");
    const adodb::RecordsetPtr rows = FabricatedSet({"a", "b", "c", "d"}, 10,
                                                   {{" o'hara ", "skip", "last", "VT"},
                                                    {"", "x", "  ", "VT"},
                                                    {"", "x", "y", "NH"},
                                                    {sys::Variant(), sys::Variant(), "z", sys::Variant()}});
    ASSERT_TRUE(writer.CreateExportFile());
    EXPECT_EQ(WriteAll(*rows), std::vector<bool>({true, false, true, true}));
    ASSERT_TRUE(writer.CloseExportFile()) << writer.ErrorMessage().toStdString();
    EXPECT_EQ(Bytes(target), QByteArray("FIRST,LAST,STATE\r\n"
                                        "ohara,LAST,Vermont\r\n"
                                        ",Y,NH\r\n"
                                        ",Z,\r\n"));
    EXPECT_TRUE(writer.ErrorMessage().isEmpty());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(FileWriterTest, LineFormsByFileType)
{
    struct Case {
        const char* name;
        const char* type;
        const char* delimiter;
        QByteArray bytes;
    };
    const Case cases[] = {
        // The set pads its values to their width. Only a line of nothing but blanks is left
        // out, a fixed-width one; a row of empty values keeps its delimiter, whichever it is.
        {"fixed width keeps padding, an empty value adds nothing", "SDF", ",", "AB\r\nab   xyz  \r\nq    \r\n"},
        {"delimited trims every value", "FDELIMETED", ";", "A;B\r\nab;xyz\r\n;q\r\n;\r\n"},
        {"a comma delimiter", "FDELIMETED", ",", "A,B\r\nab,xyz\r\n,q\r\n,\r\n"},
        {"a tab delimiter", "FDELIMETED", "\t", "A\tB\r\nab\txyz\r\n\tq\r\n\t\r\n"},
        {"a bar delimiter", "FDELIMETED", "|", "A|B\r\nab|xyz\r\n|q\r\n|\r\n"},
        {"any other type takes the bar", "CSV", ",", "A|B\r\nab|xyz\r\n|q\r\n|\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
        CFileWriter one;
        const adodb::RecordsetPtr list =
            ElementList({{.field = "e_A", .length = "5"}, {.field = "e_B", .length = "3"}});
        one.SetIFileHelper(&run);
        ASSERT_TRUE(one.SetExportTextFile(target, c.type, c.delimiter, *list, true));
        ASSERT_TRUE(one.CreateExportFile());
        const adodb::RecordsetPtr rows = FabricatedSet({"a", "b"}, 5, {{"ab   ", "xyz"}, {"", "q  "}, {"", ""}});
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
            EXPECT_TRUE(one.ExportTableRecord(*rows));
        ASSERT_TRUE(one.CloseExportFile());
        EXPECT_EQ(Bytes(target), c.bytes);
    }
}

TEST_F(FileWriterTest, ALineIsWrittenInUtf8WithoutAByteOrderMark)
{
    ASSERT_TRUE(Set({{.field = "e_A", .length = "10"}, {.field = "e_B", .length = "10"}}, "FDELIMETED", ",", false));
    const adodb::RecordsetPtr rows =
        FabricatedSet({"a", "b"}, 10,
                      {{QStringLiteral("caf\u00e9 \u00ff"), QStringLiteral("\u03a9 \U0001F600.")},
                       {QStringLiteral("plain"), QString(QChar(0xD800)) + QStringLiteral("x") + QChar(0xDC00)}});
    ASSERT_TRUE(writer.CreateExportFile());
    EXPECT_EQ(WriteAll(*rows), std::vector<bool>({true, true}));
    ASSERT_TRUE(writer.CloseExportFile());
    // A character of two UTF-16 units is one character of four bytes; half of one alone is no
    // character and is written as U+FFFD.
    EXPECT_EQ(Bytes(target), QByteArray("caf\xc3\xa9 \xc3\xbf,\xce\xa9 \xf0\x9f\x98\x80.\r\n"
                                        "plain,\xef\xbf\xbdx\xef\xbf\xbd\r\n"));
}

TEST(Utf8LineTest, GrowsAsALineGrowsAndStartsAgainEmpty)
{
    engine::Utf8Line line;
    QByteArray expected;
    for (int i = 0; i < 300; ++i) {
        const QString piece = QString::number(i) + QChar(0x2014) + QChar(0xe9);
        line.Append(piece);
        expected += QByteArray::number(i) + "\xe2\x80\x94\xc3\xa9";
    }
    line.Append(QByteArrayView("\r\n"));
    EXPECT_EQ(line.Bytes(), expected + "\r\n");
    line.Clear();
    line.Append(QStringLiteral("x"));
    EXPECT_EQ(line.Bytes(), QByteArrayView("x"));
}

TEST_F(FileWriterTest, EveryElementSkippedWritesNothing)
{
    ASSERT_TRUE(Set({{.field = "e_A", .length = "5", .usage = "SKIPIT"}}, "FDELIMETED", ",", true));
    ASSERT_TRUE(writer.CreateExportFile());
    const adodb::RecordsetPtr rows = FabricatedSet({"a"}, 5, {{"x"}});
    EXPECT_EQ(WriteAll(*rows), std::vector<bool>({false}));
    ASSERT_TRUE(writer.CloseExportFile());
    EXPECT_EQ(Bytes(target), QByteArray("\r\n"));
}

TEST_F(FileWriterTest, TheFileTakesItsPlaceOnlyWhenClosed)
{
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\r\n");
    earlier.close();
    QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup);

    ASSERT_TRUE(Set({{.field = "e_A", .length = "5"}}, "SDF", "", false));
    const adodb::RecordsetPtr rows = FabricatedSet({"a"}, 5, {{"new"}});
    // Dropped: the earlier file stays and no temporary file is left behind.
    ASSERT_TRUE(writer.CreateExportFile());
    WriteAll(*rows);
    writer.DiscardExportFile();
    EXPECT_EQ(Bytes(target), QByteArray("earlier\r\n"));
    EXPECT_EQ(Folder(), QStringList({"export.txt"}));
    // Closed: the read-only earlier file is replaced by a writable one.
    ASSERT_TRUE(writer.CreateExportFile());
    EXPECT_EQ(Bytes(target), QByteArray("earlier\r\n"));
    WriteAll(*rows);
    ASSERT_TRUE(writer.CloseExportFile()) << writer.ErrorMessage().toStdString();
    EXPECT_EQ(Bytes(target), QByteArray("new  \r\n"));
    EXPECT_EQ(Folder(), QStringList({"export.txt"}));
    EXPECT_TRUE(QFileInfo(target).isWritable());
}

// A writer killed half way leaves its temporary file behind. The next file made for the same
// target removes every temporary file of it that no living writer holds, and nothing else: not
// the temporary file of a writer still at work, nor another file's, nor a user's file or another
// tool's temporary file whose name only looks like one: a dot, the target's name, a dot and six
// letters or digits ("backup", "202612", mkstemp's) is no mark of the program's own.
TEST_F(FileWriterTest, AFileMadeForATargetRemovesTheTemporaryFilesKilledWritersLeft)
{
    engine::ReplacingFile atWork(target);
    const QStringList atWorksOwn = Folder();
    ASSERT_EQ(atWorksOwn.size(), 1);
    EXPECT_TRUE(atWorksOwn.front().startsWith(".export.txt.tarnwell-")) << atWorksOwn.front().toStdString();
    const QDir folder(QFileInfo(target).absolutePath());
    const QStringList kept{".export.txt.backup",          ".export.txt.202612",         ".export.txt.abc123",
                           ".export.txt.bak",             ".export.txt.tarnwell-abc12", ".export.txt.tarnwell-abc-12",
                           ".other.txt.tarnwell-abc123",  "export.txt.tarnwell-abc123", ".export.txt.tarnwell.abc123"};
    for (const QString& name : kept + QStringList{".export.txt.tarnwell-abc123", ".export.txt.tarnwell-ZZ9zz9"}) {
        QFile left(folder.filePath(name));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        left.write(QByteArray(1 << 16, 'x'));
    }
    {
        engine::ReplacingFile next(target);
        next.Write("new\r\n");
        next.Commit();
    }
    EXPECT_EQ(Bytes(target), QByteArray("new\r\n"));
    QStringList expected = kept + atWorksOwn + QStringList{"export.txt"};
    QStringList left = Folder();
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    atWork.Write("at work\r\n");
    atWork.Commit();
    EXPECT_EQ(Bytes(target), QByteArray("at work\r\n"));
}

// The temporary file gets the mode any new file of the process gets, its mask applied by the
// system (the process's mask never changed meanwhile), and its descriptor is closed on exec, so a
// program started while it is written does not hold its lock.
TEST_F(FileWriterTest, ATemporaryFileHasANewFilesModeAndStaysWithTheProgram)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        SCOPED_TRACE(mask);
        const mode_t previous = ::umask(mask);
        const int changes = gMaskChanges;
        engine::ReplacingFile file(target);
        // Another thread's file made meanwhile would get the mask of that moment.
        EXPECT_EQ(gMaskChanges, changes);
        ::umask(previous);
        const QStringList names = Folder();
        ASSERT_EQ(names.size(), 1);
        const QByteArray path = QFile::encodeName(QFileInfo(target).absolutePath() + u'/' + names.front());
        struct stat temporary {};
        ASSERT_EQ(::stat(path.constData(), &temporary), 0);
        EXPECT_EQ(temporary.st_mode & 0777, 0666 & ~mask);
        // The descriptor that holds it, found among the process's own.
        int flags = -1;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
            if (QFile::encodeName(fd.symLinkTarget()) == path)
                flags = ::fcntl(fd.fileName().toInt(), F_GETFD);
        }
        ASSERT_NE(flags, -1) << "no descriptor holds " << path.constData();
        EXPECT_TRUE(flags & FD_CLOEXEC);
        file.Write("x\r\n");
        file.Commit();
        struct stat placed {};
        ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &placed), 0);
        EXPECT_EQ(placed.st_mode & 0777, 0666 & ~mask);
        QFile::remove(target);
    }
}

TEST_F(FileWriterTest, AFullDiskFailsTheFileAndKeepsTheEarlierOne)
{
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\r\n");
    earlier.close();
    ASSERT_TRUE(Set({{.field = "e_A", .length = "5"}}, "SDF", "", false));
    const adodb::RecordsetPtr rows = FabricatedSet({"a"}, 5, {{"12345"}, {"67890"}});
    ASSERT_TRUE(writer.CreateExportFile());
    EXPECT_EQ(WriteAll(*rows), std::vector<bool>({true, true}));

    // A file size limit refuses the write as a full disk does.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limit = previous;
    limit.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool closed = writer.CloseExportFile();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(closed);
    EXPECT_EQ(writer.ErrorMessage(),
              "Error closing export file " + target + ".\r\nError Number: 61\r\nError Description: Disk full.");
    EXPECT_EQ(Procedures(trap), QStringList({"CFileWriter.CloseExportFile"}));
    EXPECT_EQ(Bytes(target), QByteArray("earlier\r\n"));
    EXPECT_EQ(Folder(), QStringList({"export.txt"}));
}

TEST_F(FileWriterTest, AFolderThatCannotTakeTheFileFailsItsCreation)
{
    const QString locked = QFileInfo(target).absolutePath() + QStringLiteral("/locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ReadOnlyFile lockedFolder(locked);
    if (QFile(locked + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "this process can write into a read-only folder";
    struct Case {
        QString path;
        const char* error;
    };
    const Case cases[] = {
        {locked + QStringLiteral("/export.txt"), "Error Number: 70\r\nError Description: Permission denied."},
        {target + QStringLiteral("/none/export.txt"), "Error Number: 76\r\nError Description: Path not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
        CFileWriter one;
        const adodb::RecordsetPtr list = ElementList({{.field = "e_A", .length = "5"}});
        one.SetIFileHelper(&run);
        ASSERT_TRUE(one.SetExportTextFile(c.path, "SDF", "", *list, true));
        EXPECT_FALSE(one.CreateExportFile());
        EXPECT_EQ(one.ErrorMessage(), "Error creating export file " + c.path + ".\r\n" + QLatin1String(c.error));
    }
    lockedFolder.Release();
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A set read forward from the staging database hands the writer its texts and dates as they are
// stored, and the writer formats those of plain ASCII as bytes; a set read whole hands it
// characters alone. Both give the same bytes of every value and format word, ASCII or not,
// blank, quoted, with tabs or Null, and drop the same rows.
TEST_F(FileWriterTest, ValuesReadAsStoredBytesLeaveAsTheSameTextAsCharacters)
{
    AddTranslation(QStringLiteral("ST"), QStringLiteral("Vermont"), QStringLiteral("VT"));
    AddTranslation(QStringLiteral("ST"), QStringLiteral("Mc Donald"), QStringLiteral("MCDONALD"));
    engine::RenewCodeObjects();
    ExecuteStaging(QStringLiteral("CREATE TABLE formats (c_fixed C(18), c_text V(24), c_date D, c_must C(4), "
                                  "c_real B, c_whole I, c_amount N(10,2), c_yes L)"));
    const char* const texts[] = {"MCDONALD",
                                 "  mary ann  ",
                                 "o'brien",
                                 "jean-luc",
                                 "van de berg",
                                 "(555) 123-4567",
                                 " 555/123\\4567 ",
                                 "555\t123",
                                 "\tx ",
                                 "",
                                 "   ",
                                 "\u00e9mile du-pont",
                                 "\u00c9COLE",
                                 "123456789",
                                 "a#b&c(d",
                                 "12.5",
                                 "+1 555",
                                 "VT",
                                 "MCDONALD  ",
                                 "MARY-ANN SMITH",
                                 "x\r",
                                 "1234567890123",
                                 "Mc\u00e9 x",
                                 "-",
                                 "e"};
    const char* const dates[] = {"'1990-01-01'", "'0001-01-01'", "'9999-12-31'", "'1929-12-31'",
                                 "'2029-06-01'", "'1969-12-31'", "NULL",         "'2000-02-29'"};
    const char* const numbers[] = {"0.000001", "1e20", "-0.0", "12.5", "NULL", "-1234567.25", "0.1", "7"};
    int row = 0;
    for (const char* text : texts) {
        const QString value = QString::fromUtf8(text).replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString must = row % 7 == 6 ? QStringLiteral("' '") : QStringLiteral("'m'");
        const QString number = QLatin1String(numbers[row % std::size(numbers)]);
        ExecuteStaging(QStringLiteral("INSERT INTO formats VALUES ('%1', '%1', %2, %3, %4, %5, %6, %7)")
                           .arg(value, QLatin1String(dates[row % std::size(dates)]), must, number,
                                row % 8 == 4 ? QStringLiteral("NULL") : QString::number(row * 1000003 - 7000000),
                                row % 8 == 4 ? QStringLiteral("NULL") : QString::number(row * 17.25 - 100),
                                row % 3 == 2  ? QStringLiteral("NULL")
                                : row % 3 == 1 ? QStringLiteral(".T.")
                                               : QStringLiteral(".F.")));
        ++row;
    }
    ExecuteStaging(QStringLiteral("INSERT INTO formats VALUES (NULL, NULL, NULL, 'm', NULL, NULL, NULL, NULL)"));

    // Every text word over both text columns, a date in every form and over a text column, a
    // translated value, a value of a type of no kind of its own, and a required one.
    std::vector<ElementRow> elements;
    QStringList columns;
    const auto add = [&](const char* column, ElementRow element) {
        element.field = QStringLiteral("e_%1").arg(elements.size());
        element.length = QStringLiteral("30");
        elements.push_back(element);
        columns << QLatin1String(column);
    };
    for (const char* column : {"c_fixed", "c_text"}) {
        for (const char* word : {"NCASE", "LCASE", "UCASE", "PCASE", "EXTPHONE", "EXTSSN"})
            add(column, {.format = QLatin1String(word)});
        add(column, {.codeType = QStringLiteral("ST")});
        add(column, {.dataType = QStringLiteral("BIT")});
        add(column, {.dataType = QStringLiteral("SMALLDATETIME"), .format = QStringLiteral("MM/DD/YYYY")});
    }
    for (const char* word : {"MMDDYY", "MMDDYYYY", "MM/DD/YYYY", "NCASE"})
        add("c_date", {.dataType = QStringLiteral("SMALLDATETIME"), .format = QLatin1String(word)});
    // Numbers and logicals under a number word, a type of no kind of its own and text words.
    for (const char* column : {"c_real", "c_whole", "c_amount", "c_yes"}) {
        add(column, {.dataType = QStringLiteral("DECIMAL")});
        add(column, {.dataType = QStringLiteral("BIT")});
        for (const char* word : {"LCASE", "PCASE", "EXTPHONE"})
            add(column, {.format = QLatin1String(word)});
    }
    add("c_must", {.usage = QStringLiteral("REQYES")});
    const QString sql = QStringLiteral("SELECT %1 FROM formats").arg(columns.join(QLatin1Char(',')));

    const auto exported = [&](adodb::CursorLocationEnum location, const QString& type) {
        ExecuteLink(QStringLiteral("DELETE FROM dlelement"));
        CFileWriter one;
        const adodb::RecordsetPtr list = ElementList(elements);
        one.SetIFileHelper(&run);
        EXPECT_TRUE(one.SetExportTextFile(target, type, QStringLiteral(","), *list, false));
        EXPECT_TRUE(one.CreateExportFile());
        const dwexado::ScopedConnection connection(*gobjDataAccess, StagingDatabase(), QString());
        adodb::Recordset rows;
        rows.SetCursorLocation(location);
        rows.SetCursorType(adodb::CursorTypeEnum::OpenForwardOnly);
        rows.SetLockType(adodb::LockTypeEnum::ReadOnly);
        rows.SetSource(sql);
        rows.SetActiveConnection(connection.get());
        rows.Open();
        std::vector<bool> answers;
        for (; !rows.IsEOF(); rows.MoveNext())
            answers.push_back(one.ExportTableRecord(rows));
        rows.Close();
        EXPECT_TRUE(one.CloseExportFile()) << one.ErrorMessage().toStdString();
        return std::pair(answers, Bytes(target));
    };
    for (const QString& type : {QStringLiteral("FDELIMETED"), QStringLiteral("SDF")}) {
        SCOPED_TRACE(type.toStdString());
        const auto [serverAnswers, serverBytes] = exported(adodb::CursorLocationEnum::UseServer, type);
        const auto [clientAnswers, clientBytes] = exported(adodb::CursorLocationEnum::UseClient, type);
        EXPECT_EQ(serverAnswers, clientAnswers);
        EXPECT_EQ(std::count(serverAnswers.begin(), serverAnswers.end(), false), 3);
        const QList<QByteArray> serverLines = serverBytes.split('\n');
        const QList<QByteArray> clientLines = clientBytes.split('\n');
        ASSERT_EQ(serverLines.size(), clientLines.size());
        for (qsizetype i = 0; i < serverLines.size(); ++i)
            EXPECT_EQ(serverLines[i].toStdString(), clientLines[i].toStdString()) << "line " << i;
    }
    const auto [answers, bytes] = exported(adodb::CursorLocationEnum::UseServer, QStringLiteral("FDELIMETED"));
    EXPECT_TRUE(bytes.startsWith("MCDONALD,mcdonald,MCDONALD,McDonald,,,Mc Donald,MCDONALD,,"
                                 "MCDONALD,mcdonald,MCDONALD,McDonald,,,Mc Donald,MCDONALD,,"
                                 "010190,01011990,01/01/1990,01/01/90,1E-06,1E-06,1e-06,1e-06,1E06,-7000000,"))
        << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains(",5551234567,,(555) 123-4567,"));
    EXPECT_TRUE(bytes.contains("010101,01010001,01/01/0001,01/01/01,"));
    EXPECT_TRUE(bytes.contains(",1E+20,1E+20,1e+20,1e+20,1E+20,"));
    EXPECT_TRUE(bytes.contains(",0,True,true,True,,m\r\n"));
    EXPECT_TRUE(trap.failures().empty());
}

// A server engine's number column of any type leaves as the exact text of the number it holds, as
// a staging column's does: a decimal's double of 17 significant digits is no 15-digit display
// text, and reads back as the very number.
TEST_F(FileWriterTest, AServersNumberColumnOfAnyTypeWritesTheNumberItHolds)
{
    struct Column {
        const char* name;
        adodb::DataTypeEnum type;
        int precision;
        int scale;
    };
    const Column columns[] = {
        {"e_DEC", adodb::DataTypeEnum::Decimal, 38, 17}, {"e_NUM", adodb::DataTypeEnum::Numeric, 38, 17},
        {"e_DBL", adodb::DataTypeEnum::Double, 0, 0},    {"e_BIG", adodb::DataTypeEnum::BigInt, 0, 0},
        {"e_WHL", adodb::DataTypeEnum::Decimal, 19, 0},
    };
    std::vector<ElementRow> elements;
    auto rows = std::make_shared<adodb::Recordset>();
    for (const Column& c : columns) {
        elements.push_back({.field = QLatin1String(c.name), .length = "30", .dataType = "DECIMAL"});
        rows->Fields().Append(QLatin1String(c.name), c.type, 8, int(adodb::FieldAttributeEnum::IsNullable), c.precision,
                              c.scale);
    }
    rows->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rows->Open();
    const std::vector<std::vector<sys::Variant>> values = {
        {0.23837975086644292, 0.23837975086644292, 0.23837975086644292, std::numeric_limits<std::int64_t>::min(),
         sys::Variant(1234567890123456789.0)},
        {1.5, 123456789012.3456, 0.1, std::int64_t(42), sys::Variant(std::int64_t(-7))},
    };
    for (const std::vector<sys::Variant>& row : values) {
        rows->AddNew();
        for (std::size_t i = 0; i < row.size(); ++i)
            rows->Fields()[int(i)].SetValue(row[i]);
        rows->Update();
    }
    ASSERT_TRUE(Set(elements, "FDELIMETED", ",", false)) << writer.ErrorMessage().toStdString();
    ASSERT_TRUE(writer.CreateExportFile());
    EXPECT_EQ(WriteAll(*rows), std::vector<bool>({true, true}));
    ASSERT_TRUE(writer.CloseExportFile());
    EXPECT_EQ(Bytes(target), QByteArray("0.23837975086644292,0.23837975086644292,0.23837975086644292,"
                                        "-9223372036854775808,1234567890123456800\r\n"
                                        "1.5,123456789012.3456,0.1,42,-7\r\n"));
    EXPECT_TRUE(trap.failures().empty());
}

// A server's DECIMAL beyond a double's digits comes from the ODBC layer as the text of its every
// digit (a double would round DECIMAL(19,4) 922337203685477.5807 to 922337203685477.6); the
// record set keeps it and the file writes it as it is, beside a number a double holds.
TEST_F(FileWriterTest, AServersDecimalBeyondADoublesDigitsLeavesWithEveryDigit)
{
    const auto server = std::make_shared<adodb::testing::FakeProvider>();
    // The server alone: the link database stays the embedded one.
    const adodb::testing::ScopedProvider scoped(server, {adodb::ProviderRegistry::Backend::Odbc});
    const adodb::ColumnInfo money{
        .name = "e_MONEY", .type = adodb::DataTypeEnum::Decimal, .definedSize = 19, .precision = 19, .numericScale = 4};
    const adodb::ColumnInfo wide{
        .name = "e_WIDE", .type = adodb::DataTypeEnum::Numeric, .definedSize = 38, .precision = 38, .numericScale = 10};
    const QString sql = QStringLiteral("SELECT e_money, e_wide FROM amounts");
    const sys::Variant wideNumber("-1234567890123456789012345678.0123456789");
    server->SetResult(sql, {{money, wide},
                            {{sys::Variant("922337203685477.5807"), wideNumber},
                             {sys::Variant(12.5), sys::Variant("0.0000000001")}}});
    const auto connection = std::make_shared<adodb::Connection>();
    connection->SetProvider(QStringLiteral("SQLOLEDB"));
    connection->SetConnectionString(QStringLiteral("Data Source=h;Initial Catalog=c"));
    connection->Open();
    adodb::Recordset rows;
    rows.SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rows.SetSource(sql);
    rows.SetActiveConnection(connection);
    rows.Open();
    ASSERT_TRUE(Set({{.field = "e_MONEY", .length = "30", .dataType = "DECIMAL"},
                     {.field = "e_WIDE", .length = "40", .dataType = "DECIMAL"}},
                    "FDELIMETED", ",", false))
        << writer.ErrorMessage().toStdString();
    ASSERT_TRUE(writer.CreateExportFile());
    EXPECT_EQ(WriteAll(rows), std::vector<bool>({true, true}));
    ASSERT_TRUE(writer.CloseExportFile());
    EXPECT_EQ(Bytes(target), QByteArray("922337203685477.5807,-1234567890123456789012345678.0123456789\r\n"
                                        "12.5,0.0000000001\r\n"));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(FileWriterTest, ElementsThatCannotBeReadFailTheSettings)
{
    ASSERT_FALSE(Set({{.field = "e_A", .length = ""}}, "SDF", "", false));
    EXPECT_TRUE(writer.ErrorMessage().startsWith("Error reading element definitions for export file " + target
                                                 + ".\r\nError Number: "))
        << writer.ErrorMessage().toStdString();
    EXPECT_EQ(Procedures(trap), QStringList({"CFileWriter.GetElementSetting"}));
}

}  // namespace
}  // namespace enginetest

// The system's call, counted: this program's own definition stands before the C library's.
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++enginetest::gMaskChanges;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}
