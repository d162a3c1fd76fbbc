#pragma once

#include "engine/codes/CCodeTranslator.h"
#include "engine/reader/CheckedLines.h"
#include "engine/reader/FieldRule.h"
#include "engine/reader/FileLines.h"
#include "engine/reader/KnownTranslations.h"
#include "engine/reader/LineCharacters.h"
#include "engine/reader/LineCounter.h"
#include "engine/reader/LineFields.h"
#include "engine/reader/MalformedLines.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class IFileReadLog;

// Reads one import flat file (fixed width or delimited) under its file definition: every field
// of every line goes through trim, skip, translation, constant value, check, required check,
// formatting and default; rejected lines and failing fields go to the file's run record, and
// the lines that pass come out one at a time (ReadNextLine) or all in TextFileDataRS
// (ReadImportTextFile, which keeps them in AcceptedLines). The file is read in large blocks; a line
// that is well-formed UTF-8 is read as UTF-8, any other one a byte a character (a file written in a
// Windows code page), and the file's notes say how many lines beyond ASCII were read so and the
// first of them. A leading UTF-8 byte-order mark is no data, and a file that starts with a UTF-16
// byte-order mark (either byte order) is read as UTF-16, its notes saying in the same way how many
// lines held a surrogate without its pair, read as U+FFFD. Lengths and positions in a line
// count characters. Nothing is ever shown to the user, so an unattended run never stops on a dialog.
class CFileReader {
public:
    // A line that passed every check: its physical number, its text as read and each element's
    // prepared value in element order, nothing for a skipped element.
    struct CheckedLine {
        std::int32_t LineNumber = 0;
        QString Text;
        std::vector<std::optional<QString>> Values;
    };
    enum class LineRead { Line, End, Failed };

    // How many bytes of the file are read at a time.
    static constexpr std::size_t ReadBlockBytes = FileLines::ReadBlockBytes;
    // The first line of the message for a line whose fields do not match the element list.
    static const QString FieldCountMismatch;

    CFileReader();
    ~CFileReader();
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    // The file's run record, which must outlive the reading; sets its validation type to "RF".
    void SetIFileHelper(IFileReadLog* objFileHelper);
    // The text of the last failure; empty until one happens.
    const QString& ErrorMessage() const { return m_errorMessage; }
    // The accepted lines after ReadImportTextFile: one fixed-width text column per element, then
    // "linenumber". Its rows are made from AcceptedLines when first asked for, so a caller that
    // takes the lines themselves never pays for a record set of them.
    const adodb::RecordsetPtr& TextFileDataRS();
    // The lines ReadImportTextFile accepted, with each element's prepared value.
    const CheckedLines& AcceptedLines() const { return m_accepted; }
    // The element settings of the file, in element order (the import format).
    const std::vector<ElementSetting>& ElementSettings() const { return m_elements; }

    // Keeps the file's name, type ("SDF" fixed width; "FDELIMETED" delimited by strDelimeter;
    // any other type delimited by "|"), first line to read and element settings, and makes
    // TextFileDataRS. The run record must be attached first. False with ErrorMessage set when
    // either step fails.
    bool SetImportTextFile(const QString& strFileName, const QString& strFileType, const QString& strDelimeter,
                           adodb::Recordset& rsFieldElementList, std::int32_t intFirstLineToRead);
    // The limits of the column each element's value is stored in, in element order. A value
    // longer than its column, or a number its column does not hold, is refused as one longer
    // than its element is: its own line, with the field, the value and the column's limit. Set
    // after SetImportTextFile, which forgets them, and before the lines are read.
    void SetColumnLimits(const std::vector<adodb::ColumnLimits>& limits);
    bool ImportTextFileExists() const;
    // Called with the number of lines read so far, every linesPerCall lines, so a caller can keep
    // its window alive while a large file is read.
    using LinesReadCallback = std::function<void(int linesRead)>;

    // Reads the whole file into AcceptedLines (and so TextFileDataRS). False at once without a run record; False with
    // ErrorMessage set when the file cannot be opened or read (the lines read until then stay). Memory running out
    // raises std::bad_alloc here and in ReadAcceptedLines: it is no fault of a line.
    bool ReadImportTextFile(const LinesReadCallback& linesRead = {}, int linesPerCall = 1000);

