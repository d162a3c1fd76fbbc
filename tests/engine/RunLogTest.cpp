// The run log: batch, file, line and per-file status rows as a run writes them.
#include "engine/run/StagingTransaction.h"
#include "engine/runlog/CIBatch.h"
#include "engine/runlog/CIBatchCreator.h"
#include "engine/runlog/CIField.h"
#include "engine/runlog/CIFile.h"
#include "engine/runlog/CILine.h"
#include "engine/runlog/CITable.h"
#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "engine/runlog/RunLogWrite.h"
#include "framework/values/Globals.h"
#include "framework/values/basApplication.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/LockHolder.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/engine/RunLogSupport.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace enginetest {
namespace {

using engine::CIBatch;
using engine::CIBatchCreator;
using engine::CIFile;
using engine::CITable;
using engine::FileDefField;
using framework::ImportStatus;

// A run's wait of its own, as long as a run waits unless told otherwise.
engine::StagingWait RunWait()
{
    return engine::StagingWait(engine::StagingTransaction::DefaultWait);
}
namespace app = framework::basApplication;

const QString kStudents = QStringLiteral("4049000000000101");
const QString kCourses = QStringLiteral("4049000000000102");
const QString kGrades = QStringLiteral("4049000000000103");

const QStringList kCounts = {"success", "fail", "total", "result"};

// Runs write while holding, a connection that took the staging database's write lock, keeps it
// for hold and then commits; gives what write gave.
template <typename Write>
bool WhileLockHeldFor(PlainDatabase& holding, std::chrono::milliseconds hold, Write&& write)
{
    std::thread holder([&holding, hold] {
        std::this_thread::sleep_for(hold);
        holding.Rows(QStringLiteral("COMMIT"));
    });
    const bool written = write();
    holder.join();
    return written;
}

class RunLogTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        ExecuteLink(QStringLiteral(
            "INSERT INTO dlinkfile (dl_fileid, dl_desc, dllocation, dl_order, dl_table) VALUES "
            "('%1', 'Students', '  /srv/import/students.txt', 1, 'STUDENT'), "
            "('%2', 'Courses', '/srv/import/courses.txt', 2, 'COURSE'), "
            "('%3', 'Grades', '/srv/export/grades.txt', 3, 'STUDENT')")
                        .arg(kStudents, kCourses, kGrades));
        ExecuteLink(QStringLiteral("INSERT INTO imptable (itableid, tname) VALUES ('T-STUDENT', 'STUDENT')"));
        ExecuteLink(QStringLiteral("INSERT INTO impfield (ifieldid, itableid, fname, ename) VALUES "
                                   "('F1', 'T-STUDENT', 'Last Name', 'LASTNAME'), "
                                   "('F2', 'T-STUDENT', '', 'FIRSTNAME')"));
    }

    // The rows of a log table as "column|column|...", in the given order.
    QStringList Logged(const QString& table, const QStringList& columns, const QString& orderBy = {})
    {
        const QString order = orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + orderBy;
        const adodb::RecordsetPtr rows =
            QueryStaging(QStringLiteral("SELECT * FROM %1%2").arg(table, order));
        return Rows(*rows, columns);
    }
    int Count(const QString& table) { return static_cast<int>(Logged(table, {}).size()); }
};

// A file record of its own, started in a batch that is never written.
std::unique_ptr<CIFile> StartedFile()
{
    auto file = std::make_unique<CIFile>(RunWait());
    EXPECT_TRUE(file->StartBatch(QStringLiteral("BATCH"), kStudents, 1));
    return file;
}

// Logs one failed line: its text, messages and results.
void LogLine(CIFile& file, std::int32_t number, std::initializer_list<std::pair<ImportStatus, std::int16_t>> results,
             const QStringList& messages = {})
{
    app::AddInvalidLine(file, messages.value(0), QStringLiteral("line %1").arg(number), number, false);
    for (qsizetype i = 1; i < messages.size(); ++i)
        app::AddInvalidLine(file, messages[i], QString(), number, true);
    for (const auto& [status, failures] : results)
        app::AddLineError(file, status, failures);
}

// A started file record whose lines all failed, ended and waiting to be written in parts of
// rowsInMemory lines.
std::unique_ptr<CIFile> FileOfFailedLines(int lines, std::int64_t rowsInMemory)
{
    std::unique_ptr<CIFile> file = StartedFile();
    EXPECT_TRUE(file->StartFileLine(2));
    file->ILineHelper()->SetRowsInMemory(rowsInMemory);
    for (int number = 1; number <= lines; ++number)
        LogLine(*file, number, {{ImportStatus::Failed, 0}});
    file->SetTotalLineNumber(lines);
    EXPECT_TRUE(file->EndFileLine(ImportStatus::Partial));
    file->AddResult(ImportStatus::Partial);
    return file;
}

