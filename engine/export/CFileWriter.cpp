#include "engine/export/CFileWriter.h"

#include "engine/codes/CCodeTranslator.h"
#include "engine/run/EngineGlobals.h"
#include "engine/run/FileFailure.h"
#include "engine/run/IFileReadLog.h"
#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/values/NumberRange.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/rows/ServerRow.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"
#include "platform/system/CivilCalendar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace app = framework::basApplication;

namespace {

const QString kClassName = QStringLiteral("CFileWriter");

// Whether the text holds nothing but blanks (spaces), as the reader's trimming sees a line: a
// line of tabs or other delimiters is a row of empty values, not a blank line.
bool HoldsOnlyPaddingBlanks(QStringView text)
{
    return sys::characters::WithoutEndBlanks(text).isEmpty();
}

bool HoldsOnlyPaddingBlanks(std::string_view bytes)
{
    return sys::characters::WithoutEndBlanks(bytes).empty();
}

// Whether the text holds a "'", which the formatter removes from a value before it formats it.
bool HoldsQuote(QStringView text)
{
    const std::u16string_view units = sys::characters::Units(text);
    return units.find(u'\'') != std::u16string_view::npos;
}

void Append(Utf8Line& line, QStringView text)
{
    line.Append(text);
}
void Append(Utf8Line& line, std::string_view bytes)
{
    line.Append(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace

CFileWriter::CFileWriter() = default;
CFileWriter::~CFileWriter() = default;

void CFileWriter::SetIFileHelper(IFileReadLog* objFileHelper)
{
    m_fileHelper = objFileHelper;
    if (m_fileHelper)
        m_fileHelper->SetValidationType(QStringLiteral("WF"));
}

void CFileWriter::Fail(const QString& lead, const QString& procedure, const std::exception& failure)
{
    m_errorMessage = FileFailureText(lead, m_fileName, failure, kClassName);
    framework::ErrorTrapHook::trap(FileFailureError(failure, kClassName), procedure, kClassName, 0);
}

bool CFileWriter::SetExportTextFile(const QString& strFileName, const QString& strFileType, const QString& strDelimeter,
                                    adodb::Recordset& rsFieldElementList, bool blnCanAddHeader)
{
    m_fileName = strFileName;
    try {
        m_fixedWidth = strFileType == QLatin1String("SDF");
        m_delimiter = strFileType == QLatin1String("FDELIMETED") ? strDelimeter : QStringLiteral("|");
        m_delimiterBytes = m_delimiter.toStdString();
        m_canAddHeader = blnCanAddHeader;
        m_headerLine.clear();
        m_data = nullptr;
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error setting export file "), QStringLiteral("SetExportTextFile"), failure);
        return false;
    }
    return GetElementSetting(rsFieldElementList);
}

CFileWriter::ElementPlan::InPlace CFileWriter::ElementPlan::InPlaceOf(const app::FieldFormatter& formatter,
                                                                      app::FieldKind kind)
{
    switch (kind) {
    case app::FieldKind::Char:
        return formatter.ChangesCaseOnly() || formatter.PassesUnchangedWhen() == app::FieldFormatter::Unchanged::Started
                   ? InPlace::Texts
                   : InPlace::None;
    case app::FieldKind::Other: return InPlace::Texts;
    case app::FieldKind::Number: return InPlace::Numbers;
    case app::FieldKind::SmallDateTime: break;
    }
    return InPlace::None;
}

bool CFileWriter::GetElementSetting(adodb::Recordset& rsFieldElementList)
{
    try {
        m_elements = ElementSetting::FromElementList(
            rsFieldElementList, ElementFilling::Export, [this](const QString& fieldName) {
                return m_fileHelper ? m_fileHelper->GetImpFieldName(fieldName) : fieldName;
            });
        if (m_elements.empty())
            throw com::ComError(com::errors::SubscriptOutOfRange, kClassName);
        m_translator = gobjCodeTranslator;
        m_plans.clear();
        for (const ElementSetting& element : m_elements) {
            const app::FieldFormatter formatter(element.FieldFormat, element.DataType);
            const bool translated = !element.CodeTypeId.trimmed().isEmpty();
            std::optional<framework::DateConversion::ExportForm> dateForm;
            if (app::FieldKindOf(element.DataType) == app::FieldKind::SmallDateTime)
                dateForm = framework::DateConversion::exportFormOf(element.FieldFormat);
            if (translated && !m_translator)
                throw com::ComError(com::errors::ObjectNotSet, kClassName);
            m_plans.push_back(
                {formatter, ElementPlan::InPlaceOf(formatter, app::FieldKindOf(element.DataType)), translated,
                 translated ? m_translator->ExportCodeType(element.CodeTypeId) : CCodeTranslator::CodeType(),
                 !m_fixedWidth && formatter.IgnoresTrailingBlanks(), dateForm});
            // A field written translates its values: without the items none would be.
            if (translated && !element.IsSkipped)
                m_translator->RequireItems();
            if (m_canAddHeader && !element.IsSkipped)
                AddFieldToHeaderLine(element);
        }
        return true;
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error reading element definitions for export file "), QStringLiteral("GetElementSetting"),
             failure);
        return false;
    }
}

void CFileWriter::AddFieldToHeaderLine(const ElementSetting& element)
{
    const QString name = element.FieldName.mid(2);
    if (m_fixedWidth)
        m_headerLine += name;
    else if (m_headerLine.trimmed().isEmpty())
        m_headerLine += name.trimmed();
    else
        m_headerLine += m_delimiter + name.trimmed();
}

bool CFileWriter::CreateExportFile()
{
    try {
        m_file.reset();
        m_writeFailed = false;
        m_file = std::make_unique<ReplacingFile>(m_fileName);
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error creating export file "), QStringLiteral("CreateExportFile"), failure);
        return false;
    }
    if (m_canAddHeader) {
        m_line.Clear();
        m_line.Append(m_headerLine);
        WriteLine();
    }
    return !m_writeFailed;
}

void CFileWriter::BindFields(adodb::Recordset& rsExportData)
{
    m_fields.clear();
    adodb::Fields& fields = rsExportData.Fields();
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        BoundField bound;
        if (!m_elements[i].IsSkipped) {
            using Type = adodb::DataTypeEnum;
            bound.field = &fields[static_cast<int>(i)];
            const Type type = bound.field->Type();
            bound.date = type == Type::Date || type == Type::DBDate || type == Type::DBTimeStamp;
            // A single float's display text reads back as it.
            bound.number =
                adodb::ValueRules::CategoryOf(type) == adodb::ValueRules::Category::Number && type != Type::Single;
            bound.textAsIs = type != Type::DBDate && type != Type::DBTimeStamp;
            // As FieldText reads a text it formats: unpadded, as it stands.
            bound.bytes = bound.textAsIs && !bound.number && m_plans[i].unpadded && !m_plans[i].dateForm;
        }
        m_fields.push_back(bound);
    }
    m_texts.resize(m_elements.size());
    m_data = &rsExportData;
}

bool CFileWriter::ExportTableRecord(adodb::Recordset& rsExportData)
{
    try {
        if (m_data != &rsExportData)
            BindFields(rsExportData);
        m_held = rsExportData.HeldRow();
        // The line goes straight into its bytes, in the buffer of the line before.
        m_line.Clear();
        bool blank = true;  // whether the line so far holds nothing but blanks
        bool written = false;
        const auto append = [&](auto text) {
            blank = blank && HoldsOnlyPaddingBlanks(text);
            Append(m_line, text);
        };
        // Writes an element's value, of characters or of ASCII bytes alike; false, writing
        // nothing, when the element requires a value and the value is empty.
        const auto put = [&](const ElementSetting& element, auto value) {
            const auto trimmed = sys::characters::WithoutBlanks(value);
            if (element.IsRequired && trimmed.empty())
                return false;
            if (m_fixedWidth) {
                append(value);
            } else {
                if (written)
                    append(std::string_view(m_delimiterBytes));
                append(trimmed);
            }
            return true;
        };
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            const ElementSetting& element = m_elements[i];
            if (element.IsSkipped)
                continue;
            const ElementPlan& plan = m_plans[i];
            // The value's translation, or the value trimmed when it has none. A trim takes the
            // blanks alone, as the import's does: a tab or a no-break space is the value's.
            bool present;
            if (std::optional<std::string_view> bytes = AsciiFieldText(i)) {
                const QString* translation = nullptr;
                if (plan.translated) {
                    *bytes = sys::characters::WithoutBlanks(*bytes);
                    m_codeKey = QLatin1StringView(bytes->data(), qsizetype(bytes->size()));
                    translation = plan.codes.Translation(m_codeKey);
                }
                present = translation ? put(element, QStringView(*translation)) : put(element, *bytes);
            } else {
                QStringView value = FieldText(i);
                if (plan.translated) {
                    value = sys::characters::WithoutBlanks(value);
                    if (const QString* translation = plan.codes.Translation(value))
                        value = *translation;
                }
                present = put(element, value);
            }
            // A text of the row's is let go, so that the data set writes the next row into its
            // buffer; one of the element's own is kept to be written again.
            ElementText& text = m_texts[i];
            if (!text.value.isDetached())
                text.value.clear();
            if (!present)
                return false;
            written = true;
        }
        if (!blank)
            WriteLine();
        return written;
    } catch (const std::exception& failure) {
        m_data = nullptr;
        Fail(QStringLiteral("Error reading data for export file "), QStringLiteral("ExportTableRecord"), failure);
        return false;
    }
}

