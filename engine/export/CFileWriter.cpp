#include "engine/export/CFileWriter.h"

#include "engine/codes/CCodeTranslator.h"
#include "engine/run/EngineGlobals.h"
#include "engine/runlog/FileFailure.h"
#include "engine/runlog/IFileReadLog.h"
#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/Fields.h"
#include "platform/adodb/NumberRange.h"
#include "platform/adodb/Recordset.h"
#include "platform/adodb/ValueRules.h"
#include "platform/component/ComError.h"
#include "platform/system/CharacterText.h"

#include <algorithm>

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

// The date a field of a date type holds; none for a missing value or any other type.
QDate StoredDate(const adodb::Field& field)
{
    const adodb::DataTypeEnum type = field.Type();
    if (type != adodb::DataTypeEnum::Date && type != adodb::DataTypeEnum::DBDate
        && type != adodb::DataTypeEnum::DBTimeStamp)
        return {};
    return framework::DateConversion::fromVariant(field.Value()).date();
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
        m_canAddHeader = blnCanAddHeader;
        m_headerLine.clear();
        m_data = nullptr;
    } catch (const std::exception& failure) {
        Fail(QStringLiteral("Error setting export file "), QStringLiteral("SetExportTextFile"), failure);
        return false;
    }
    return GetElementSetting(rsFieldElementList);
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
            m_plans.push_back({formatter, translated, !m_fixedWidth && formatter.IgnoresTrailingBlanks(), dateForm});
            if (translated && !m_translator)
                throw com::ComError(com::errors::ObjectNotSet, kClassName);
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
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_fields.push_back(m_elements[i].IsSkipped ? nullptr : &fields[static_cast<int>(i)]);
    m_data = &rsExportData;
}

bool CFileWriter::ExportTableRecord(adodb::Recordset& rsExportData)
{
    try {
        if (m_data != &rsExportData)
            BindFields(rsExportData);
        // The line goes straight into its bytes, in the buffer of the line before.
        m_line.Clear();
        bool blank = true;  // whether the line so far holds nothing but blanks
        const auto append = [&](QStringView text) {
            blank = blank && HoldsOnlyPaddingBlanks(text);
            m_line.Append(text);
        };
        bool written = false;
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            const ElementSetting& element = m_elements[i];
            if (element.IsSkipped)
                continue;
            const ElementPlan& plan = m_plans[i];
            QString value = FieldText(i);
            if (plan.translated)
                value = m_translator->SolvanToExport(element.CodeTypeId, value);
            const QStringView trimmed = QStringView(value).trimmed();
            if (element.IsRequired && trimmed.isEmpty())
                return false;
            if (m_fixedWidth) {
                append(value);
            } else {
                if (written)
                    append(m_delimiter);
                append(trimmed);
            }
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

namespace {
// A stored number as the exact text of what is stored (adodb::NumberRange::StoredText), so that
// the file reads back as the very number: of a staging column's number type, and of any other a
// server's column may have (a decimal, a whole number of 8 to 64 bits), whose double would
// otherwise leave as its 15-digit display text; nothing for any other value. A single float's
// display text reads back as it.
std::optional<QString> StoredNumberText(const adodb::Field& field)
{
    const adodb::DataTypeEnum type = field.Type();
    if (adodb::ValueRules::CategoryOf(type) != adodb::ValueRules::Category::Number
        || type == adodb::DataTypeEnum::Single)
        return std::nullopt;
    const sys::Variant value = field.Value();
    switch (value.kind()) {
    case sys::Variant::Kind::Integer: return adodb::NumberRange::StoredText(value.toInt64());
    case sys::Variant::Kind::Double: return adodb::NumberRange::StoredText(value.toDouble());
    default: return std::nullopt;
    }
}
}  // namespace

QString CFileWriter::FieldText(std::size_t i) const
{
    const adodb::Field& field = *m_fields[i];
    const ElementPlan& plan = m_plans[i];
    // A date leaves as the date its field holds, never through the text an import reads: the
    // import's digit formats would not take that text back.
    if (plan.dateForm) {
        if (const QDate date = StoredDate(field); date.isValid())
            return framework::DateConversion::formatForExport(date, *plan.dateForm);
    }
    const std::optional<QString> number = StoredNumberText(field);
    QString value = number ? *number : app::ReturnFieldText(field, plan.unpadded);
    value = plan.formatter.Format(value);
    // A date element over a text column: the date its formatted text names.
    if (plan.dateForm && !value.isEmpty()) {
        if (const QDate date = framework::DateConversion::parse(value).date(); date.isValid())
            return framework::DateConversion::formatForExport(date, *plan.dateForm);
    }
    return value;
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