TEST_F(RunLogTest, LineCountsFollowTheirResults)
{
    const std::unique_ptr<CIFile> file = StartedFile();
    ASSERT_TRUE(file->StartFileLine(5));
    LogLine(*file, 1, {{ImportStatus::FailingFields, 1}, {ImportStatus::FailingFields, 1}},
            {"first", "  second  "});
    LogLine(*file, 2, {{ImportStatus::FailingFields, 1}, {ImportStatus::FailingFields, 4}});
    LogLine(*file, 3, {{ImportStatus::Failed, 0}}, {"Line is empty."});
    LogLine(*file, 4, {{ImportStatus::FailingFields, 7}});
    LogLine(*file, 5, {{ImportStatus::Success, 0}});
    file->SetTotalLineNumber(10);
    ASSERT_TRUE(file->EndFileLine(ImportStatus::Partial));
    file->AddResult(ImportStatus::Partial);
    ASSERT_TRUE(file->EndBatch());

    EXPECT_EQ(Logged("iline", {"linenum", "success", "fail", "total", "result", "validtype"}, "linenum"),
              (QStringList{
                  "1|3|2|5|ISP|RF",  // two failing fields of five
                  "2|0|5|5|IFA|RF",  // every field failed
                  "3|0|5|5|IFA|RF",  // rejected as a whole
                  "4|0|7|7|IFA|RF",  // more failures than fields still add up
                  "5|5|0|5|ISA|RF",  // logged without a failure
              }));
    const adodb::RecordsetPtr first = QueryStaging(QStringLiteral("SELECT notes, linetext FROM iline WHERE linenum = 1"));
    EXPECT_EQ(first->Fields()[QStringLiteral("notes")].Value().toString(), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(Text(*first, QStringLiteral("linetext")), QStringLiteral("line 1"));
    // Lines 1 to 4 failed; line 5 got no failure result, so it is no failed line.
    EXPECT_EQ(Logged("ifile", kCounts), QStringList{"6|4|10|ISP"});
    EXPECT_TRUE(trap.failures().empty());
}

// Points the process's temporary files into a folder of its own while it lives.
class OwnTemporaryFolder {
public:
    OwnTemporaryFolder() { qputenv("TMPDIR", m_folder.path().toLocal8Bit()); }
    ~OwnTemporaryFolder()
    {
        if (m_had)
            qputenv("TMPDIR", m_before);
        else
            qunsetenv("TMPDIR");
    }
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;

    // The files in the folder: those with a name, and those this process holds open that were
    // made without one (Linux's unnamed temporary files).
    int Files() const
    {
        int files = int(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size());
        const std::string inFolder = m_folder.path().toStdString() + '/';
        std::error_code error;
        for (const auto& held : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            const std::string target = std::filesystem::read_symlink(held.path(), error).string();
            if (target.rfind(inFolder, 0) == 0 && target.find(" (deleted)") != std::string::npos)
                ++files;
        }
        return files;
    }

private:
    QTemporaryDir m_folder;
    bool m_had = qEnvironmentVariableIsSet("TMPDIR");
    QByteArray m_before = qgetenv("TMPDIR");
};

// Logs line `number` of a run of every kind of line a file logs: texts beyond ASCII (a
// byte-order mark, an accent, a lone surrogate), an empty one, a record of the read data as a
// whole (-1), none to several messages, every result, and "WF" from line 6 on.
void LogLineOfEveryKind(CIFile& file, int number)
{
    const QString texts[] = {
        QStringLiteral("plain %1"),
        QChar(0xFEFF) + QStringLiteral("Zo") + QChar(0xEB) + QStringLiteral(" %1"),
        QStringLiteral("half %1 ") + QChar(0xD800),
        QString(),
    };
    const std::pair<ImportStatus, std::int16_t> results[] = {{ImportStatus::FailingFields, 1},
                                                             {ImportStatus::Failed, 0},
                                                             {ImportStatus::Success, 0},
                                                             {ImportStatus::FailingFields, 7},
                                                             {ImportStatus::FailingFields, 2}};
    if (number == 6)
        file.SetValidationType(QStringLiteral("WF"));
    const QString text = texts[number % 4].contains(QLatin1String("%1")) ? texts[number % 4].arg(number) : QString();
    app::AddInvalidLine(file, QStringLiteral("message of %1").arg(number), text, number % 5 == 0 ? -1 : number, false);
    for (int extra = 0; extra < number % 3; ++extra)
        app::AddInvalidLine(file, QStringLiteral("  more %1  ").arg(extra), QString(), number, true);
    for (int result = 0; result <= number % 2; ++result)
        app::AddLineError(file, results[(number + result) % 5].first, results[(number + result) % 5].second);
}

QString TotalsText(const engine::RunTotals& t)
{
    return QStringLiteral("%1|%2|%3|%4").arg(t.success).arg(t.fail).arg(t.total).arg(t.notes);
}

// Lines beyond those a record keeps in memory move to a temporary file and are written exactly as
// they would have been from memory: every column, in the order they were logged, with the same
// counts on the way.
TEST_F(RunLogTest, LinesMovedOutOfMemoryAreWrittenAsLinesKeptThere)
{
    const OwnTemporaryFolder temporary;
    constexpr int kLines = 11;
    const std::unique_ptr<CIFile> inMemory = StartedFile();
    const std::unique_ptr<CIFile> movedOut = StartedFile();
    ASSERT_TRUE(inMemory->StartFileLine(4));
    ASSERT_TRUE(movedOut->StartFileLine(4));
    movedOut->ILineHelper()->SetRowsInMemory(3);
    for (int number = 1; number <= kLines; ++number) {
        LogLineOfEveryKind(*inMemory, number);
        LogLineOfEveryKind(*movedOut, number);
        EXPECT_EQ(TotalsText(movedOut->ILineHelper()->Totals()), TotalsText(inMemory->ILineHelper()->Totals()))
            << "line " << number;
        EXPECT_EQ(movedOut->ILineHelper()->PendingLines(), number);
    }
    EXPECT_EQ(temporary.Files(), 1) << "the lines before the last three are in a file";
    for (CIFile* file : {inMemory.get(), movedOut.get()}) {
        file->SetTotalLineNumber(kLines);
        ASSERT_TRUE(file->EndFileLine(ImportStatus::Partial));
        file->AddResult(ImportStatus::Partial);
        ASSERT_TRUE(file->EndBatch());
        EXPECT_FALSE(file->HasUnwrittenRows());
    }
    EXPECT_EQ(temporary.Files(), 0);
    EXPECT_TRUE(trap.failures().empty());

    // The stored bytes of every column, in the order the rows were stored; the ids as where they
    // stand among the file's ids.
    const PlainDatabase staging(StagingDatabase());
    const auto stored = [&staging](const CIFile& file) {
        return staging.Rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM iline o WHERE o.ifileid = i.ifileid AND "
                                           "o.ilineid <= i.ilineid), hex(ifileid) = hex('%1'), typeof(linenum), "
                                           "linenum, hex(linetext), typeof(linetext), hex(result), hex(notes), "
                                           "success, fail, total, hex(validtype) FROM iline i WHERE ifileid = '%1' "
                                           "ORDER BY rowid")
                                .arg(file.FileId()));
    };
    const QStringList expected = stored(*inMemory);
    ASSERT_EQ(expected.size(), kLines);
    EXPECT_TRUE(expected[0].startsWith(QLatin1String("1|1|integer|1|"))) << expected[0].toStdString();
    EXPECT_EQ(stored(*movedOut), expected);
    EXPECT_EQ(Logged("ifile", kCounts, "ifileid"), (QStringList{"3|8|11|ISP", "3|8|11|ISP"}));
}

