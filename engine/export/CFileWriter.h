#pragma once

#include "engine/codes/CCodeTranslator.h"
#include "engine/export/ReplacingFile.h"
#include "engine/run/ElementSetting.h"
#include "engine/text/Utf8Line.h"
#include "framework/values/DateConversion.h"
#include "framework/values/basApplication.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace adodb {
class Field;
class Recordset;
class ServerRow;
}  // namespace adodb

namespace engine {

class IFileReadLog;

// Writes one export flat file under its file definition: an optional header line of the
// written elements' names, then one line per staging row handed over, every value formatted
// and translated by the element settings (a date in the form its element's format word names,
// see DateConversion::ExportForm); CR LF after every line. "SDF" runs the values
// together as they are; every other type joins the trimmed values by the delimiter
// ("FDELIMETED": the definition's, otherwise "|"), one field per written element.
//
// The file is written beside its target under a temporary name and takes the target's place
// only when CloseExportFile finds every line written: a failed export leaves an earlier file
// as it was, and a write that failed (a full disk) fails the file instead of leaving it cut.
class CFileWriter {
public:
    CFileWriter();
    ~CFileWriter();
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    // The text of the last failure; empty until one happens.
    const QString& ErrorMessage() const { return m_errorMessage; }
    // The file's run record, which must outlive the writing; sets its validation type to "WF".
    void SetIFileHelper(IFileReadLog* objFileHelper);

    // Keeps the file's name, type, delimiter, element list and header flag, and builds the
    // element settings (effective format) and the header line. The run record must be attached
    // first. False with ErrorMessage set when the settings cannot be built.
    bool SetExportTextFile(const QString& strFileName, const QString& strFileType, const QString& strDelimeter,
                           adodb::Recordset& rsFieldElementList, bool blnCanAddHeader);
    // Starts the new file and writes the header line when asked for; false with ErrorMessage
    // set when it cannot be created.
    bool CreateExportFile();
    // Writes the line of the current row, whose fields stand in element order, one per element.
    // True when at least one element was written; false when the row was dropped (a required
    // element is empty), held no written element, or could not be read.
    bool ExportTableRecord(adodb::Recordset& rsExportData);
    // Makes the file whole and durable beside its target, leaving only its putting in place to
    // CloseExportFile; false with ErrorMessage set when a line could not be written or the file
    // cannot be completed, and the file is then dropped.
    bool CompleteExportFile();
    // Completes the file and puts it in its target's place; false with ErrorMessage set when it
    // cannot be, and the target then stays as it was.
    bool CloseExportFile();
    // Drops the file written so far; the target stays as it was.
    void DiscardExportFile();

private:
    void Fail(const QString& lead, const QString& procedure, const std::exception& failure);
    // Ends the file with end, letting it go when it failed or when last.
    bool EndExportFile(const std::function<void(ReplacingFile&)>& end, bool last);
    bool GetElementSetting(adodb::Recordset& rsFieldElementList);
    void AddFieldToHeaderLine(const ElementSetting& element);
    // Writes the line in m_line, ended by CR LF.
    void WriteLine();
    void BindFields(adodb::Recordset& rsExportData);

    IFileReadLog* m_fileHelper = nullptr;
    std::shared_ptr<CCodeTranslator> m_translator;
    QString m_errorMessage;
    QString m_fileName;
    bool m_fixedWidth = false;
    QString m_delimiter;
    std::string m_delimiterBytes;  // the delimiter in UTF-8
    bool m_canAddHeader = false;
    QString m_headerLine;
    std::vector<ElementSetting> m_elements;
    // How an element's values are written, settled once a file.
    struct ElementPlan {
        framework::basApplication::FieldFormatter formatter;
        // Which values the formatter takes as its validator's accepted values, formatted in place:
        // every text holding no "'" (a text word that keeps a text or changes its case, a word of
        // no known type), a finite number's exact text (a number word), or none (any other word,
        // which checks and formats a value anew).
        enum class InPlace { Texts, Numbers, None } inPlace;
        static InPlace InPlaceOf(const framework::basApplication::FieldFormatter& formatter,
                                 framework::basApplication::FieldKind kind);
        bool translated;  // the values are translated by the element's code type
        CCodeTranslator::CodeType codes;  // its items, when they are
        bool unpadded;    // the values may be read without the blanks that pad them: trimmed anyway
        // A date element's values leave in the form its format word names.
        std::optional<framework::DateConversion::ExportForm> dateForm;
    };
    // The formatted text of field i, before its translation, on the current row; it stands while
    // the data set stays on the row and the field's text is not asked for again.
    QStringView FieldText(std::size_t i);
    // FieldText of a value the row holds as plain ASCII bytes (a text, or a date) and the
    // formatter writes byte for byte: the same text as bytes, standing as FieldText's does. None
    // for any other value, which FieldText formats as characters.
    std::optional<std::string_view> AsciiFieldText(std::size_t i);
    // AsciiFieldText of a value that is neither a text nor a date: a number, a logical.
    std::optional<std::string_view> AsciiValueText(std::size_t i, const sys::Variant& value);
    std::vector<ElementPlan> m_plans;
    std::unique_ptr<ReplacingFile> m_file;
    bool m_writeFailed = false;
    // A bound field, with what its type says of its values, settled once a data set.
    struct BoundField {
        const adodb::Field* field = nullptr;
        bool date = false;      // of a date type: a value leaves as the date it holds
        bool number = false;    // of a number type but a single float: as the exact text of what is stored
        bool textAsIs = false;  // a text value is its own text (a database date's text is read as a date)
        bool bytes = false;     // a text is formatted from its bytes where it is plain ASCII
    };
    // An element's texts on the current row, in buffers kept from one row to the next.
    struct ElementText {
        QString value;  // the field's value as text
        QString made;   // the value formatted, when the formatter writes it anew
        std::string valueBytes;  // a value that is no text as the bytes of its text
        std::string madeBytes;   // a value formatted as bytes
    };
    // The data set whose fields are bound, and its fields in element order.
    const adodb::Recordset* m_data = nullptr;
    // The data set's current row where it holds its values so, read as bytes; null otherwise.
    const adodb::ServerRow* m_held = nullptr;
    std::vector<BoundField> m_fields;
    std::vector<ElementText> m_texts;
    Utf8Line m_line;  // the line being written
    QString m_codeKey;  // a value of bytes as characters, to look up its translation
};

}  // namespace engine
