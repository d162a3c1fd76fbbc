// The flat-file reader with its whole field chain over a file made of the input (the first line
// chooses the layout, the first line to read and the file's encoding, see FlatFileInput). Every
// line read is either handed on or logged as failed, once; each line's text is the text its bytes
// decode to (UTF-8 when well-formed, else a byte a character; UTF-16 by the byte-order mark); a
// line handed on holds values that fit their columns and that the import can store; no box is shown.
#include "engine/reader/CFileReader.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/IFileReadLog.h"
#include "framework/values/basApplication.h"
#include "fuzz/support/FlatFileInput.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzProgram.h"
#include "fuzz/support/FuzzSqlite.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/system/NumericText.h"
#include "tests/support/program/ElementRows.h"

#include <QFile>
#include <QSet>

namespace {

using framework::ImportStatus;

// One line the reader logged: its text and number, then every message and result reported after it
// and before the next line.
struct Logged {
    QString text;
    std::int32_t number = 0;
    QStringList messages;
    // Counted rather than kept, since the checks below only compare how many results a line got
    // with how many reasons it gave.
    int results = 0;
};

// A run record that keeps what the reader logs.
class RunRecord : public engine::IFileReadLog {
public:
    // Each call opens a new entry. The messages and results that follow attach to the latest
    // entry, so their order of arrival decides which line they belong to.
    bool AddFileLine(const QString& strLineText, std::int32_t lngLineNumber) override
    {
        lines.push_back({strLineText, lngLineNumber, {}, 0});
        return true;
    }
    void AddFileLineMessage(const QString& strMessage) override
    {
        // A message with no line opened before it has no line to belong to, so the run stops here.
        fuzz::Require(!lines.empty(), "a message before its line");
        lines.back().messages << strMessage;
    }
    void AddFileLineResult(ImportStatus, std::int16_t) override
    {
        fuzz::Require(!lines.empty(), "a result before its line");
        ++lines.back().results;
    }
    void SetValidationType(const QString&) override {}
    void AddMessage(const QString&) override {}
    // Every line is accepted for reading.
    bool StartFileLine(std::int16_t) override { return true; }
    // The total starts at -1, so a reader that never reports a total fails the comparison with the
    // lines read.
    void SetTotalLineNumber(std::int32_t lngTotalLineNumber) override { total = lngTotalLineNumber; }
    // Import field names come back unchanged.
    QString GetImpFieldName(const QString& strFieldName) override { return strFieldName; }