// The rows of refused lines hold, byte for byte, what the run log has always stored for them: every
// column's type and bytes of lines of every kind (texts beyond ASCII, a lone surrogate, an empty
// text, a record of the read data as a whole, several messages, every result, one line with no
// result at all and the validation type changed on the way), from memory and from the temporary
// file alike; the ids as where they stand among the file's ids.
TEST_F(RunLogTest, RefusedLinesAreStoredByteForByte)
{
    const OwnTemporaryFolder temporary;
    const std::unique_ptr<CIFile> file = StartedFile();
    ASSERT_TRUE(file->StartFileLine(4));
    file->ILineHelper()->SetRowsInMemory(4);
    for (int number = 1; number <= 9; ++number)
        LogLineOfEveryKind(*file, number);
    app::AddInvalidLine(*file, QStringLiteral("no result"), QStringLiteral("last line"), 10, false);
    file->SetTotalLineNumber(10);
    ASSERT_TRUE(file->EndFileLine(ImportStatus::Partial));
    file->AddResult(ImportStatus::Partial);
    ASSERT_TRUE(file->EndBatch());
    EXPECT_TRUE(trap.failures().empty());

    const PlainDatabase staging(StagingDatabase());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM iline o WHERE o.ilineid <= i.ilineid), "
                                          "typeof(ilineid), length(ilineid), hex(ifileid) = hex('%1'), "
                                          "typeof(linenum), linenum, typeof(linetext), hex(linetext), "
                                          "typeof(result), hex(result), typeof(notes), hex(notes), typeof(success), "
                                          "success, typeof(fail), fail, typeof(total), total, typeof(validtype), "
                                          "hex(validtype) FROM iline i ORDER BY rowid")
                               .arg(file->FileId())),
              (QStringList{
                  "1|text|36|1|integer|1|text|5A6FC3AB2031|text|495341|text|6D657373616765206F6620310D0A6D6F72652030|"
                  "integer|4|integer|0|integer|4|text|5246",
                  "2|text|36|1|integer|2|text|68616C662032203F|text|495341|text|6D657373616765206F6620320D0A6D6F7265203"
                  "00D0A6D6F72652031|integer|4|integer|0|integer|4|text|5246",
                  "3|text|36|1|integer|3|text||text|494641|text|6D657373616765206F662033|integer|0|integer|9|integer|9|"
                  "text|5246",
                  "4|text|36|1|integer|4|text|706C61696E2034|text|495350|text|6D657373616765206F6620340D0A6D6F72652030|"
                  "integer|2|integer|2|integer|4|text|5246",
                  "5|text|36|1|integer|-1|text|5A6FC3AB2035|text|494641|text|6D657373616765206F6620350D0A6D6F726520300"
                  "D0A6D6F72652031|integer|0|integer|4|integer|4|text|5246",
                  "6|text|36|1|integer|6|text|68616C662036203F|text|494641|text|6D657373616765206F662036|integer|0|"
                  "integer|4|integer|4|text|5746",
                  "7|text|36|1|integer|7|text||text|494641|text|6D657373616765206F6620370D0A6D6F72652030|integer|0|"
                  "integer|7|integer|7|text|5746",
                  "8|text|36|1|integer|8|text|706C61696E2038|text|494641|text|6D657373616765206F6620380D0A6D6F726520300"
                  "D0A6D6F72652031|integer|0|integer|7|integer|7|text|5746",
                  "9|text|36|1|integer|9|text|5A6FC3AB2039|text|495350|text|6D657373616765206F662039|integer|1|"
                  "integer|3|integer|4|text|5746",
                  "10|text|36|1|integer|10|text|6C617374206C696E65|text||text|6E6F20726573756C74|integer|4|integer|0|"
                  "integer|4|text|5746",
              }));
}

// A file's row and its line rows land together or not at all when the lines are written in
// parts: a part that fails undoes those written before it and the file row, every row stays to
// be written, and the next try writes them all.
TEST_F(RunLogTest, LinesWrittenInPartsLandTogetherWithTheirFileRowOrNotAtAll)
{
    const OwnTemporaryFolder temporary;
    PlainDatabase staging(StagingDatabase());
    ASSERT_EQ(staging.Rows(QStringLiteral("CREATE TRIGGER refuse_line BEFORE INSERT ON iline WHEN NEW.linenum = 9 "
                                          "BEGIN SELECT RAISE(ABORT, 'line 9 refused'); END")),
              QStringList());
    const std::unique_ptr<CIFile> file = FileOfFailedLines(10, 3);

    EXPECT_FALSE(file->EndBatch());
    EXPECT_EQ(Count("iline"), 0) << "lines 1 to 6 were written in parts before the one of line 9";
    EXPECT_EQ(Count("ifile"), 0) << "the file row was written before its lines";
    EXPECT_TRUE(file->HasUnwrittenRows());
    EXPECT_EQ(temporary.Files(), 1);
    EXPECT_EQ(Procedures(trap), QStringList{"CIFile.EndBatch"});

    ASSERT_EQ(staging.Rows(QStringLiteral("DROP TRIGGER refuse_line")), QStringList());
    EXPECT_TRUE(file->EndBatch());
    EXPECT_EQ(staging.Rows(QStringLiteral("SELECT group_concat(linenum) FROM (SELECT linenum FROM iline ORDER BY "
                                          "rowid)")),
              QStringList{"1,2,3,4,5,6,7,8,9,10"});
    EXPECT_EQ(Count("ifile"), 1);
    EXPECT_FALSE(file->HasUnwrittenRows());
    EXPECT_EQ(temporary.Files(), 0);
}