    // Opens the file and starts the run record's line logging; False as ReadImportTextFile.
    bool OpenImportTextFile();
    // Reads on from the open file until `most` more lines are accepted, into AcceptedLines, which
    // then holds only those: a caller that takes the lines a part at a time never holds the whole
    // file. Line when that many were read (more may follow), End at the end of the file, Failed
    // as ReadImportTextFile. TextFileDataRS is made of whole reads only.
    LineRead ReadAcceptedLines(std::size_t most, const LinesReadCallback& linesRead = {}, int linesPerCall = 1000);
    // How many lines the open file accepts in all, foretold from the lines accepted so far (in
    // this part and the parts before it) and the share of the file's size they took; the lines
    // accepted so far once the file is read to its end. At most `most`, unless more are already
    // accepted: lines of a file whose first lines are shorter than the rest are foretold too many.
    std::size_t LinesForeseen(std::size_t most) const;
    // Tells the run record how many lines were read so far, as the end of the file does: for a
    // file whose import stops before its end.
    void CountLinesRead();
    // Whether the file is no longer what it was when OpenImportTextFile opened it (appended to,
    // written anew or replaced, or gone): what was read of it may be a part of one state and a
    // part of another.
    bool ChangedSinceOpened() const;
    // The next line that passes every check, logging the lines rejected on the way. At the end
    // of the file the line total goes to the run record and the file is closed; Failed, with
    // ErrorMessage set, when the file cannot be read on.
    LineRead ReadNextLine(CheckedLine& line);

private:
    // Where the fields of a line are: between its delimiters, or by the elements' lengths, none of
    // them negative (PlainWidths) or some (Widths).
    enum class FieldLayout : std::uint8_t { Delimited, PlainWidths, Widths };
    QString FailureText(const QString& lead, const std::exception& failure) const;
    void Fail(const QString& lead, const std::exception& failure);
    void CreateTxtFileRecordSet();
    // The room a line's values take beyond its bytes, once the rules' roads are settled.
    void SettleReadRoom();
    // The next line that passes every check, its values written as the line begun in AcceptedLines.
    LineRead ReadLine();
    // ReadLine, inlined where the lines are kept: a call a line, and the setting up of its loop
    // over the file's lines at every call, cost a usual line measurably.
    [[gnu::always_inline]] inline LineRead ReadLineInPlace();
    // Takes a line beyond ASCII as its characters, and counts it among the lines read a byte a
    // character or with U+FFFD when it is one.
    void DecodeLine(std::string_view bytes);
    // The current line's characters, made of its bytes when first asked for.
    const QString& LineText() { return m_line.Text(); }
    // Checks and prepares one line; false, after logging it, when the line is rejected. Every line
    // is checked: inlined where the lines are read.
    [[gnu::always_inline]] inline bool AddImportedRecord(std::string_view bytes);
    // The fields of a line that is no ASCII line free of "'", each on its characters; lineQuoted
    // tells whether the line holds a "'", which formatting removes.
    bool CheckFields(bool lineQuoted);
    // The fields of an ASCII line that holds no "'": each field on its bytes where its element's
    // way passes it, else on its characters. The usual line's: inlined where the lines are read,
    // whose loop then sets up once what every line's fields need.
    [[gnu::always_inline]] inline bool CheckAsciiFields();
    template <FieldLayout layout>
    [[gnu::always_inline]] inline bool CheckAsciiFieldsOf();
    // Takes the field read through every step of characters into its value; false after logging
    // the message of the step it fails.
    bool CheckCharacters(std::size_t index, QStringView read, bool lineQuoted, bool& logged);
    // Logs the message of a field's failing step: the line's first failing field (logged false),
    // or a further one. False, as the field fails.
    bool LogFailingField(const QString& message, bool& logged);
    void RejectLine(const QString& message, const QString& text, std::int32_t lineNumber);
    // Keeps the line read, or logs it when it cannot be kept. Every accepted line is kept: inlined
    // where the lines are read.
    [[gnu::always_inline]] inline void KeepLine();
    // Why a line with a value longer than a line keeps was refused: its field, its length and the
    // limit, then its first characters.
    QString TooLongValueRefusal();
    LineRead KeepLines(std::size_t most, const LinesReadCallback& linesRead, int linesPerCall);
    void AddRow(std::size_t line);
    QString ReadingFailureLead() const;
    // Tells the run record the lines read so far and, once each, the lines read byte by byte and
    // the lines read with U+FFFD for what could not be decoded.
    void TellLinesRead();

    IFileReadLog* m_fileHelper = nullptr;
    std::shared_ptr<CCodeTranslator> m_translator;
    QString m_errorMessage;
    QString m_fileName;
    LineFields m_fields;  // where the fields of a line are
    std::int32_t m_firstLineToRead = 1;
    std::vector<ElementSetting> m_elements;
    std::vector<FieldRule> m_rules;
    std::size_t m_readRoom = 0;  // what the roads of the rules read of a line's values (ReadRoom)
    qsizetype m_recordLength = 0;
    adodb::RecordsetPtr m_textFileData;
    CheckedLines m_accepted;
    std::size_t m_rowsMade = 0;  // accepted lines already in m_textFileData

    FileLines m_file;                    // the open file's lines
    std::size_t m_acceptedBefore = 0;    // lines accepted by the parts before AcceptedLines
    LineCharacters m_line;               // the current line
    bool m_asciiLine = false;            // the line is ASCII, read on its bytes
    // The values of a line handed on alone (ReadNextLine).
    std::vector<std::optional<CheckedLines::Utf8Value>> m_written;
    LineCounter m_lineNumber;
    LineCounter m_linesRead;
    bool m_readToEnd = false;
    // The lines beyond ASCII that were no well-formed UTF-8, read a byte a character, and the
    // lines of a UTF-16 file with a surrogate without its pair, read with U+FFFD for it.
    MalformedLines m_byteLines{QStringLiteral("UTF-8"), QStringLiteral("byte by byte, one byte a character")};
    MalformedLines m_undecodableLines{QStringLiteral("UTF-16"),
                                      QStringLiteral("with U+FFFD in place of what could not be decoded")};
};

}  // namespace engine
