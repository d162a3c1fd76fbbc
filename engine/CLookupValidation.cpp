/*
 * Checks codes against the staging lookups table. The constructor reads every type and code pair
 * once into a set of keys. LookupCodeExists then answers membership from that set, with no further
 * reads.
 */
#include "engine/CLookupValidation.h"

#include "dataaccess/IcDataAccess.h"
#include "engine/FilterKey.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/Recordset.h"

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
        FilterKeySet codes;
        // An empty table leaves m_codes set to an empty set, so every lookup then answers false.
        if (!rows->IsBOF() || !rows->IsEOF()) {
            adodb::Field& type = rows->Fields()[TypeField];
            adodb::Field& code = rows->Fields()[CodeField];
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
                const sys::Variant typeValue = type.Value();
                const sys::Variant codeValue = code.Value();
                // Rows with a null type or a null code are left out.
                if (!typeValue.isNull() && !codeValue.isNull())
                    codes.insert(FilterKey(QStringList{typeValue.toString(), codeValue.toString()}));
            }
        }
        // m_codes is assigned only after the whole read succeeds; otherwise it stays unset, and
        // LookupCodeExists then throws ObjectNotSet inside runTrapped.
        m_codes = std::move(codes);
        return true;
    });
}

bool CLookupValidation::LookupCodeExists(const QString& strLookupType, const QString& strCodeValue,
                                         bool blnIsRequired) const
{
    return framework::runTrapped(QStringLiteral("LookupCodeExists"), kClassName, false, [&] {
        // The type is trimmed and upper-cased, so " ab " becomes "AB", while the code is compared
        // exactly as given.
        const QString type = strLookupType.trimmed().toUpper();
        // A blank type passes when the value is not required and fails when it is.
        if (type.isEmpty())
            return !blnIsRequired;
        if (!m_codes)
            throw com::ComError(com::errors::ObjectNotSet, kClassName);
        return m_codes->contains(FilterKey(QStringList{type, strCodeValue}));
    });
}

}  // namespace engine