    std::int32_t total = -1;
    std::vector<Logged> lines;
};

// The layout of file F1 as element rows. It covers the required, skipped, constant and if-empty
// fields, the case and phone formats, the date, decimal, integer and bit types, and the STAT code
// translation.
const std::vector<testsupport::ElementRow> kElements = {
    {.field = "ID", .length = "6", .usage = "REQYES"},
    {.field = "NAME", .length = "12", .format = "UCASE"},
    {.field = "BDATE", .length = "10", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
    {.field = "AMOUNT", .length = "8", .dataType = "DECIMAL"},
    {.field = "COUNT", .length = "4", .dataType = "INT", .valueType = "IFEMPTY", .value = "0"},
    {.field = "STATUS", .length = "8", .codeType = "STAT"},
    {.field = "PHONE", .length = "14", .format = "EXTPHONE"},
    {.field = "SSN", .length = "11", .format = "EXTSSN"},
    {.field = "FLAG", .length = "1", .dataType = "BIT"},
    {.field = "KIND", .length = "3", .valueType = "CONSTVAL", .value = "ABC"},
    {.field = "NOTE", .length = "6", .usage = "SKIPIT"},
    {.field = "DAY", .length = "8", .dataType = "SMALLDATETIME", .format = "MMDDYYYY"},
    {.field = "CITY", .length = "10", .format = "PCASE"},
};

// The element list is built once in LLVMFuzzerInitialize and reused by every input. It is
// dereferenced below, so it must be set before the first input runs.
adodb::RecordsetPtr& ElementList()
{
    static adodb::RecordsetPtr list;
    return list;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // SQLite is configured before the application starts.
    fuzz::ConfigureSqliteFirst();
    fuzz::StartApplication(argc, argv);
    fuzz::FuzzProgram& program = fuzz::FuzzProgram::Instance();
    // The second translation, 'LONGER THAN IT', is 14 characters, wider than STATUS's length of 8.
    // The field chain therefore meets a code whose translation does not fit its column.
    program.ExecuteStaging(QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES "
                                          "('T1', 'STAT', 'A', 'ACTIVE'), ('T2', 'STAT', 'L', 'LONGER THAN IT')"));
    // This runs after the insert, so the code objects it renews can see the STAT rows.
    engine::RenewCodeObjects();
    ElementList() = testsupport::WriteElementRows(fuzz::FuzzProgram::Instance().LinkDatabase(), QStringLiteral("F1"),
                                                  QStringLiteral("F1"), kElements);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzProgram& program = fuzz::FuzzProgram::Instance();
    // The program's records are cleared at the start of each input, so the box and trap checks
    // below concern only this input.
    program.ClearRecords();
    const fuzz::FlatFileInput input = fuzz::FlatFileInput::Read(fuzz::Bytes(data, size));
    const int firstLine = input.firstLine;

    const QString path = program.ImportFolder() + QStringLiteral("/reader.txt");
    {
        // The file sits in its own block so it is closed before the reader opens the same path.
        QFile file(path);
        fuzz::Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the file cannot be written");
        file.write(input.File());
    }

    RunRecord record;
    engine::CFileReader reader;
    reader.SetIFileHelper(&record);
    fuzz::Require(reader.SetImportTextFile(path,
                                           input.fixedWidth ? QStringLiteral("SDF") : QStringLiteral("FDELIMETED"),
                                           input.delimiter, *ElementList(), firstLine),
                  "the definition is refused", reader.ErrorMessage());
    fuzz::Require(reader.ReadImportTextFile(), "the file is not read", reader.ErrorMessage());

    // Every line read is counted, and is either logged once or handed on: each rejected line is
    // logged once under its own number, every reason it gives (the line's, or each failing
    // field's) with its result, and no result without its reason.
    const QStringList texts = fuzz::FlatFileInput::LineTexts(input.File());
    // Line numbers are 1-based. A number outside the file yields a marker text, so the comparison
    // reports the stray number instead of indexing out of range.
    const auto expectedText = [&](std::int32_t number) {
        return number >= 1 && number <= texts.size() ? texts[number - 1] : QStringLiteral("<no such line>");
    };
    const int lines = input.LinesToRead();
    fuzz::Require(record.total == lines, "the line total is not the lines read",
                  QStringLiteral("%1 counted, %2 read").arg(record.total).arg(lines));
    // The last line read: with a first line of 3 and 5 lines read, the lines are 3 to 7 and
    // lastLine is 7.
    const std::int32_t lastLine = firstLine - 1 + lines;
    QSet<std::int32_t> logged;
    // Starting one below the first line makes the first logged number at least firstLine.
    // Requiring each number to be greater than the one before also rules out a line logged twice.
    std::int32_t previous = firstLine - 1;
    for (const Logged& line : record.lines) {
        fuzz::Require(line.number > previous && line.number <= lastLine,
                      "a logged line number is out of order, logged twice or out of the file",
                      QString::number(line.number));
        fuzz::Require(!line.messages.isEmpty(), "a logged line does not say why", QString::number(line.number));
        fuzz::Require(line.results == line.messages.size(), "a logged line's results are not one for each reason",
                      QStringLiteral("line %1: %2 results, %3 reasons")
                          .arg(line.number)
                          .arg(line.results)
                          .arg(line.messages.size()));
        // A binary character is logged as "?".
        QString text = expectedText(line.number);
        // Control characters other than tab, and DEL (0x7F), are replaced so the expected text
        // matches the logged form.
        for (QChar& c : text) {
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
                c = QLatin1Char('?');
        }
        fuzz::Require(line.text == text, "a logged line's text is not what its bytes decode to",
                      line.text + QStringLiteral(" <> ") + text);
        // A message with this opening means a line passed its field checks but its values could
        // not be added.
        for (const QString& message : line.messages)
            fuzz::Require(!message.startsWith(QLatin1String("Adding of the imported records")),
                          "a line passed its checks but its values do not fit", message);
        logged.insert(line.number);
        previous = line.number;
    }
    adodb::Recordset& rows = *reader.TextFileDataRS();
    const int handedOn = static_cast<int>(rows.RecordCount());
    // Each line read is either logged or handed on. For example, 5 lines read with 2 logged leaves
    // 3 rows handed on.
    fuzz::Require(handedOn + static_cast<int>(record.lines.size()) == lines, "lines are lost or counted twice",
                  QStringLiteral("%1 handed on, %2 logged, %3 read").arg(handedOn).arg(record.lines.size()).arg(lines));

    // What is handed on can be stored: numbers are numbers, dates are dates, and no box shows.
    namespace app = framework::basApplication;
    QSet<std::int32_t> handedOnLines;
    // The walk over the rows starts only when the reader handed on at least one row.
    if (handedOn > 0) {
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
            // The line number is read as text and then as an integer.
            const std::int32_t number = rows.Fields()[QStringLiteral("linenumber")].Value().toString().toInt();
            fuzz::Require(!logged.contains(number), "a logged line is handed on too", QString::number(number));
            fuzz::Require(number >= firstLine && number <= lastLine && !handedOnLines.contains(number),
                          "a line is handed on twice or is out of the file", QString::number(number));
            handedOnLines.insert(number);
            const QString amount = rows.Fields()[QStringLiteral("AMOUNT")].Value().toString().trimmed();
            // An empty amount passes; any other text must read as a number.
            fuzz::Require(amount.isEmpty() || sys::NumericText::isNumeric(amount), "a number that is no number",
                          amount);
            for (const char* date : {"BDATE", "DAY"}) {
                // The import stores a blank date as no date without converting it.
                const QString text = rows.Fields()[QLatin1String(date)].Value().toString();
                if (QStringView(text).trimmed().isEmpty())
                    continue;
                // The date is converted the way the import converts a DBDate column. The result
                // must be a Date variant.
                const sys::Variant stored = app::ConvertImportedFieldValue(adodb::DataTypeEnum::DBDate, text, QString(),
                                                                           QString(), QString(), 0);
                fuzz::Require(stored.kind() == sys::Variant::Kind::Date, "a date the reader accepts cannot be stored",
                              text);
                // The box check follows each conversion, so a box is reported together with the
                // date text that raised it.
                fuzz::Require(program.Boxes().empty(), "storing a date the reader accepts shows a box",
                              QLatin1String(date) + QStringLiteral(" [") + text + QLatin1Char(']'));
            }
        }
    }
    // After the whole pass, no box and no trapped failure may remain from either reading or
    // storing.
    fuzz::Require(program.Boxes().empty() && program.Trapped().empty(), "the reader showed a box or trapped a failure",
                  program.RecordsText());

