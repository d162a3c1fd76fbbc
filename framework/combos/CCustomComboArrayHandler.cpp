/*
 * Fills a combo box and its parallel id list from any record set by way of the base handler's code
 * set. PutMyCodesIn renews the set, copies in the rows that pass the optional filter, then refills
 * the combo box. The getters read the selected line's id, or look its code word up in the set.
 * Each member runs inside the error trap.
 */
#include "framework/combos/CCustomComboArrayHandler.h"

#include "framework/values/ScopedFilter.h"
#include "platform/adodb/recordset/FilterCriteria.h"

namespace framework {

namespace {

// Wide enough for a 36-character sequential id, a 17-digit key and any name.
constexpr int kIdWidth = 150;
constexpr int kCodeWidth = 150;
constexpr int kDescriptionWidth = 254;

}  // namespace

CCustomComboArrayHandler::CCustomComboArrayHandler()
    : CodeComboHandler(QStringLiteral("CCustomComboArrayHandler"), {kIdWidth, kCodeWidth, kDescriptionWidth},
                       QString())
{
}

void CCustomComboArrayHandler::PutMyCodesIn(adodb::Recordset& rsCodeFile, bool blnFullCombo,
                                            const QString& strFirstLine)
{
    runTrapped(QStringLiteral("PutMyCodesIn"), className(), false, [&] {
        // Renewing first means a source without rows leaves an empty code set, and the early
        // return keeps the combo box's old lines.
        renewCodeSet();
        if (HasNoRows(rsCodeFile))
            return false;
        {
            // Without a filter field, a filter the caller had put on the source serves this
            // copy; either way the source ends unfiltered.
            const QString criteria = m_filterField.isEmpty()
                                         ? QString()
                                         : adodb::FilterCriteria::Equals(m_filterField, m_filterValue);
            const ScopedFilter filtered(rsCodeFile, criteria);
            // Checked again because the filter can exclude every row; the fill then shows "No
            // Records".
            if (!HasNoRows(rsCodeFile))
                appendRows(rsCodeFile, m_columns);
        }
        fillComboBox(blnFullCombo, strFirstLine);
        return false;
    });
}

QString CCustomComboArrayHandler::GetSelectedCodeId()
{
    return runTrapped(QStringLiteral("GetSelectedCodeId"), className(), QString(), [&] { return selectedId().trimmed(); });
}

void CCustomComboArrayHandler::ClearComboBox()
{
    runTrapped(QStringLiteral("ClearComboBox"), className(), false, [&] {
        clearComboBox();
        return false;
    });
}

QString CCustomComboArrayHandler::GetSelectedCodeCode()
{
    return runTrapped(QStringLiteral("GetSelectedCodeCode"), className(), QString(), [&] {
        if (!codeSetHasRows())
            return QString();
        return lookUp(IdColumn, selectedId().trimmed(), CodeColumn);
    });
}

}  // namespace framework
