/*
 * Fills a code handler from the form's shared code list and reads or moves its selection. Each
 * public step runs through runTrapped, so a failure reaches the error trap and yields an empty or
 * false result. The work on the code set and combo box is done by the helpers it calls.
 */
#include "framework/combos/CComboArrayHandler.h"

#include "framework/values/ScopedFilter.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"

namespace framework {

namespace {

// code_id is as wide as Codes.code_id, so a 17-digit key fits and is found again.
constexpr int kIdWidth = 17;
// Widths of the code and description columns; together with kIdWidth they are passed in the order
// id, code, description.
constexpr int kCodeWidth = 20;
constexpr int kDescriptionWidth = 100;

}  // namespace

CComboArrayHandler::CComboArrayHandler()
    : CodeComboHandler(QStringLiteral("CComboArrayHandler"), {kIdWidth, kCodeWidth, kDescriptionWidth},
                       DescriptionColumn)
{
}

QString CComboArrayHandler::CodeListSql()
{
    // The join gives each code its type name ctype, the column PutMyCodesIn filters on. Ordering
    // by cdesc puts the rows in description order.
    return QStringLiteral("SELECT Codes.code_id, Types.ctype, Codes.code, Codes.cdesc ") + QStringLiteral("FROM Types ")
           + QStringLiteral("INNER JOIN Codes ") + QStringLiteral("ON Types.type_id = Codes.type_id ")
           + QStringLiteral("ORDER BY Codes.cdesc");
}

void CComboArrayHandler::PutMyCodesIn(adodb::Recordset& rsCodeFile, bool blnFullCombo, const QString& strFirstLine)
{
    // The step always returns false and the result is unused; runTrapped is here only for the trap
    // and its bounded retries.
    runTrapped(QStringLiteral("PutMyCodesIn"), className(), false, [&] {
        if (HasNoRows(rsCodeFile))
            return false;
        {
            // The filter lasts only for this block, so it is gone before fillComboBox runs.
            const ScopedFilter filtered(rsCodeFile,
                                        adodb::FilterCriteria::Equals(QStringLiteral("ctype"), codeTypeName()));
            // A type with no codes appends nothing, yet the combo box below is still filled.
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
    return runTrapped(QStringLiteral("GetSelectedCodeId"), className(), QString(), [&] { return selectedId(); });
}

QString CComboArrayHandler::GetSelectedCodeName(const QString& strCodeId)
{
    return runTrapped(QStringLiteral("GetSelectedCodeName"), className(), QString(), [&] {
        // A blank id or an empty code set answers "" without a lookup.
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
    runTrapped(QStringLiteral("FindSelectedCodeId"), className(), false, [&] {
        selectId(strCodeId);
        return false;
    });
}

void CComboArrayHandler::findRowWhere(const char* member, const QString& column, const QString& value,
                                      bool caseSensitive)
{
    runTrapped(QString::fromLatin1(member), className(), false, [&] {
        // Unless the search is case-sensitive, the search text is upper-cased: "abc" is looked for
        // as "ABC".
        selectRowWhere(column, caseSensitive ? value : value.toUpper());
        return false;
    });
}

}  // namespace framework
