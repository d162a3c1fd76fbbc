#pragma once

#include "framework/combos/CodeComboHandler.h"

#include <QString>

namespace adodb {
class Recordset;
}  // namespace adodb

namespace framework {

// Ties one combo box of an editor to the codes of one code type: the box shows the codes'
// descriptions (sorted), the records store the code ids. Set the combo box and the code type,
// fill it once from the form's code list, then select and read codes as records come and go.
class CComboArrayHandler : public CodeComboHandler {
public:
    CComboArrayHandler();

    // The form's code list, one row per code with code_id, ctype, code and cdesc, ordered by
    // description: read it once per form from the link database (IcDataAccess::CustomSqlRs)
    // and fill every code handler of the form from it.
    static QString CodeListSql();

    // Adds the code list's rows of the code type (code_id, ctype, code, cdesc) to the code set
    // and refills the combo box from it: the first line (unless fullCombo), then every
    // description; "No Records" alone when the type has no codes. A code list without rows
    // changes nothing; with no combo box set only the code set is filled. The code list is
    // left unfiltered.
    void PutMyCodesIn(adodb::Recordset& rsCodeFile, bool blnFullCombo = false, const QString& strFirstLine = {});

    // The code id of the selected line as stored ("" for the first line).
    QString GetSelectedCodeId();
    // The trimmed code word of a code id; "" when it is not among the codes.
    QString GetSelectedCodeName(const QString& strCodeId);
    // Selects the line of a code word (or description); line 0 when none matches. Letter case
    // and trailing blanks never decide: the search text is only upper-cased unless
    // blnCaseSensitive is set.
    void FindSelectedCodeNameIndex(const QString& strCodeName, bool blnCaseSensitive = false);
    void FindSelectedCodeDescIndex(const QString& strCodeDescription, bool blnCaseSensitive = false);
    // Selects the line of a code id (trimmed, any case); line 0 when it is not listed.
    void FindSelectedCodeId(const QString& strCodeId);

private:
    void findRowWhere(const char* member, const QString& column, const QString& value, bool caseSensitive);
};

}  // namespace framework
