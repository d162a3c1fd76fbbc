/*
 * Loads the staging lookups table once into a hash set keyed by lookup type and code, then answers
 * code checks from that set without further reads. PlaceLookupElements must run before
 * MissingCodes, so that each lookup element knows its file column. MissingCodes checks a line
 * element by element through LookupCodeExists and collects a message for each code the set lacks.
 */
#include "engine/import/CLookupValidation.h"

#include "dataaccess/IcDataAccess.h"
#include "engine/import/FilterKey.h"
#include "engine/reader/CheckedLines.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/basApplication.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CLookupValidation");
const QString kLookupsTable = QStringLiteral("lookups");

}  // namespace

const QString CLookupValidation::TypeField = QStringLiteral("e_type");
const QString CLookupValidation::CodeField = QStringLiteral("e_code");

CLookupValidation::CLookupValidation()
{
    // The key and the set are stored only after the whole read succeeds. A failed read therefore
    // leaves both unset, and later checks report ObjectNotSet instead of answering from a partial
    // list.
    framework::runTrapped(QStringLiteral("Class_Initialize"), kClassName, false, [&] {
        using mdlMainFunc::DataLocation;
        const dwexado::RecordsetPtr rows = gobjDataAccess->AllTableRecords(
            mdlMainFunc::GetDL(DataLocation::StagingDatabase), mdlMainFunc::GetIC(DataLocation::StagingDatabase),
            kLookupsTable, TypeField + QLatin1Char(',') + CodeField, true, true, TypeField, QStringLiteral("ASC"));
        adodb::Field& type = rows->Fields()[TypeField];
        adodb::Field& code = rows->Fields()[CodeField];
        const IdPartKey codeKey(code.Column());
        FilterKeySet codes;
        // A recordset that is both BOF and EOF is empty, so MoveFirst is skipped for it.
        if (!rows->IsBOF() || !rows->IsEOF()) {
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const sys::Variant typeValue = type.Value();
                // Rows with a null type can never match, since a blank type is answered before the
                // set is searched.
                if (typeValue.isNull())
                    continue;
                // Stored codes for which the column key gives no value are left out of the set.
                if (const std::optional<QString> stored = codeKey.OfStored(code.Value()))
                    codes.insert(KeyOf(typeValue.toString(), *stored));
            }
        }
        m_code = codeKey;
        m_codes = std::move(codes);
        return true;
    });
}

QString CLookupValidation::KeyOf(const QString& type, const QString& codeKey)
{
    // Types and codes are each appended as a key part, so a type and a code cannot run together
    // into another pair's key.
    QString key;
    AppendKeyPart(key, FilterKey(type));
    AppendKeyPart(key, codeKey);
    return key;
}

bool CLookupValidation::LookupCodeExists(const QString& strLookupType, const QString& strCodeValue,
                                         bool blnIsRequired) const
{
    return framework::runTrapped(QStringLiteral("LookupCodeExists"), kClassName, false, [&] {
        // A type that is blank after trimming is settled by the required flag alone: an optional
        // value passes and a required one fails.
        const QString type = strLookupType.trimmed().toUpper();
        if (type.isEmpty())
            return !blnIsRequired;
        if (!m_codes || !m_code)
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
        return m_codes->contains(KeyOf(type, m_code->OfLine(strCodeValue)));
    });
}

void CLookupValidation::PlaceLookupElements(const std::vector<ElementSetting>& fileColumns,
                                            const std::vector<ElementSetting>& elements)
{
    // Clearing first lets a later file settle its own elements without keeping those of an earlier
    // one.
    m_elements.clear();
    for (const ElementSetting& element : elements)
        if (element.IsLookup)
            m_elements.push_back({element.FieldName, element.LookupTypeId, element.IsRequired,
                                  ElementSetting::ColumnOf(fileColumns, element.FieldName)});
}

std::int16_t CLookupValidation::MissingCodes(const CheckedLines& lines, std::size_t line, QString& messages) const
{
    std::int16_t failures = 0;
    for (const LookupElement& element : m_elements) {
        // A value the line does not hold is checked as an empty code.
        const QString value = lines.Text(line, static_cast<std::size_t>(element.fileColumn)).value_or(QString());
        if (!LookupCodeExists(element.type, value, element.required)) {
            ++failures;
            messages = framework::basApplication::AppendMessage(
                messages,
                element.field.toUpper() + QStringLiteral(" field value: '") + value
                    + QStringLiteral("' does not exists in Lookups table (Lookup type is: ") + element.type
                    + QStringLiteral(")."),
                true);
        }
    }
    return failures;
}

}  // namespace engine