std::optional<std::string_view> CFileWriter::AsciiFieldText(std::size_t i)
{
    const BoundField& bound = m_fields[i];
    const ElementPlan& plan = m_plans[i];
    std::string& made = m_texts[i].madeBytes;
    if (!m_held)
        return std::nullopt;
    if (plan.dateForm) {
        // The date its field holds, as FieldText writes it, of a year QDate and the form agree on.
        const std::optional<std::int64_t> msecs = bound.date ? m_held->DateMSecs(int(i)) : std::nullopt;
        if (!msecs)
            return std::nullopt;
        using namespace sys::calendar;
        const std::int64_t day = DayOf(*msecs);
        if (day < kFirstDayOfYear1 || day >= kDayAfterYear9999)
            return std::nullopt;
        if (made.size() < 10)
            made.resize(10);
        return std::string_view(
            made.data(), framework::DateConversion::writeForExport(CivilDateOf(day), *plan.dateForm, made.data()));
    }
    if (const sys::Variant* value = m_held->HeldValue(int(i)))
        return AsciiValueText(i, *value);
    if (!bound.bytes)
        return std::nullopt;
    const std::optional<std::string_view> held = m_held->UnpaddedAscii(int(i));
    if (!held || held->find('\'') != std::string_view::npos)
        return std::nullopt;
    return plan.formatter.FormatAscii(*held, made);
}

