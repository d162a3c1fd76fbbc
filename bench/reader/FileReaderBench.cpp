// Prints what the flat-file reader costs per field: every field of every imported line goes
// through trim, translation, constant, check, required check, formatting and default. The
// file has ten fields a line of mixed types, as an import file of students would.
#include "bench/EngineProgram.h"
#include "bench/Measure.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/reader/CFileReader.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/IFileReadLog.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

namespace {

using mdlMainFunc::DataLocation;

// Counts what the reader logs; the figures are for lines that pass.
class CountingRunRecord : public engine::IFileReadLog {
public:
    // Each call counts one failed line; the comma operator increments failedLines first and then
    // returns true, so the reader goes on to the next line.
    bool AddFileLine(const QString&, std::int32_t) override { return ++failedLines, true; }
    void AddFileLineMessage(const QString&) override {}
    void AddFileLineResult(framework::ImportStatus, std::int16_t) override {}
    void SetValidationType(const QString&) override {}
    bool StartFileLine(std::int16_t) override { return true; }
    // Records the total the reader reports; the report itself uses main's own line count.
    void SetTotalLineNumber(std::int32_t total) override { lines = total; }
    void AddMessage(const QString&) override {}
    QString GetImpFieldName(const QString& name) override { return name; }

    // Printed after each run; with the generated file the figures are meant for lines that pass,
    // so a non-zero count shows lines the reader rejected.
    int failedLines = 0;
    int lines = 0;
};

// CPU time of this thread: the machine is shared, and waiting for a core is no cost of the reader.
double ThreadNanoseconds()
{
    // Thread CPU time is taken in seconds and nanoseconds and joined into one nanosecond figure: 2
    // s and 500 ns give 2000000500.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

using bench::Execute;

// Lets the element table keep plain char* code type names.
QString CodeId(const char* codeType, const QString& word)
{
    return bench::CodeId(QLatin1String(codeType), word);
}

// One row of dlelement: the field's name, length, data type, usage, value type, value, code type
// for translation, and format.
struct Element {
    const char* field;
    int length;
    const char* dataType;
    const char* usage;
    const char* valueType;
    const char* value;
    const char* codeType;
    const char* format;
};

// The file's ten elements.
const Element kElements[] = {
    {"STUDENTID", 10, "CHAR", "REQYES", "LOGYES", "", "", "NCASE"},
    {"LASTNAME", 20, "CHAR", "REQYES", "LOGYES", "", "", "UCASE"},
    {"FIRSTNAME", 15, "CHAR", "REQNO", "LOGYES", "", "", "PCASE"},
    {"BIRTHDATE", 8, "SMALLDATETIME", "REQNO", "LOGYES", "", "", "MMDDYYYY"},
    {"PHONE", 14, "CHAR", "REQNO", "LOGYES", "", "", "EXTPHONE"},
    {"SSN", 11, "CHAR", "REQNO", "LOGYES", "", "", "EXTSSN"},
    {"STATE", 10, "CHAR", "REQNO", "LOGYES", "", "ST", "NCASE"},
    {"BALANCE", 10, "DECIMAL", "REQNO", "LOGYES", "", "", "NCASE"},
    {"ACTIVE", 1, "BIT", "REQNO", "LOGYES", "", "", "NCASE"},
    {"GRADE", 2, "CHAR", "REQNO", "IFEMPTY", "09", "", "NCASE"},
};
// Must equal the number of rows in kElements; the per-field figures divide by it.
constexpr int kFields = 10;

void WriteElements()
{
    int order = 0;
    for (const Element& e : kElements) {
        ++order;
        // Rows E1 to E10 of file F1, with de_order 1 to 10; the data type, usage, value type and
        // format columns hold the ids from CodeId rather than the words.
        Execute(DataLocation::LinkDatabase,
                QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_length, de_dtype, "
                               "de_usage, de_value, de_vtype, de_code, de_format, de_soform, islookup, typeid) "
                               "VALUES ('E%1', 'F1', %1, '%2', %3, %4, %5, '%6', %7, '%8', %9, '9049161008182533', "
                               ".F., '')")
                    .arg(order)
                    .arg(QLatin1String(e.field))
                    .arg(e.length)
                    .arg(CodeId("FLDTYPE", e.dataType), CodeId("USAGE", e.usage), QLatin1String(e.value),
                         CodeId("ELVALTYPE", e.valueType), QLatin1String(e.codeType), CodeId("DATAFORM", e.format)));
    }
    // Import-to-stored pairs under code type ST, which the STATE element names in its codeType.
    const char* states[][2] = {{"N.Y.", "NY"}, {"Vt", "VT"}, {"Mass", "MA"}, {"Conn", "CT"}};
    int item = 0;
    for (const auto& state : states)
        Execute(DataLocation::StagingDatabase,
                QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES ('T%1', 'ST', '%2', "
                               "'%3')")
                    .arg(++item)
                    .arg(QLatin1String(state[0]), QLatin1String(state[1])));
}

// A delimited file of lines that all pass.
QString WriteFile(const QString& folder, int lines)
{
    // Line i = 0 comes out as 100000|smith |mary ann|01011990|(555)
    // 100-1000|100000000|N.Y.|0.00|N| and CRLF; the space after the last name leaves something for
    // the trim step.
    const QString path = folder + QStringLiteral("/students.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const char* lastNames[] = {"smith", "o'brien", "McDonald", "van der berg"};
    const char* firstNames[] = {"mary ann", "JOHN", "li", "jean-luc"};
    const char* states[] = {"N.Y.", "Vt", "Mass", "Conn", "RI"};
    QByteArray line;
    for (int i = 0; i < lines; ++i) {
        // Each .arg fills the lowest remaining placeholder, so the two-argument call fills %2 and
        // %3, and the date built from month, day and year fills %4.
        line = QStringLiteral("%1|%2 |%3|%4|(555) %5-%6|%7|%8|%9|")
                   .arg(100000 + i)
                   .arg(QLatin1String(lastNames[i % 4]), QLatin1String(firstNames[i % 4]))
                   .arg(QStringLiteral("%1%2%3")
                            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                            .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                            .arg(1990 + i % 15))
                   .arg(100 + i % 900)
                   .arg(1000 + i % 9000)
                   .arg(100000000 + i)
                   .arg(QLatin1String(states[i % 5]))
                   .arg(QString::number((i % 10000) / 100.0, 'f', 2))
                   .toLatin1();
        // ACTIVE cycles N, Y, Y with i % 3.
        line += (i % 3 ? "Y|" : "N|");
        // Odd lines give GRADE 10; even lines leave it empty, so the IFEMPTY default of 09 is
        // used.
        line += (i % 2 ? "10\r\n" : "\r\n");
        file.write(line);
    }
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication application(argc, argv);
    // Defaults to 100000 lines, i.e. one million fields.
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    QTemporaryDir folder;
    bench::StartEngineProgram(folder.path());
    // The element and translation rows are written before RenewCodeObjects and before the reader
    // is built.
    WriteElements();
    engine::RenewCodeObjects();
    const QString file = WriteFile(folder.path(), lines);
    // Ordered by de_order so the elements line up with the file's columns; the same recordset is
    // handed to all three runs.
    const adodb::RecordsetPtr elements =
        gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(DataLocation::LinkDatabase), QString(),
                                    QStringLiteral("SELECT * FROM dlelement WHERE de_fileid = 'F1' ORDER BY de_order"));

    bench::PrintLoad("at the start");
    std::printf("Flat-file reader, %d lines of %d fields (delimited, mixed types), thread CPU time\n", lines, kFields);
    // Streamed hands over one line at a time; Lines keeps every accepted line; DataSet also builds
    // TextFileDataRS from them.
    enum class Keep { Streamed, Lines, DataSet };
    // Each run builds a fresh log and reader over the same file, so no run's counts carry into the
    // next.
    const auto run = [&](const char* name, Keep keep) {
        CountingRunRecord record;
        engine::CFileReader reader;
        reader.SetIFileHelper(&record);
        const double start = ThreadNanoseconds();
        if (!reader.SetImportTextFile(file, QStringLiteral("FDELIMETED"), QStringLiteral("|"), *elements, 1)) {
            std::printf("%s\n", qPrintable(reader.ErrorMessage()));
            return;
        }
        // The reader's setup is timed apart from reading so it is not charged per field.
        const double settings = ThreadNanoseconds() - start;
        QElapsedTimer clock;
        clock.start();
        bool read = false;
        if (keep != Keep::Streamed) {
            read = reader.ReadImportTextFile();
            if (keep == Keep::DataSet)
                read = read
                       && reader.TextFileDataRS()->RecordCount()
                              == static_cast<std::int64_t>(reader.AcceptedLines().Count());
        } else {
            engine::CFileReader::CheckedLine line;
            read = reader.OpenImportTextFile();
            // Reads until ReadNextLine returns anything but Line, or until opening failed.
            while (read && reader.ReadNextLine(line) == engine::CFileReader::LineRead::Line) {
            }
        }
        // The time since setup ended: the whole span from start less the setup span.
        const double ns = ThreadNanoseconds() - start - settings;
        // Wall time includes any wait for a core and is shown only as the "on the clock" figure.
        const double wall = static_cast<double>(clock.nsecsElapsed());
        const double fields = static_cast<double>(lines) * kFields;
        // With 100000 lines and 2e9 ns of CPU: 1e6 fields give 2000 ns/field, and 100000 / 2 s
        // gives 50000 lines/s.
        std::printf("%-44s %8.1f ns/field %10.0f lines/s  (on the clock %.1f ns/field; settings %.2f ms, %d failed "
                    "lines%s)\n",
                    name, ns / fields, lines / (ns / 1e9), wall / fields, settings / 1e6, record.failedLines,
                    read ? "" : ", READ FAILED");
    };
    // The three runs go in this order, each reopening the same file.
    run("field chain, lines handed over one at a time", Keep::Streamed);
    run("field chain, lines kept for the import", Keep::Lines);
    run("field chain and TextFileDataRS made of them", Keep::DataSet);
    bench::PrintLoad("at the end");
    return 0;
}
