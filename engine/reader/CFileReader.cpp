#include "engine/reader/CFileReader.h"

#include "engine/codes/CCodeTranslator.h"
#include "engine/reader/LineScan.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/FileFailure.h"
#include "engine/run/IFileReadLog.h"
#include "engine/text/Utf8Text.h"
#include "framework/values/ImportStatus.h"
#include "framework/values/basApplication.h"
#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

namespace engine {

namespace app = framework::basApplication;
using framework::ImportStatus;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kClassName = QStringLiteral("CFileReader");
// The width of "linenumber" of TextFileDataRS, and the largest line number it holds.
constexpr int kLineNumberWidth = 8;
constexpr std::int32_t kLargestLineNumber = 99999999;
// A date's column holds its accepted text whatever the element's length: a date of digits comes
// out as "mm/dd/yy", or as "mm/dd/yyyy" when its year lies outside the two-digit window.
constexpr int kLongDateWidth = 10;

bool IsBinaryCharacter(QChar c)
{
    return c.unicode() < 0x80 && LineScan::IsBinary(static_cast<unsigned char>(c.unicode()));
}

// The line as it is logged: a binary character would not survive the run log's text columns.
QString PrintableLine(QString text)
{
    std::replace_if(text.begin(), text.end(), IsBinaryCharacter, QLatin1Char('?'));
    return text;
}

}  // namespace

const QString CFileReader::FieldCountMismatch =
    QStringLiteral("Number of fields in the line does not match the import file specifications.");

CFileReader::CFileReader() = default;
CFileReader::~CFileReader() = default;

void CFileReader::SetIFileHelper(IFileReadLog* objFileHelper)
{
    m_fileHelper = objFileHelper;
    if (m_fileHelper)
        m_fileHelper->SetValidationType(QStringLiteral("RF"));
}

QString CFileReader::FailureText(const QString& lead, const std::exception& failure) const
{
    return FileFailureText(lead, m_fileName, failure, kClassName);
}

void CFileReader::Fail(const QString& lead, const std::exception& failure)
{
    m_errorMessage = FailureText(lead, failure);
}

bool CFileReader::SetImportTextFile(const QString& strFileName, const QString& strFileType,
                                    const QString& strDelimeter, adodb::Recordset& rsFieldElementList,
                                    std::int32_t intFirstLineToRead)
{
    m_fileName = strFileName;
    try {
        // The first line to read is kept as a 16-bit number, as the definition stores it.
        if (intFirstLineToRead > std::numeric_limits<std::int16_t>::max())
            throw com::ComError(com::errors::Overflow, kClassName);
        m_firstLineToRead = intFirstLineToRead;
        m_fields.SetLayout(strFileType, strDelimeter);
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error setting import file "), failure);
        return false;
    }

    try {
        m_elements = ElementSetting::FromElementList(
            rsFieldElementList, ElementFilling::Reader, [this](const QString& fieldName) {
                return m_fileHelper ? m_fileHelper->GetImpFieldName(fieldName) : fieldName;
            });
        if (m_elements.empty())
            throw com::ComError(com::errors::SubscriptOutOfRange, kClassName);
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error getting element settings for the import file "), failure);
        return false;
    }
    try {
        m_rules.clear();
        qsizetype start = 0;
        for (const ElementSetting& element : m_elements) {
            m_rules.emplace_back(element, start);
            start += element.FieldLength;
        }
        m_translator = gobjCodeTranslator;
        for (std::size_t i = 0; i < m_rules.size(); ++i) {
            FieldRule& rule = m_rules[i];
            if (!rule.translate)
                continue;
            if (!m_translator)
                throw com::ComError(com::errors::ObjectNotSet, kClassName);
            // A field kept in its line translates its values: without the items none would be.
            if (!rule.skipped)
                m_translator->RequireItems();
            rule.translation.emplace(m_translator->ImportCodeType(m_elements[i].CodeTypeId));
        }
        CreateTxtFileRecordSet();
        SettleReadRoom();
        m_fields.SetFields(
            std::none_of(m_rules.cbegin(), m_rules.cend(), [](const FieldRule& rule) { return rule.length < 0; }));
        m_accepted.Reset(m_elements.size());
        m_rowsMade = 0;
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error creating element records for the import file "), failure);
        return false;
    }
    return true;
}