namespace {
// A stored number as the exact text of what is stored (adodb::NumberRange::StoredText), so that
// the file reads back as the very number: of a staging column's number type, and of any other a
// server's column may have (a decimal, a whole number of 8 to 64 bits), whose double would
// otherwise leave as its 15-digit display text. Written into text, in its buffer where it has
// room; false for any other value, which leaves text as it was.
bool WriteStoredNumberText(const sys::Variant& value, QString& text)
{
    switch (value.kind()) {
    case sys::Variant::Kind::Integer: text = adodb::NumberRange::StoredText(value.toInt64()); return true;
    case sys::Variant::Kind::Double:
        text.resize(0);
        adodb::NumberRange::AppendStoredText(value.toDouble(), text);
        return true;
    default: return false;
    }
}
}  // namespace

std::optional<std::string_view> CFileWriter::AsciiValueText(std::size_t i, const sys::Variant& value)
{
    const BoundField& bound = m_fields[i];
    const ElementPlan& plan = m_plans[i];
    ElementText& text = m_texts[i];
    // The text FieldText reads of the value: a stored number's exact text, a logical's word.
    std::string& buffer = text.valueBytes;
    if (buffer.size() < adodb::NumberRange::MostStoredTextBytes)
        buffer.resize(adodb::NumberRange::MostStoredTextBytes);
    char* const out = buffer.data();
    bool number = true;
    std::size_t size = 0;
    switch (value.kind()) {
    case sys::Variant::Kind::Integer:
        if (!bound.number)
            return std::nullopt;
        size = std::size_t(std::to_chars(out, out + buffer.size(), value.toInt64()).ptr - out);
        break;
    case sys::Variant::Kind::Double:
        if (!bound.number || !std::isfinite(value.toDouble()))
            return std::nullopt;
        size = std::size_t(adodb::NumberRange::WriteStoredText(value.toDouble(), out) - out);
        break;
    case sys::Variant::Kind::Boolean: {
        if (bound.number || !bound.textAsIs)
            return std::nullopt;
        const std::string_view word = value.toBool() ? "True" : "False";
        size = word.copy(out, word.size());
        number = false;
        break;
    }
    default: return std::nullopt;
    }
    const std::string_view read(out, size);
    // A number word takes a number's text as it stands and checks any other anew; every other
    // word formats the text as it formats a text.
    if (plan.inPlace == ElementPlan::InPlace::Numbers)
        return number ? std::optional(read) : std::nullopt;
    return plan.formatter.FormatAscii(read, text.madeBytes);
}

