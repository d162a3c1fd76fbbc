#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace adodb {
class Recordset;
}  // namespace adodb

namespace framework {

// Selects a line of a combo box; raises 380 "Invalid property value" for a line it lacks, as
// selecting line 0 of an empty list does.
void SelectComboLine(QComboBox& cbo, int index);

// Small operations for forms: fill combo boxes (and the id array that runs parallel to their
// lines) from record sets or arrays, search text arrays and combo lists, filter keystrokes and
// group the digits of text boxes while the user types, format phone numbers, and a few small
// conversions. It keeps no state; one instance serves the program (the global gobjUITools).
//
// Fields are named by their column names. In the fillers, fullCombo leaves out the first line
// (an empty id before the rows) and keepPosition starts at the record set's current row instead
// of its first. A record set without rows gives the single line "No Records" with an empty id.
// Text searches trim both sides and ignore letter case unless a member says otherwise.
class clsUITools {
public:
    // Rows of columns: entry (row, column).
    using TextTable = QList<QStringList>;

    static const QString NoRecords;  // "No Records"

    // --- fillers (a failure goes to the error trap; the lists keep what was filled so far) ---

    // The field's value as text, untrimmed; a Null value is a failure. No id array.
    void FillInComboOnly(adodb::Recordset& rs, QComboBox& cbo, const QString& rsField, bool blnFullCombo = false,
                         bool blnMultiRs = false) const;
    // The shown field trimmed as the line, the stored field untrimmed as its id; a Null is "".
    void FillInArrayCombo(adodb::Recordset& rs, QComboBox& cbo, QStringList& ids, const QString& shownField,
                          const QString& storedField, bool blnFullCombo = false, const QString& firstLine = {},
                          bool blnMultiRs = false) const;
    // "Last, First" (each part trimmed) as the line, the stored field trimmed as its id.
    void NameInArrayCombo(adodb::Recordset& rs, QComboBox& cbo, QStringList& ids, const QString& lastField,
                          const QString& firstField, const QString& storedField, bool blnFullCombo = false,
                          bool blnMultiRs = false) const;
    void NameInComboOnly(adodb::Recordset& rsParm, QComboBox& cbo, const QString& fldLast, const QString& fldFirst,
                         bool blnFullCombo = false, bool blnMultiRs = false) const;
    // The stored field untrimmed, with no combo box.
    void FillInArrayOnly(adodb::Recordset& rs, QStringList& ids, const QString& storedField, bool blnFullCombo = false,
                         bool blnMultiRs = false) const;
    // The same lines in every combo box, one id array (the stored field trimmed).
    void FillInMultiArrayCombo(adodb::Recordset& rs, const QList<QComboBox*>& combos, QStringList& ids,
                               const QString& shownField, const QString& storedField, bool blnFullCombo = false,
                               bool blnMultiRs = false) const;
    // The fields of a comma-separated list, untrimmed, joined by the separator, as the line; the
    // stored field trimmed as its id.
    void MoreInArrayCombo(adodb::Recordset& rs, QComboBox& cbo, QStringList& ids, const QString& fieldNames,
                          const QString& storedField, const QString& separator, bool blnFullCombo = false,
                          const QString& firstLine = {}, bool blnMultiRs = false) const;

    // --- other combo fillers (failures go to the caller) ---

    // The first-line text, then entry (row, column) of every row trimmed; selects line 0.
    void ArrayInCombo(const TextTable& table, QComboBox& cbo, const QString& firstLine, int column) const;
    // Every entry trimmed; selects line 0.
    void PutInCombo(const QStringList& entries, QComboBox& cbo) const;
    // The trimmed value of the named field for every row, or the selected line "No Records".
    void FullFilterCombo(adodb::Recordset& rsParm, const QString& strComboField, QComboBox& cbo) const;
    // "All Records", ["IEP Date"], ["Weekdays"], "School Year"; selects nothing.
    void FillByCombo(QComboBox& cboByToFill, bool blnFilterByIep, bool blnTransFilter = false) const;

    // --- searches ---

    // The index of the first entry equal to the value, or -1.
    int FindInArray(const QStringList& entries, const QString& value) const;
    bool IsInArray(const QStringList& entries, const QString& value) const;
    int GetArrayIndex(const QStringList& entries, const QString& value) const;
    bool IsInMultiDArray(const TextTable& table, const QString& value, int column) const;
    // The index of the first line equal to the text, or -1.
    int FindInCombo(const QComboBox& cboToLook, const QString& strTextToFind) const;
    // The index of the line exactly equal to the text (case and blanks count), or 0.
    int GetComboIndex(const QComboBox& cbo, const QString& strYearToLookFor) const;
    // The index of the line holding the same date ("mm/dd/yy" on both sides), or 0.
    int GetDateComboIndex(const QComboBox& cbo, const QString& strYearToLookFor) const;
    // 0 for a combo box with no selection (-1), else the index itself.
    int ListIdx(int intListIndex) const;

    // --- typing aids: call from the text box's change, passing the last key code seen ---

    // Appends "-" after 3 and 6 characters (123-45-6789); Backspace (8) and 0 add nothing.
    void TxtSSNChange(QLineEdit& txtSSNum, int intLastKey) const;
    // Appends "-" after 4, 9, 14 and 19 characters: groups of four.
    void GlAccChange(QLineEdit& txtGlAcc, int intLastKey) const;
    void NumberBoxChange(QLineEdit& txtNumber, int intLastKey) const;
    // The key code for Backspace, a digit or "?", else 0.
    int GetKeyPress(int intKeyAscii) const;
    // Clears the key code unless it is Backspace, "." or a digit; returns what is left.
    int NumberBoxKeyPress(int& intKeyAscii, bool blnWholeNumber = false) const;

    // --- phone numbers, lists and small conversions ---

    // "(&&&)&&&-&&&&" filled from the right with the text stripped of blanks, parentheses and
    // "-"; strReturnIfEmpty for a blank text.
    QString GetPhoneNumber(const QString& strPhoneNumber, const QString& strReturnIfEmpty = {}) const;
    // The trimmed text when it is a number, else "0".
    QString ConvertStringToNumber(const QString& strNumber) const;
    // The entry untrimmed, or "" for an index outside the array.
    QString PutInField(const QStringList& entries, int index) const;
    // Entries trimmed and joined with ","; empty entries before the first non-empty one left out.
    QString GetListFromArray(const QStringList& entries) const;
    void ToolbarMenuItem(QAction& mnuItem, QAction& tlbButton, bool blnEnabled) const;
    // Expands or collapses every node of the tree, at every level.
    void ExpandTree(QTreeWidget& tvwToCollapse, bool blnExpand) const;
};

}  // namespace framework
