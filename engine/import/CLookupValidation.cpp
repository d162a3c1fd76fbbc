#include "engine/import/CLookupValidation.h"

#include "dataaccess/IcDataAccess.h"
#include "engine/import/FilterKey.h"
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
    framework::runTrapped(QStringLiteral("Class_Initialize"), kClassName, false, [&] {
        using mdlMainFunc::DataLocation;
        const dwexado::RecordsetPtr rows = gobjDataAccess->AllTableRecords(
            mdlMainFunc::GetDL(DataLocation::StagingDatabase), mdlMainFunc::GetIC(DataLocation::StagingDatabase),
            kLookupsTable, TypeField + QLatin1Char(',') + CodeField, true, true, TypeField, QStringLiteral("ASC"));
        adodb::Field& type = rows->Fields()[TypeField];
        adodb::Field& code = rows->Fields()[CodeField];
        const IdPartKey codeKey(code.Column());
        FilterKeySet codes;
        if (!rows->IsBOF() || !rows->IsEOF()) {
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const sys::Variant typeValue = type.Value();
                if (typeValue.isNull())
                    continue;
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
    QString key;
    AppendKeyPart(key, FilterKey(type));
    AppendKeyPart(key, codeKey);
    return key;
}

bool CLookupValidation::LookupCodeExists(const QString& strLookupType, const QString& strCodeValue,
                                         bool blnIsRequired) const
{
    return framework::runTrapped(QStringLiteral("LookupCodeExists"), kClassName, false, [&] {
        const QString type = strLookupType.trimmed().toUpper();
        if (type.isEmpty())
            return !blnIsRequired;
        if (!m_codes || !m_code)
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
        return m_codes->contains(KeyOf(type, m_code->OfLine(strCodeValue)));
    });
}

}  // namespace engine