QStringView CFileWriter::FieldText(std::size_t i)
{
    const BoundField& bound = m_fields[i];
    const adodb::Field& field = *bound.field;
    const ElementPlan& plan = m_plans[i];
    ElementText& text = m_texts[i];
    // A date leaves as the date its field holds, never through the text an import reads: the
    // import's digit formats would not take that text back.
    if (plan.dateForm && bound.date) {
        if (const QDate date = framework::DateConversion::fromVariant(field.Value()).date(); date.isValid())
            return text.value = framework::DateConversion::formatForExport(date, *plan.dateForm);
    }
    // A text the formatter formats in place, read where the row holds it.
    if (plan.inPlace == ElementPlan::InPlace::Texts && plan.unpadded && bound.textAsIs && !bound.number) {
        if (const std::optional<QStringView> held = field.UnpaddedText(); held && !HoldsQuote(*held))
            return plan.formatter.FormatAcceptedUnquoted(*held, text.made);
    }
    sys::Variant value = plan.unpadded && !bound.number ? field.UnpaddedValue() : field.Value();
    // Whether the formatter formats the text in place (ElementPlan::InPlace).
    bool inPlace = plan.inPlace == ElementPlan::InPlace::Texts;
    if (bound.number && WriteStoredNumberText(value, text.value)) {
        inPlace = inPlace
                  || (plan.inPlace == ElementPlan::InPlace::Numbers
                      && (value.kind() == sys::Variant::Kind::Integer || std::isfinite(value.toDouble())));
    } else if (!value.isMissing() && bound.textAsIs) {
        // What ReturnFieldValue gives any value present of a type but a database date's.
        text.value = std::move(value).toString();
    } else {
        text.value = app::ReturnFieldValue(field.Type(), value).toString();
    }
    QStringView formatted;
    if (inPlace && !HoldsQuote(text.value)) {
        formatted = plan.formatter.FormatAcceptedUnquoted(text.value, text.made);
    } else {
        text.made = plan.formatter.Format(text.value);
        formatted = text.made;
    }
    // A date element over a text column: the date its formatted text names.
    if (plan.dateForm && !formatted.isEmpty()) {
        if (const QDate date = framework::DateConversion::parse(formatted.toString()).date(); date.isValid())
            return text.made = framework::DateConversion::formatForExport(date, *plan.dateForm);
    }
    return formatted;
}

void CFileWriter::WriteLine()
{
    // After the first failed write the file is lost anyway: it is reported once, and the
    // lines after it are not tried.
    if (m_writeFailed)
        return;
    try {
        if (!m_file)
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
        m_line.Append(QByteArrayView("\r\n"));
        m_file->Write(m_line.Bytes());
    } catch (const std::exception& failure) {
        m_writeFailed = true;
        Fail(QStringLiteral("Error writing into export file "), QStringLiteral("WriteTextLine"), failure);
    }
}

bool CFileWriter::CompleteExportFile()
{
    return EndExportFile([](ReplacingFile& file) { file.Complete(); }, false);
}

bool CFileWriter::CloseExportFile()
{
    return EndExportFile([](ReplacingFile& file) { file.Commit(); }, true);
}

bool CFileWriter::EndExportFile(const std::function<void(ReplacingFile&)>& end, bool last)
{
    if (!m_file)
        return false;
    if (m_writeFailed) {
        m_file.reset();
        return false;
    }
    try {
        end(*m_file);
        if (last)
            m_file.reset();
        return true;
    } catch (const std::exception& failure) {
        m_file.reset();
        Fail(QStringLiteral("Error closing export file "), QStringLiteral("CloseExportFile"), failure);
        return false;
    }
}

void CFileWriter::DiscardExportFile()
{
    m_file.reset();
}

}  // namespace engine