void CFileReader::SetColumnLimits(const std::vector<adodb::ColumnLimits>& limits)
{
    for (std::size_t i = 0; i < m_rules.size() && i < limits.size(); ++i)
        m_rules[i].SetColumn(limits[i]);
    SettleReadRoom();
}

void CFileReader::SettleReadRoom()
{
    m_readRoom = 0;
    for (const FieldRule& rule : m_rules)
        m_readRoom += rule.ReadRoom();
}

void CFileReader::CreateTxtFileRecordSet()
{
    auto set = std::make_shared<adodb::Recordset>();
    m_recordLength = 0;
    const int attributes = adodb::FieldAttributeEnum::Updatable | adodb::FieldAttributeEnum::IsNullable;
    for (const ElementSetting& element : m_elements) {
        const bool date = app::FieldKindOf(element.DataType) == app::FieldKind::SmallDateTime;
        const int width = date ? std::max<int>(element.FieldLength, kLongDateWidth) : element.FieldLength;
        set->Fields().Append(element.FieldName, adodb::DataTypeEnum::Char, width, attributes);
        m_recordLength += element.FieldLength;
    }
    set->Fields().Append(QStringLiteral("linenumber"), adodb::DataTypeEnum::Char, kLineNumberWidth, attributes);
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->SetCursorType(adodb::CursorTypeEnum::OpenStatic);
    set->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
    set->Open();
    m_textFileData = std::move(set);
}

bool CFileReader::ImportTextFileExists() const
{
    return FileLines::Exists(m_fileName);
}

QString CFileReader::ReadingFailureLead() const
{
    return m_fields.FixedWidth() ? QStringLiteral("Error reading SDF import file ")
                        : QStringLiteral("Error reading CSV import file ");
}

bool CFileReader::OpenImportTextFile()
{
    if (!m_fileHelper)
        return false;
    try {
        if (m_elements.empty())
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
        m_file.Open(m_fileName);
        m_acceptedBefore = 0;
        m_readToEnd = false;
        m_lineNumber.Reset();
        m_linesRead.Reset();
        m_byteLines.Reset();
        m_undecodableLines.Reset();
        m_fileHelper->StartFileLine(static_cast<std::int16_t>(m_elements.size()));
        return true;
    } catch (const std::exception& failure) {
        Fail(ReadingFailureLead(), failure);
        return false;
    }
}

bool CFileReader::ChangedSinceOpened() const
{
    return m_file.ChangedSinceOpened(m_fileName);
}

std::size_t CFileReader::LinesForeseen(std::size_t most) const
{
    const std::size_t accepted = m_acceptedBefore + m_accepted.Count();
    const std::uint64_t taken = m_file.BytesTaken();
    if (taken == 0 || m_file.Size() <= taken)
        return accepted;
    const double foreseen = double(accepted) * double(m_file.Size()) / double(taken);
    return std::size_t(std::clamp(foreseen, double(accepted), double(std::max(most, accepted))));
}

inline bool CFileReader::AddImportedRecord(std::string_view bytes)
{
    // The scan splits a line whose delimiter is a byte as it reads it; an ASCII line is then
    // checked on its bytes, any other one on its characters.
    const bool bytesSplit = m_fields.BytesSplit();
    const LineBytes kinds = m_fields.Scan(bytes);
    if (kinds.beyondAscii)
        DecodeLine(bytes);
    else
        m_line.TakeAscii(bytes);
    m_asciiLine = !kinds.beyondAscii && (m_fields.FixedWidth() || bytesSplit);
    // Lengths and positions count characters, as the file definition does.
    if (kinds.binary) {
        const QString& text = LineText();
        const auto at = std::find_if(text.cbegin(), text.cend(), IsBinaryCharacter);
        const qsizetype unit = at - text.cbegin();
        RejectLine(QStringLiteral("The line holds a binary character (code %1) at position %2.")
                       .arg(at->unicode())
                       .arg(sys::characters::Count(QStringView(text).first(unit)) + 1),
                   PrintableLine(text), m_lineNumber);
        return false;
    }
    const qsizetype length = !kinds.beyondAscii ? qsizetype(bytes.size())
                             : m_line.Pairs()   ? sys::characters::Count(LineText())
                                                : LineText().size();
    if (m_fields.FixedWidth() && length != m_recordLength) {
        RejectLine(QStringLiteral("The line length does not match the file specification.") + kCrLf
                       + QStringLiteral("Required line length is %1 characters. Line length is %2 characters.")
                             .arg(m_recordLength)
                             .arg(length),
                   LineText(), m_lineNumber);
        return false;
    }
    if (length == 0) {
        RejectLine(QStringLiteral("The line was empty."), LineText(), m_lineNumber);
        return false;
    }
    if (!m_fields.FixedWidth()) {
        std::size_t fields = 0;
        if (m_asciiLine) {
            fields = m_fields.ScannedFields();
        } else {
            fields = m_fields.Split(LineText());
        }
        if (fields != m_elements.size()) {
            RejectLine(FieldCountMismatch + kCrLf
                           + QStringLiteral("Required number of fields is %1. Number of fields in the line is %2.")
                                 .arg(m_elements.size())
                                 .arg(fields),
                       LineText(), m_lineNumber);
            return false;
        }
    }
    // A "'" anywhere in the line takes every field the way of characters, which removes it. Told
    // here: the way of characters is a large call, which sets up more than the ASCII way needs.
    if (m_asciiLine && !kinds.quoted)
        return CheckAsciiFields();
    return CheckFields(kinds.quoted);
}