    // Read again a line at a time: the same lines are handed on, each with the text its bytes decode to.
    RunRecord again;
    // A second reader with its own run record reads the same file and layout, this time a line at
    // a time. The first reader's log stays untouched.
    engine::CFileReader streamed;
    streamed.SetIFileHelper(&again);
    fuzz::Require(streamed.SetImportTextFile(path,
                                             input.fixedWidth ? QStringLiteral("SDF") : QStringLiteral("FDELIMETED"),
                                             input.delimiter, *ElementList(), firstLine)
                      && streamed.OpenImportTextFile(),
                  "the file is not opened again", streamed.ErrorMessage());
    engine::CFileReader::CheckedLine line;
    int streamedLines = 0;
    // Reading stops at the first result that is not a line.
    while (streamed.ReadNextLine(line) == engine::CFileReader::LineRead::Line) {
        ++streamedLines;
        // Together with the count check after the loop, this ties the streamed lines to the rows
        // the whole read handed on.
        fuzz::Require(handedOnLines.contains(line.LineNumber),
                      "a line is handed on that reading the file whole was not", QString::number(line.LineNumber));
        // A streamed line's text is checked against the decoded bytes without any replacement of
        // control characters.
        fuzz::Require(line.Text == expectedText(line.LineNumber), "a line's text is not what its bytes decode to",
                      line.Text + QStringLiteral(" <> ") + expectedText(line.LineNumber));
    }
    // The streamed count must equal the rows handed on by the whole read.
    fuzz::Require(streamedLines == handedOn, "reading a line at a time hands on other lines",
                  QStringLiteral("%1 <> %2").arg(streamedLines).arg(handedOn));
    return 0;
}
