#pragma once

#include "framework/combos/CodeComboHandler.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QString>

namespace framework {

// The code combo handler for lists other than the code list: fills a combo box from any record
// set, in the set's order, taking the stored id, the code word and the shown description from
// the columns named; can keep only the rows whose filter column holds the filter value, and can
// be filled again with another value. Ids and texts come back trimmed. The code type name is
// kept for callers that set it; the list does not depend on it.
class CCustomComboArrayHandler : public CodeComboHandler {
public:
    CCustomComboArrayHandler();

    // The current code set itself; a later fill makes a new one, and a caller keeps the old.
    adodb::RecordsetPtr CodeListRs() const { return codeSet(); }
    // "" (the start) lists every row.
    void SetMyComboFilterField(const QString& value) { m_filterField = value; }
    void SetMyComboIdField(const QString& value) { m_columns.id = value; }
    void SetMyComboNameField(const QString& value) { m_columns.code = value; }
    void SetMyComboDescriptionField(const QString& value) { m_columns.description = value; }
    void SetMyComboFilterValue(const QString& value) { m_filterValue = value; }

    // Makes a new code set from the source's rows (those passing the filter, if one is set) and
    // refills the combo box: the first line (unless fullCombo), then every description; "No
    // Records" alone when no row passes. A source without rows empties the code set and leaves
    // the combo box as it was. The source is left unfiltered, a filter the caller had put on it
    // included. A fill with no combo box set is an error.
    void PutMyCodesIn(adodb::Recordset& rsCodeFile, bool blnFullCombo = false, const QString& strFirstLine = {});

    // The id of the selected line, trimmed ("" for the first line).
    QString GetSelectedCodeId();
    // Removes every line and leaves the id list a single ""; the code set stays.
    void ClearComboBox();
    // The trimmed code word of the selected line; "" for the first line or an empty code set.
    QString GetSelectedCodeCode();

private:
    SourceColumns m_columns;
    QString m_filterField;
    QString m_filterValue;
};

}  // namespace framework