inline CFileReader::LineRead CFileReader::ReadLineInPlace()
{
    if (!m_file.IsOpen() || !m_fileHelper)
        return m_readToEnd ? LineRead::End : LineRead::Failed;
    try {
        std::string_view bytes;
        while (m_file.Next(bytes)) {
            ++m_lineNumber;
            if (!bytes.empty() && bytes.back() == '\r')
                bytes.remove_suffix(1);
            if (m_lineNumber < m_firstLineToRead)
                continue;
            ++m_linesRead;
            if (AddImportedRecord(bytes))
                return LineRead::Line;
        }
        TellLinesRead();
        m_file.Close();
        m_readToEnd = true;
        return LineRead::End;
    } catch (const std::bad_alloc&) {
        // Memory, not the file, failed: the caller hears of it as such.
        throw;
    } catch (const std::exception& failure) {
        Fail(ReadingFailureLead(), failure);
        m_file.Close();
        return LineRead::Failed;
    }
}

CFileReader::LineRead CFileReader::ReadLine()
{
    return ReadLineInPlace();
}

CFileReader::LineRead CFileReader::ReadNextLine(CheckedLine& line)
{
    const LineRead read = ReadLine();
    if (read != LineRead::Line)
        return read;
    line.LineNumber = m_lineNumber;
    line.Text = LineText();
    // The line was written where the kept lines are, and is not kept: the next line takes its place.
    m_accepted.WrittenValues(m_written);
    line.Values.resize(m_written.size());
    for (std::size_t i = 0; i < m_written.size(); ++i) {
        if (m_written[i])
            line.Values[i] = m_written[i]->Text();
        else
            line.Values[i].reset();
    }
    return read;
}

bool CFileReader::ReadImportTextFile(const LinesReadCallback& linesRead, int linesPerCall)
{
    if (!m_fileHelper)
        return false;
    try {
        // Reading needs the settings SetImportTextFile made.
        if (m_elements.empty())
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error reading import file "), failure);
        return false;
    }
    if (!OpenImportTextFile())
        return false;
    return KeepLines(std::numeric_limits<std::size_t>::max(), linesRead, linesPerCall) == LineRead::End;
}

CFileReader::LineRead CFileReader::ReadAcceptedLines(std::size_t most, const LinesReadCallback& linesRead,
                                                     int linesPerCall)
{
    m_acceptedBefore += m_accepted.Count();
    m_accepted.Reset(m_accepted.Columns());
    m_rowsMade = 0;
    return KeepLines(most, linesRead, linesPerCall);
}

void CFileReader::CountLinesRead()
{
    if (m_fileHelper)
        TellLinesRead();
}

void CFileReader::TellLinesRead()
{
    m_fileHelper->SetTotalLineNumber(m_linesRead);
    for (MalformedLines* lines : {&m_byteLines, &m_undecodableLines}) {
        if (const std::optional<QString> note = lines->UntoldNote())
            m_fileHelper->AddMessage(*note);
    }
}

inline void CFileReader::KeepLine()
{
    try {
        // The line's number must fit its column of TextFileDataRS, as every value fits its own.
        if (m_lineNumber > kLargestLineNumber)
            throw com::ComError(com::errors::Overflow, kClassName);
        m_accepted.KeepLine(m_lineNumber);
    } catch (const std::bad_alloc&) {
        // No fault of the line: memory ran out, and no line is logged for it.
        throw;
    } catch (const std::exception& failure) {
        // The line is not kept, and the run goes on with the next line.
        QString message =
            QStringLiteral("Adding of the imported records from the file ") + m_fileName + QStringLiteral(" failed.");
        if (dynamic_cast<const std::length_error*>(&failure))
            message += kCrLf + TooLongValueRefusal();
        RejectLine(message, LineText(), m_lineNumber);
    }
}