// A file's lines, written in parts with its row, wait for another import that holds the staging
// database's write lock, and are then written.
TEST_F(RunLogTest, LinesWrittenInPartsWaitForAnotherWriter)
{
    const std::unique_ptr<CIFile> file = FileOfFailedLines(5, 2);
    PlainDatabase other(StagingDatabase());
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const bool written = WhileLockHeldFor(other, std::chrono::milliseconds(1500), [&file] { return file->EndBatch(); });
    EXPECT_TRUE(written);
    EXPECT_FALSE(file->HasUnwrittenRows());
    EXPECT_EQ(Count("iline"), 5);
    EXPECT_EQ(Count("ifile"), 1);
    EXPECT_TRUE(trap.failures().empty());
}

// A line failed after the file's counts were settled (in a line record started again) still counts
// in the file's row when it is written.
TEST_F(RunLogTest, LinesFailedAfterTheLineRecordEndedCountInTheFilesRow)
{
    const std::unique_ptr<CIFile> file = StartedFile();
    ASSERT_TRUE(file->StartFileLine(2));
    LogLine(*file, 1, {{ImportStatus::Failed, 0}});
    ASSERT_TRUE(file->EndFileLine(ImportStatus::Partial));
    ASSERT_TRUE(file->StartFileLine(2));
    LogLine(*file, 2, {{ImportStatus::FailingFields, 1}});
    file->AddResult(ImportStatus::Partial);
    ASSERT_TRUE(file->EndBatch());
    EXPECT_EQ(Logged("ifile", {"success", "fail", "total"}), QStringList{"0|2|1"});
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(RunLogTest, FileCountsAddUpForEveryEnding)
{
    struct Case {
        const char* name;
        std::function<void(CIFile&)> run;
        ImportStatus ending;
        const char* counts;  // success|fail|total|result
        bool isSuccess;
        int lines;
    };
    const auto lines = [](int read, std::vector<int> failed) {
        return [=](CIFile& file) {
            file.StartFileLine(3);
            for (const int number : failed)
                LogLine(file, number, {{ImportStatus::FailingFields, 1}});
            if (read >= 0)
                file.SetTotalLineNumber(read);
        };
    };
    const std::vector<Case> cases = {
        {"file that could not be opened", [](CIFile&) {}, ImportStatus::Failed, "0|1|1|IFA", false, 0},
        {"ten lines, none failed", lines(10, {}), ImportStatus::Success, "10|0|10|ISA", true, 0},
        {"ten lines, two failed, one of them three times",
         [&](CIFile& file) {
             lines(10, {4})(file);
             LogLine(file, 7,
                     {{ImportStatus::FailingFields, 1}, {ImportStatus::FailingFields, 1},
                      {ImportStatus::FailingFields, 1}});
         },
         ImportStatus::Partial, "8|2|10|ISP", false, 2},
        {"import that failed after reading", lines(10, {2}), ImportStatus::Failed, "0|10|10|IFA", false, 1},
        {"reader stopped before counting its lines", lines(-1, {1, 2, 3}), ImportStatus::Partial, "0|3|3|IFA",
         false, 3},
        {"more logged lines than lines counted", lines(2, {1, 2, 3}), ImportStatus::Failed, "0|3|3|IFA", false, 3},
        {"read data failed as a whole",
         [&](CIFile& file) {
             lines(5, {})(file);
             LogLine(file, -1, {{ImportStatus::Failed, -1}}, {"Number of fields in the line does not match."});
         },
         ImportStatus::Failed, "0|5|5|IFA", false, 1},
        {"export written", [](CIFile& file) { file.SetValidationType("WF"); }, ImportStatus::Success, "0|0|0|ISA",
         true, 0},
        {"export failed", [](CIFile& file) { file.SetValidationType("WF"); }, ImportStatus::ExportFailed,
         "0|1|1|IFA", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        ExecuteStaging(QStringLiteral("DELETE FROM iline"));
        const std::unique_ptr<CIFile> file = StartedFile();
        c.run(*file);
        ASSERT_TRUE(file->EndFileLine(c.ending));
        file->AddMessage(QStringLiteral("done"));
        file->AddResult(c.ending);
        ASSERT_TRUE(file->EndBatch());
        EXPECT_EQ(Logged("ifile", kCounts), QStringList{QString::fromLatin1(c.counts)});
        EXPECT_EQ(file->IsSuccess(), c.isSuccess);
        EXPECT_EQ(Count("iline"), c.lines);
        const engine::RunTotals& t = file->Totals();
        EXPECT_EQ(t.success + t.fail, t.total);
    }
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(RunLogTest, ValidationTypeAppliesToLinesLoggedAfterIt)
{
    const std::unique_ptr<CIFile> file = StartedFile();
    file->StartFileLine(2);
    LogLine(*file, 1, {{ImportStatus::Failed, 0}});
    file->SetValidationType(QStringLiteral("DI"));
    LogLine(*file, 2, {{ImportStatus::FailingFields, 1}});
    file->EndFileLine(ImportStatus::Partial);
    file->AddResult(ImportStatus::Partial);
    ASSERT_TRUE(file->EndBatch());
    EXPECT_EQ(Logged("iline", {"linenum", "validtype", "ifileid"}, "linenum"),
              (QStringList{"1|RF|" + file->FileId(), "2|DI|" + file->FileId()}));
}

// One file of a run as the per-file import or export ends it.
void RunFile(CIBatchCreator& run, const QString& fileId, ImportStatus status, int failedLines = 0)
{
    run.ITableHelper()->AddTable(fileId);
    const std::shared_ptr<CIFile> file = run.IBatchHelper()->StartBatchFile(fileId);
    ASSERT_NE(file, nullptr);
    file->StartFileLine(4);
    for (int line = 1; line <= failedLines; ++line)
        LogLine(*file, line, {{ImportStatus::FailingFields, 1}});
    file->SetTotalLineNumber(5);
    file->EndFileLine(status);
    file->AddMessage(QStringLiteral("File ended."));
    file->AddResult(status);
    run.IBatchHelper()->EndBatchFile();
    run.ITableHelper()->AddResult(status);
}

TEST_F(RunLogTest, BatchCountsItsFilesInRunOrder)
{
    const struct {
        const char* name;
        std::vector<ImportStatus> files;
        const char* counts;
    } cases[] = {
        {"every file succeeded", {ImportStatus::Success, ImportStatus::Success}, "2|0|2|ISA"},
        {"every file failed", {ImportStatus::Failed, ImportStatus::Partial}, "0|2|2|IFA"},
        {"a mix", {ImportStatus::Success, ImportStatus::Failed, ImportStatus::Success}, "2|1|3|ISP"},
    };
    const QStringList ids = {kStudents, kCourses, kGrades};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteStaging(QStringLiteral("DELETE FROM IBATCH"));
        ExecuteStaging(QStringLiteral("DELETE FROM ifile"));
        CIBatchCreator run{RunWait()};
        ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
        for (std::size_t i = 0; i < c.files.size(); ++i)
            RunFile(run, ids[static_cast<qsizetype>(i)], c.files[i], c.files[i] == ImportStatus::Success ? 0 : 1);
        run.IBatchHelper()->AddMessage(QStringLiteral("Import finished."));
        run.IBatchHelper()->AddMessage(QStringLiteral("  Second message.  "));
        run.IBatchHelper()->AddResult(ImportStatus::Success);
        ASSERT_TRUE(run.EndImport());

        EXPECT_EQ(Logged("IBATCH", kCounts), QStringList{QString::fromLatin1(c.counts)});
        QStringList order;
        for (std::size_t i = 0; i < c.files.size(); ++i)
            order << QStringLiteral("%1|%2|%3").arg(i + 1).arg(ids[static_cast<qsizetype>(i)], run.IBatchHelper()->BatchID());
        EXPECT_EQ(Logged("ifile", {"runorder", "itableid", "ibatchid"}, "runorder"), order);
    }
    const adodb::RecordsetPtr batch = QueryStaging(QStringLiteral("SELECT * FROM IBATCH"));
    EXPECT_EQ(batch->Fields()[QStringLiteral("notes")].Value().toString(),
              QStringLiteral("Import finished.\r\nSecond message."));
    EXPECT_EQ(Text(*batch, QStringLiteral("direction")), QStringLiteral("I"));
    const QDateTime day = batch->Fields()[QStringLiteral("rundate")].Value().toDateTime();
    const QDateTime start = batch->Fields()[QStringLiteral("runstart")].Value().toDateTime();
    const QDateTime end = batch->Fields()[QStringLiteral("runend")].Value().toDateTime();
    EXPECT_EQ(day.time(), QTime(0, 0));
    EXPECT_EQ(day.date(), start.date());
    EXPECT_LE(start, end);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(RunLogTest, RunThatFailsBeforeItsFirstFileKeepsItsStatus)
{
    const struct {
        ImportStatus status;
        const char* counts;
    } cases[] = {
        {ImportStatus::Failed, "0|0|0|IFA"},
        {ImportStatus::ExportFailed, "0|0|0|ISU"},
        {ImportStatus::Success, "0|0|0|ISA"},
    };
    for (const auto& c : cases) {
        ExecuteStaging(QStringLiteral("DELETE FROM IBATCH"));
        CIBatchCreator run{RunWait()};
        ASSERT_TRUE(run.StartImport(CIBatch::ExportDirection));
        run.IBatchHelper()->AddMessage(QStringLiteral("MORVIK Solvan import setup data was not found."));
        run.IBatchHelper()->AddResult(c.status);
        ASSERT_TRUE(run.EndImport());
        EXPECT_EQ(Logged("IBATCH", kCounts), QStringList{QString::fromLatin1(c.counts)});
        EXPECT_EQ(run.IBatchHelper()->IsSuccess(), c.status == ImportStatus::Success);
    }
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(RunLogTest, StatusTableKeepsTheLastStatusOfEveryFile)
{
    {
        CIBatchCreator run{RunWait()};
        ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
        run.ITableHelper()->AddTable(kStudents);
        EXPECT_EQ(run.ITableHelper()->TableId(), kStudents);
        EXPECT_TRUE(run.EndImport());
        EXPECT_EQ(Logged("ITABLE", {"itableid", "istatus", "tdesc"}), QStringList{kStudents + "|INP|Students"});
    }
    ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dl_desc = 'All students' WHERE dl_fileid = '%1'").arg(kStudents));
    CIBatchCreator run{RunWait()};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    RunFile(run, kStudents, ImportStatus::Partial, 1);
    RunFile(run, kGrades, ImportStatus::Finished);
    // A file without a definition touches no row, not even the one selected before it.
    run.ITableHelper()->AddTable(QStringLiteral("4049000000009999"));
    run.ITableHelper()->AddResult(ImportStatus::Failed);
    ASSERT_TRUE(run.EndImport());
    EXPECT_EQ(Logged("ITABLE", {"itableid", "istatus", "tdesc"}, "itableid"),
              (QStringList{kStudents + "|ISP|All students", kGrades + "|ISU|Grades"}));
    EXPECT_TRUE(trap.failures().empty());
}

// Two processes end runs of one file at the same moment, each having started before the other
// wrote: one adds the file's status row, the other changes it, and both runs are logged whole.
TEST_F(RunLogTest, TwoProcessesWriteTheStatusRowOfOneFileAtOnce)
{
    constexpr int kRounds = 20;
    const QString stem = QStringLiteral("40490000000002");
    QStringList expected;
    for (int round = 1; round <= kRounds; ++round) {
        const QString id = stem + QStringLiteral("%1").arg(round, 3, 10, QLatin1Char('0'));
        ExecuteLink(
            QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc) VALUES ('%1', 'Round %2')").arg(id).arg(round));
        expected << id + QStringLiteral("|ISA|Round ") + QString::number(round);
    }
    const QTemporaryDir meeting;
    std::array<QProcess, 2> writers;
    for (std::size_t i = 0; i < writers.size(); ++i) {
        writers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writers[i].start(QStringLiteral(STATUS_WRITER_CHILD),
                         {ProgramFolder(), stem, QString::number(kRounds), meeting.path(), QString::number(i)});
    }
    for (QProcess& writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(120000));
        const QString said = QString::fromLocal8Bit(writer.readAllStandardOutput());
        EXPECT_EQ(said.count(QStringLiteral(" ok\n")), kRounds) << said.toStdString();
        EXPECT_EQ(writer.exitCode(), 0);
    }
    EXPECT_EQ(Logged("ITABLE", {"itableid", "istatus", "tdesc"}, "itableid"), expected);
    EXPECT_EQ(Count("IBATCH"), 2 * kRounds);
}

// Another import holds the staging database's write lock for its whole file, far longer than one
// statement waits for a lock (15 seconds): the run's log waits for it and is written whole once
// the lock is free, as the import's own writes would be.
TEST_F(RunLogTest, LogWaitsForAnotherWriterThatHoldsTheDatabaseLongerThanAStatementWaits)
{
    CIBatchCreator run{RunWait()};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    RunFile(run, kStudents, ImportStatus::Partial, 2);
    run.IBatchHelper()->AddResult(ImportStatus::Partial);

    PlainDatabase other(StagingDatabase());
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const bool ended = WhileLockHeldFor(other, std::chrono::seconds(17), [&run] { return run.EndImport(); });
    EXPECT_TRUE(ended);
    EXPECT_EQ(Logged("ifile", kCounts), QStringList{"3|2|5|ISP"});
    EXPECT_EQ(Count("iline"), 2);
    EXPECT_EQ(Logged("IBATCH", kCounts), QStringList{"0|1|1|IFA"});
    EXPECT_EQ(Count("ITABLE"), 1);
    EXPECT_TRUE(trap.failures().empty());
}

// A run's log waits for another writer of the staging database no longer than the run was told
// to wait (not an import's ten minutes): its rows stay unwritten, the run says why, and they are
// all written once the writer has let the database go.
TEST_F(RunLogTest, LogWaitsNoLongerThanTheRunsWaitAndKeepsItsRows)
{
    CIBatchCreator run{engine::StagingWait(std::chrono::milliseconds(300))};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    PlainDatabase other(StagingDatabase());
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const auto [ended, whileHeld] = WhileLockHeldUntilDone(other, [&run] {
        RunFile(run, kStudents, ImportStatus::Partial, 2);
        run.IBatchHelper()->AddResult(ImportStatus::Partial);
        return run.EndImport();
    });
    EXPECT_FALSE(ended);
    EXPECT_TRUE(whileHeld) << "the log waited for the other writer beyond the run's wait";
    EXPECT_TRUE(run.WriteFailure().contains(engine::StagingDatabaseHeld)) << run.WriteFailure().toStdString();
    EXPECT_EQ(Count("ifile"), 0);
    EXPECT_EQ(Count("IBATCH"), 0);

    EXPECT_TRUE(run.EndImport());
    EXPECT_EQ(Logged("ifile", kCounts), QStringList{"3|2|5|ISP"});
    EXPECT_EQ(Count("iline"), 2);
    EXPECT_EQ(Logged("IBATCH", kCounts), QStringList{"0|1|1|IFA"});
    EXPECT_EQ(Count("ITABLE"), 1);
}

// A file's log waits within the run's own wait, not a copy of what was left of it when the file
// began: what the file waited for another writer is gone from the run's wait, and once the run's
// wait is stopped a later file's log waits no more. The writer lets go within a second and a half
// at the latest, so a file on a wait of its own is told as soon.
TEST_F(RunLogTest, AFilesLogWaitsWithinTheRunsOwnWait)
{
    using namespace std::chrono_literals;
    const engine::StagingWait wait(60s);
    CIBatchCreator run{wait};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    const auto startFile = [&run](const QString& fileId) {
        const std::shared_ptr<CIFile> file = run.IBatchHelper()->StartBatchFile(fileId);
        if (file) {
            file->StartFileLine(4);
            LogLine(*file, 1, {{ImportStatus::FailingFields, 1}});
            file->SetTotalLineNumber(5);
            file->EndFileLine(ImportStatus::Partial);
            file->AddResult(ImportStatus::Partial);
        }
        return file;
    };
    PlainDatabase other(StagingDatabase());

    const std::shared_ptr<CIFile> first = startFile(kStudents);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    EXPECT_TRUE(WhileLockHeldFor(other, 500ms, [&first] { return first->EndBatch(); }));
    EXPECT_LE(wait.Left(), 60s - 400ms) << "the file's log waited on a wait of its own";

    const std::shared_ptr<CIFile> second = startFile(kCourses);
    ASSERT_NE(second, nullptr);
    wait.Stop();
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const auto [ended, whileHeld] =
        WhileLockHeldUntilDone(other, [&second] { return second->EndBatch(); }, 1500ms);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(whileHeld) << "the file's log waited on after the run's wait was stopped";
}

// The status rows wait for a program reading the staging database within the run's wait, as
// every write of the log does, not a fixed time of their own; they stay to be written.
TEST_F(RunLogTest, StatusRowsWaitForAReaderNoLongerThanTheRunsWait)
{
    CIBatchCreator run{engine::StagingWait(std::chrono::milliseconds(300))};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    run.ITableHelper()->AddTable(kStudents);
    run.ITableHelper()->AddResult(ImportStatus::Success);
    PlainDatabase reader(StagingDatabase());
    ASSERT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
    ASSERT_EQ(reader.Rows(QStringLiteral("SELECT count(*) FROM ITABLE")), QStringList{"0"});
    const auto [ended, whileHeld] = WhileLockHeldUntilDone(reader, [&run] { return run.EndImport(); });
    EXPECT_FALSE(ended);
    EXPECT_TRUE(whileHeld) << "the status rows waited for the reader beyond the run's wait";
    EXPECT_EQ(Count("ITABLE"), 0);
    EXPECT_TRUE(run.EndImport());
    EXPECT_EQ(Logged("ITABLE", {"itableid", "istatus"}), QStringList{kStudents + "|ISA"});
}

// The end of a run's log lands whole or not at all: when the status rows cannot be written, the
// run's row and the rows of a file not written before are not written either.
TEST_F(RunLogTest, TheEndOfARunsLogLeavesNoHalfOfIt)
{
    CIBatchCreator run{engine::StagingWait(std::chrono::milliseconds(300))};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    PlainDatabase other(StagingDatabase());
    ASSERT_EQ(other.Rows(QStringLiteral("BEGIN IMMEDIATE")), QStringList());
    const auto [fileEnded, whileHeld] = WhileLockHeldUntilDone(other, [&run] {
        RunFile(run, kStudents, ImportStatus::Partial, 2);
        return true;
    });
    ASSERT_TRUE(whileHeld);
    ASSERT_EQ(Count("ifile"), 0) << "the file's rows were written while another writer held the lock";
    ExecuteStaging(QStringLiteral("ALTER TABLE ITABLE RENAME TO itable_away"));
    run.IBatchHelper()->AddResult(ImportStatus::Partial);
    EXPECT_FALSE(run.EndImport());
    EXPECT_EQ(Count("IBATCH"), 0);
    EXPECT_EQ(Count("ifile"), 0);
    EXPECT_EQ(Count("iline"), 0);

    ExecuteStaging(QStringLiteral("ALTER TABLE itable_away RENAME TO ITABLE"));
    EXPECT_TRUE(run.EndImport());
    EXPECT_EQ(Count("IBATCH"), 1);
    EXPECT_EQ(Logged("ifile", kCounts), QStringList{"3|2|5|ISP"});
    EXPECT_EQ(Count("ITABLE"), 1);
}

TEST_F(RunLogTest, StatusKeeperAnswersFileDefinitionsAndColumnTitles)
{
    CITable table;
    EXPECT_EQ(table.GetImpFieldName(QStringLiteral("LASTNAME")), QStringLiteral("LASTNAME")) << "before StartBatch";
    ASSERT_TRUE(table.StartBatch());
    EXPECT_EQ(table.GetImpFieldName(QStringLiteral("LASTNAME")), QStringLiteral("LASTNAME")) << "before AddTable";
    EXPECT_EQ(table.GetFileDefValue(kStudents, FileDefField::Location), QStringLiteral("/srv/import/students.txt"));
    EXPECT_EQ(table.GetFileDefValue(kStudents, FileDefField::Description), QStringLiteral("Students"));
    EXPECT_EQ(table.GetFileDefValue(kStudents, FileDefField::Order), QStringLiteral("1"));
    EXPECT_EQ(table.GetFileDefValue(kStudents, 4), QString());
    EXPECT_EQ(table.GetFileDefValue(kStudents, -1), QString());
    EXPECT_EQ(table.GetFileDefValue(QStringLiteral("4049000000009999"), 2), QString());

    table.AddTable(kStudents);
    const struct {
        const char* element;
        const char* title;
    } cases[] = {
        {"LASTNAME", "Last Name"},
        {"lastname", "Last Name"},
        {"FIRSTNAME", "FIRSTNAME"},  // a field without an import name
        {"MIDDLENAME", "MIDDLENAME"},  // no field of the staging table
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.GetImpFieldName(c.element), QString::fromLatin1(c.title)) << c.element;
    table.AddTable(kCourses);
    EXPECT_EQ(table.GetImpFieldName(QStringLiteral("LASTNAME")), QStringLiteral("LASTNAME")) << "other table";
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(RunLogTest, FileRowsGoFirstAndLinesWithTheirFile)
{
    const auto recorder = std::make_shared<RecordingDataAccess>(gobjDataAccess);
    gobjDataAccess = recorder;
    CIBatchCreator run{RunWait()};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    run.ITableHelper()->AddTable(kStudents);
    const std::shared_ptr<CIFile> file = run.IBatchHelper()->StartBatchFile(kStudents);
    file->StartFileLine(3);
    LogLine(*file, 1, {{ImportStatus::FailingFields, 1}});
    LogLine(*file, 2, {{ImportStatus::Failed, 0}});
    file->SetTotalLineNumber(4);
    file->EndFileLine(ImportStatus::Partial);
    file->AddResult(ImportStatus::Partial);
    EXPECT_EQ(recorder->Writes(), QStringList()) << "nothing is written before the batch ends the file";
    EXPECT_EQ(Count("ifile") + Count("iline"), 0);
    run.IBatchHelper()->EndBatchFile();
    // The file row and its line rows are written in one transaction of their own, as the batch
    // ends the file.
    EXPECT_EQ(Count("ifile"), 1);
    EXPECT_EQ(Count("iline"), 2);
    run.ITableHelper()->AddResult(ImportStatus::Partial);
    RunFile(run, kCourses, ImportStatus::Success);
    EXPECT_EQ(Count("ifile"), 2);
    EXPECT_EQ(recorder->Writes(), QStringList());
    run.IBatchHelper()->AddResult(ImportStatus::Partial);
    ASSERT_TRUE(run.EndImport());
    // The run's row and the statuses land together, on a transaction of the log's own.
    EXPECT_EQ(Count("IBATCH"), 1);
    EXPECT_EQ(Count("ITABLE"), 2);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(RunLogTest, ReadOnlyDatabaseWritesNothingAndReportsEveryWrite)
{
    ReadOnlyFile readOnly(StagingDatabase());
    if (!readOnly.Effective())
        GTEST_SKIP() << "the file system lets this process write a read-only file";
    CIBatchCreator run{RunWait()};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    RunFile(run, kStudents, ImportStatus::Partial, 2);
    run.IBatchHelper()->AddResult(ImportStatus::Partial);
    EXPECT_FALSE(run.EndImport());
    // The run's own record still holds what the run counted.
    EXPECT_EQ(run.IBatchHelper()->Totals().fail, 1);
    readOnly.Release();
    for (const char* table : {"IBATCH", "ifile", "iline", "ITABLE"})
        EXPECT_EQ(Count(table), 0) << table;
    // The file's row, tried at its end, then again with the batch row in one transaction.
    EXPECT_EQ(Procedures(trap), (QStringList{"CIFile.EndBatch", "CIBatch.EndBatch"}));
    for (const Trapped& failure : trap.failures())
        EXPECT_EQ(failure.number, com::errors::Unspecified);
}

TEST_F(RunLogTest, RowsThatCouldNotBeWrittenAreWrittenLaterAndNothingIsLost)
{
    CIBatchCreator run{RunWait()};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    RunFile(run, kStudents, ImportStatus::Partial, 2);
    {
        ReadOnlyFile readOnly(StagingDatabase());
        if (!readOnly.Effective())
            GTEST_SKIP() << "the file system lets this process write a read-only file";
        RunFile(run, kCourses, ImportStatus::Partial, 3);
    }
    EXPECT_EQ(Logged("ifile", {"itableid"}), QStringList{kStudents}) << "the first file stays written";
    EXPECT_EQ(Count("iline"), 2);
    run.IBatchHelper()->AddResult(ImportStatus::Partial);
    ASSERT_TRUE(run.EndImport());
    EXPECT_EQ(Logged("ifile", {"itableid", "success", "fail", "total", "result"}, "runorder"),
              (QStringList{kStudents + "|3|2|5|ISP", kCourses + "|2|3|5|ISP"}));
    EXPECT_EQ(Count("iline"), 5);
    EXPECT_EQ(Logged("IBATCH", kCounts), QStringList{"0|2|2|IFA"});
    EXPECT_EQ(Count("ITABLE"), 2);
    EXPECT_EQ(Procedures(trap), QStringList{"CIFile.EndBatch"});
}

TEST_F(RunLogTest, BatchRowThatCannotBeWrittenLeavesTheStatusesUnwritten)
{
    CIBatchCreator run{RunWait()};
    ASSERT_TRUE(run.StartImport(CIBatch::ImportDirection));
    RunFile(run, kStudents, ImportStatus::Success);
    ReadOnlyFile readOnly(StagingDatabase());
    if (!readOnly.Effective())
        GTEST_SKIP() << "the file system lets this process write a read-only file";
    run.IBatchHelper()->AddResult(ImportStatus::Success);
    EXPECT_FALSE(run.EndImport());
    readOnly.Release();
    EXPECT_EQ(Count("ifile"), 1);
    EXPECT_EQ(Count("IBATCH"), 0);
    EXPECT_EQ(Count("ITABLE"), 0);
    EXPECT_EQ(Procedures(trap), QStringList{"CIBatch.EndBatch"});
}

TEST_F(RunLogTest, FieldRecordAddsRowsToTheSetItIsGiven)
{
    engine::CIField field;
    EXPECT_TRUE(field.IsSuccess());
    const dwexado::RecordsetPtr rows = engine::OpenEmptyLogSet(QStringLiteral("ifield"), QStringLiteral("ifieldid"));
    field.SetFieldDataRS(rows);
    EXPECT_FALSE(field.AddField(QStringLiteral("x"), QStringLiteral("Title"), QStringLiteral("NAME"), 0));
    EXPECT_EQ(rows->RecordCount(), 0) << "no row before a line id";
    field.SetLineID(QStringLiteral("LINE-1"));
    ASSERT_TRUE(field.AddField(QStringLiteral("Smith"), QStringLiteral("Last Name"), QStringLiteral("LASTNAME"), 0));
    field.AddMessage(QStringLiteral("first"));
    field.AddMessage(QStringLiteral("second"));
    field.AddResult(ImportStatus::FailingFields);
    EXPECT_FALSE(field.IsSuccess());
    engine::LogRowsTransaction written(RunWait());
    written.WriteRows(*rows, 1);
    written.Commit();
    EXPECT_EQ(Logged("ifield", {"ilineid", "fieldnum", "fieldid", "fieldtitle", "fieldval", "result", "notes"}),
              QStringList{"LINE-1|1|LASTNAME|Last Name|Smith|IFO|second"});

    engine::CIField withoutSet;
    withoutSet.SetLineID(QStringLiteral("LINE-1"));
    EXPECT_FALSE(withoutSet.AddField(QStringLiteral("x"), QString(), QString(), 1));
    EXPECT_EQ(Procedures(trap), QStringList{"CIField.AddField"});
}

}  // namespace
}  // namespace enginetest
