/*
 * Adds field-level log rows to a set the caller supplies. AddField appends a row for the current
 * line id, and AddMessage and AddResult then change the notes and result on the set's current row.
 * SetLineID and SetFieldDataRS must come before AddField. AddResult clears the success flag first
 * and sets it only when the result write succeeded.
 */
#include "engine/runlog/CIField.h"

#include "engine/runlog/LogRecordRows.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CIField");

}  // namespace

bool CIField::AddField(const QString& strFieldValue, const QString& strFieldTitle, const QString& strFieldName,
                       std::int16_t intFieldNumber)
{
    return framework::runTrapped(QStringLiteral("AddField"), kClassName, false, [&] {
        // A row without a line id would belong to no line, so none is added.
        if (m_lineId.isEmpty())
            return false;
        adodb::Recordset& rows = RequireSet(m_fields, kClassName);
        const QString fieldId = mdlMainFunc::NewSequentialID();
        rows.AddNew();
        adodb::Fields& fields = rows.Fields();
        fields[QStringLiteral("ifieldid")].SetValue(fieldId);
        fields[QStringLiteral("ilineid")].SetValue(m_lineId);
        // Field numbers are stored from one: intFieldNumber 0 becomes fieldnum 1.
        fields[QStringLiteral("fieldnum")].SetValue(intFieldNumber + 1);
        fields[QStringLiteral("fieldid")].SetValue(strFieldName);
        fields[QStringLiteral("fieldtitle")].SetValue(strFieldTitle);
        fields[QStringLiteral("fieldval")].SetValue(strFieldValue);
        fields[QStringLiteral("result")].SetValue(QString());
        fields[QStringLiteral("notes")].SetValue(QString());
        rows.Update();
        return true;
    });
}

void CIField::AddMessage(const QString& strMessage)
{
    framework::runReported(QStringLiteral("AddMessage"), kClassName, [&] {
        // Before SetFieldDataRS there is no set, and the message is dropped without an error.
        if (!m_fields)
            return;
        m_fields->Fields()[QStringLiteral("notes")].SetValue(strMessage);
        m_fields->Update();
    });
}

void CIField::AddResult(framework::ImportStatus peImportStatus)
{
    // The flag is cleared before the trapped write, so a throw leaves it false.
    m_isSuccess = false;
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        if (WriteResult(m_fields, framework::basApplication::GetImportStatus(peImportStatus)))
            m_isSuccess = framework::basApplication::GetSuccessStatus(peImportStatus);
    });
}

}  // namespace engine