QString CFileReader::TooLongValueRefusal()
{
    // The line's values are still where it was written, the one too long among them. Its reason
    // comes first and only its first characters are told: the whole value would bury the reason
    // in the run log and the report.
    constexpr qsizetype kToldCharacters = 32;
    m_accepted.WrittenValues(m_written);
    for (std::size_t column = 0; column < m_written.size() && column < m_elements.size(); ++column) {
        if (!m_written[column])
            continue;
        const std::size_t characters = m_written[column]->Characters();
        if (characters <= CheckedLines::kMaxValueLength)
            continue;
        const QString value = m_written[column]->Text();
        // One pass of arg: a title or a value that holds "%2" stays as it is.
        return QStringLiteral("%1 field value of %2 characters is longer than the %3 characters a field value can "
                              "hold. It begins [%4].")
            .arg(m_elements[column].ColumnTitle, QString::number(characters),
                 QString::number(CheckedLines::kMaxValueLength),
                 sys::characters::Left(value, kToldCharacters).toString());
    }
    return QStringLiteral("A field value is longer than the %1 characters a field value can hold.")
        .arg(CheckedLines::kMaxValueLength);
}

CFileReader::LineRead CFileReader::KeepLines(std::size_t most, const LinesReadCallback& linesRead, int linesPerCall)
{
    try {
        int lines = 0;
        while (m_accepted.Count() < most) {
            const LineRead read = ReadLineInPlace();
            if (read != LineRead::Line)
                return read;
            KeepLine();
            if (linesRead && linesPerCall > 0 && ++lines % linesPerCall == 0)
                linesRead(lines);
        }
        return LineRead::Line;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        // A failure of the reading itself, not of the file's lines, which ReadLine reports.
        Fail(QStringLiteral("Error reading import file "), failure);
        m_file.Close();
        return LineRead::Failed;
    }
}

const adodb::RecordsetPtr& CFileReader::TextFileDataRS()
{
    for (; m_textFileData && m_rowsMade < m_accepted.Count(); ++m_rowsMade)
        AddRow(m_rowsMade);
    return m_textFileData;
}

void CFileReader::AddRow(std::size_t line)
{
    adodb::Recordset& rows = *m_textFileData;
    rows.AddNew();
    adodb::Fields& fields = rows.Fields();
    for (std::size_t i = 0; i < m_accepted.Columns(); ++i) {
        if (std::optional<QString> value = m_accepted.Text(line, i))
            fields[static_cast<int>(i)].SetValue(std::move(*value));
    }
    fields[static_cast<int>(m_accepted.Columns())].SetValue(QString::number(m_accepted.LineNumber(line)));
    rows.Update();
}

void CFileReader::RejectLine(const QString& message, const QString& text, std::int32_t lineNumber)
{
    app::AddInvalidLine(*m_fileHelper, message, text, lineNumber, false, ImportStatus::Failed);
    app::AddLineError(*m_fileHelper, ImportStatus::Failed, 0);
}

void CFileReader::DecodeLine(std::string_view bytes)
{
    const bool utf8 = m_line.TakeDecoded(bytes, m_fields.FixedWidth());
    if (m_file.HadUndecodable(m_lineNumber))
        m_undecodableLines.Count(m_lineNumber);
    // A line in a Windows code page, read one byte one character, is told.
    if (!utf8)
        m_byteLines.Count(m_lineNumber);
}

