/*
 * Loads code rows of one code type into a code set and shows them in a combo box. PutMyCodesIn
 * expects a recordset shaped by CodeListSql. It filters that recordset to the handler's type,
 * appends the id, code and description columns, and then fills the combo box when there is one.
 * The lookup and selection methods work on that loaded code set. Each public method runs its body
 * through trapped, with the member's name and a default result.
 */
#include "framework/CComboArrayHandler.h"

#include "framework/ScopedFilter.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/adodb/Recordset.h"

namespace framework {

namespace {

// code_id is as wide as Codes.code_id, so a 17-digit key fits and is found again.
constexpr int kIdWidth = 17;
constexpr int kCodeWidth = 20;
constexpr int kDescriptionWidth = 100;

}  // namespace

// The widths follow the column order that PutMyCodesIn appends: id, code, description.
CComboArrayHandler::CComboArrayHandler()
    : CodeComboHandler(QStringLiteral("CComboArrayHandler"), {kIdWidth, kCodeWidth, kDescriptionWidth},
                       DescriptionColumn)
{
}

QString CComboArrayHandler::CodeListSql()
{
    // ctype is selected so that PutMyCodesIn can filter the rows down to one type.
    return QStringLiteral("SELECT Codes.code_id, Types.ctype, Codes.code, Codes.cdesc ") + QStringLiteral("FROM Types ")
           + QStringLiteral("INNER JOIN Codes ") + QStringLiteral("ON Types.type_id = Codes.type_id ")
           + QStringLiteral("ORDER BY Codes.cdesc");
}

void CComboArrayHandler::PutMyCodesIn(adodb::Recordset& rsCodeFile, bool blnFullCombo, const QString& strFirstLine)
{
    trapped("PutMyCodesIn", false, [&] {
        // An empty recordset leaves the code set and the combo box untouched.
        if (HasNoRows(rsCodeFile))
            return false;
        {
            // The inner block bounds the ScopedFilter's lifetime, so it ends before the combo box
            // is filled.
            const ScopedFilter filtered(rsCodeFile,
                                        adodb::FilterCriteria::Equals(QStringLiteral("ctype"), codeTypeName()));
            // When no row has this type, appendRows is never called, but the combo box is still
            // filled.
            if (!HasNoRows(rsCodeFile))
                appendRows(rsCodeFile, {IdColumn, CodeColumn, DescriptionColumn});
        }
        if (hasComboBox())
            fillComboBox(blnFullCombo, strFirstLine);
        return false;
    });
}

QString CComboArrayHandler::GetSelectedCodeId()
{
    return trapped("GetSelectedCodeId", QString(), [&] { return selectedId(); });
}

QString CComboArrayHandler::GetSelectedCodeName(const QString& strCodeId)
{
    return trapped("GetSelectedCodeName", QString(), [&] {
        // A blank or all-space id returns an empty name without a lookup.
        if (!codeSetHasRows() || strCodeId.trimmed().isEmpty())
            return QString();
        return lookUp(IdColumn, strCodeId, CodeColumn);
    });
}

void CComboArrayHandler::FindSelectedCodeNameIndex(const QString& strCodeName, bool blnCaseSensitive)
{
    findRowWhere("FindSelectedCodeNameIndex", CodeColumn, strCodeName, blnCaseSensitive);
}

void CComboArrayHandler::FindSelectedCodeDescIndex(const QString& strCodeDescription, bool blnCaseSensitive)
{
    findRowWhere("FindSelectedCodeDescIndex", DescriptionColumn, strCodeDescription, blnCaseSensitive);
}

void CComboArrayHandler::FindSelectedCodeId(const QString& strCodeId)
{
    trapped("FindSelectedCodeId", false, [&] {
        selectId(strCodeId);
        return false;
    });
}

void CComboArrayHandler::findRowWhere(const char* member, const QString& column, const QString& value,
                                      bool caseSensitive)
{
    trapped(member, false, [&] {
        // Without case sensitivity the value is passed upper-cased, "abc" as "ABC".
        selectRowWhere(column, caseSensitive ? value : value.toUpper());
        return false;
    });
}

}  // namespace framework