bool CFileReader::CheckFields(bool lineQuoted)
{
    // Each value is written where the line is kept, as its field is checked.
    m_accepted.BeginLine();
    const std::size_t count = m_rules.size();
    const bool delimitedAscii = m_asciiLine && !m_fields.FixedWidth();
    FieldEnds ends = delimitedAscii ? m_fields.AsciiFields(m_line.Bytes()) : FieldEnds();
    bool valid = true;
    bool logged = false;
    for (std::size_t i = 0; i < count; ++i) {
        FieldRule& rule = m_rules[i];
        // Every field of a delimited ASCII line is taken, in order, to find where the next starts.
        const std::string_view delimitedField = delimitedAscii ? ends.Next() : std::string_view();
        if (rule.skipped) {
            m_accepted.PutNone(i);
            continue;
        }
        using sys::characters::WithoutBlanksWordWise;
        QStringView field;
        if (delimitedAscii)
            field = rule.Widened(WithoutBlanksWordWise(delimitedField));
        else if (m_asciiLine)
            field = rule.Widened(
                WithoutBlanksWordWise(m_fields.FixedWidthBytes(m_line.Bytes(), rule.start, rule.length)));
        else
            field = WithoutBlanksWordWise(m_fields.FixedWidth() ? m_line.Cut(rule.start, rule.length) : m_fields.Part(i));
        // Every field of such a line is checked so: taken here, without a call of its own.
        const QString message = rule.TakeCharacters(m_elements[i], field, lineQuoted, m_accepted, i);
        valid = (message.isEmpty() || LogFailingField(message, logged)) && valid;
    }
    return valid;
}

inline bool CFileReader::CheckAsciiFields()
{
    if (!m_fields.FixedWidth())
        return CheckAsciiFieldsOf<FieldLayout::Delimited>();
    return m_fields.PlainWidths() ? CheckAsciiFieldsOf<FieldLayout::PlainWidths>() : CheckAsciiFieldsOf<FieldLayout::Widths>();
}

template <CFileReader::FieldLayout layout>
inline bool CFileReader::CheckAsciiFieldsOf()
{
    const std::size_t count = m_rules.size();
    FieldRule* const rules = m_rules.data();
    const std::string_view line = m_line.Bytes();
    FieldEnds ends;
    if constexpr (layout == FieldLayout::Delimited)
        ends = m_fields.AsciiFields(line);
    // The line may be read past its end (FileLines), as a short field's bytes are copied.
    static_assert(FileLines::ReadablePastLine >= CheckedLines::kShortCopyBytes);
    const char* const lineEnd = line.data() + line.size() + FileLines::ReadablePastLine;
    CheckedLines& lines = m_accepted;
    // Each value is written where the line is kept, as its field is checked. The fields between
    // delimiters, or cut by lengths none of which is negative, are apart: the line's bytes, and
    // what the roads of numbers and dates read of them, are room for all of them.
    constexpr bool kFieldsApart = layout != FieldLayout::Widths;
    lines.BeginLine(kFieldsApart ? line.size() + m_readRoom : 0);
    bool valid = true;
    bool logged = false;
    for (std::size_t i = 0; i < count; ++i) {
        FieldRule& rule = rules[i];
        const AsciiRoad road = rule.road;
        std::string_view field;
        // A skipped field of a delimited line is still taken: the next starts after it.
        if constexpr (layout == FieldLayout::Delimited)
            field = ends.Next();
        if (road == AsciiRoad::Skipped) {
            lines.PutNone(i);
            continue;
        }
        if constexpr (layout == FieldLayout::PlainWidths)
            field = LineFields::WholeField(line, std::size_t(rule.start), std::size_t(rule.length));
        else if constexpr (layout == FieldLayout::Widths)
            field = m_fields.FixedWidthBytes(line, rule.start, rule.length);
        field = sys::characters::WithoutBlanksWordWise(field);
        // The usual text is told here; the other ways ask more of a value.
        if (road == AsciiRoad::Text) [[likely]] {
            if (FieldRule::ShowsFittingAscii(field, rule.asciiMost)) {
                if constexpr (kFieldsApart)
                    lines.PutAsciiInRoom(i, field, lineEnd);
                else
                    lines.PutAscii(i, field);
                continue;
            }
        } else if (rule.TakesAsciiRoad<kFieldsApart>(field, lineEnd, lines, i)) {
            continue;
        }
        valid = CheckCharacters(i, rule.Widened(field), false, logged) && valid;
    }
    return valid;
}

bool CFileReader::CheckCharacters(std::size_t index, QStringView read, bool lineQuoted, bool& logged)
{
    const QString message = m_rules[index].TakeCharacters(m_elements[index], read, lineQuoted, m_accepted, index);
    return message.isEmpty() || LogFailingField(message, logged);
}

bool CFileReader::LogFailingField(const QString& message, bool& logged)
{
    app::AddInvalidLine(*m_fileHelper, message, LineText(), m_lineNumber, logged, ImportStatus::FailingFields);
    app::AddLineError(*m_fileHelper, ImportStatus::FailingFields, 1);
    logged = true;
    return false;
}

}  // namespace engine
