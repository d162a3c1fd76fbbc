#pragma once

#include "framework/values/ErrorTrapHook.h"
#include "framework/values/RecordReading.h"
#include "framework/combos/clsUITools.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <utility>

class QComboBox;

namespace adodb {
class Field;
}  // namespace adodb

namespace framework {

// What the two code combo handlers share: the code set (a fabricated client-side set of three
// fixed-width text columns code_id, code and cdesc), the id list that runs parallel to the
// combo box's lines, the combo box, which the form owns, and the members that work the same in
// both. Every search filters the code set through FilterCriteria, so a value holding a quote
// selects exactly its own row, and leaves the set unfiltered however it ends.
// A failure in a member goes to the error trap under the member's name; the member then ends.
class CodeComboHandler {
public:
    // The form owns the combo box; the handler forgets it when the form deletes it.
    void SetMyComboBox(QComboBox* value);
    void SetMyCodeTypeName(const QString& value) { m_codeTypeName = value; }

    // Selects line 0, then the line of the id a field holds; line 0 stays for Null or an id not
    // listed (ids compare trimmed, in any letter case).
    void SetSelectedCodeId(const adodb::Field& fldField);
    // The trimmed description of the id a field holds ("" for Null or none); the combo box is
    // not touched.
    QString GetSelectedCodeDescription(const adodb::Field& fldField);

protected:
    struct Widths {
        int id;
        int code;
        int description;
    };

    // The source columns copied into code_id, code and cdesc.
    struct SourceColumns {
        QString id;
        QString code;
        QString description;
    };

    static const QString IdColumn;           // "code_id"
    static const QString CodeColumn;         // "code"
    static const QString DescriptionColumn;  // "cdesc"

    // sortColumn orders the code set ("" keeps the order rows were added in).
    CodeComboHandler(const QString& className, Widths widths, const QString& sortColumn);
    ~CodeComboHandler() = default;
    CodeComboHandler(const CodeComboHandler&) = delete;
    CodeComboHandler& operator=(const CodeComboHandler&) = delete;

    // The class name its members' steps are trapped under.
    const QString& className() const { return m_className; }
    const QString& codeTypeName() const { return m_codeTypeName; }
    const adodb::RecordsetPtr& codeSet() const { return m_codeSet; }
    // Drops the code set (callers holding it keep theirs) and makes a new, empty one.
    void renewCodeSet();
    bool codeSetHasRows() const { return !HasNoRows(*m_codeSet); }
    bool hasComboBox() const { return !m_combo.isNull(); }
    // The combo box; raises 91 with a clear text when none is set (or the form deleted it).
    QComboBox& comboBox() const;

    // Adds a row to the code set for every row of the source from its first to its end,
    // values through ReturnFieldValue (Null gives ""). The source is read whole before the
    // first row is added, so a read that fails adds nothing.
    void appendRows(adodb::Recordset& source, const SourceColumns& columns);
    // Refills the combo box and the id list from the whole code set through FillInArrayCombo.
    void fillComboBox(bool fullCombo, const QString& firstLine);
    // Removes every line and leaves the id list a single "".
    void clearComboBox();

    // The id list entry of the selected line (line 0 when nothing is selected), as stored.
    QString selectedId() const;
    // Selects line 0, then the line whose id equals the id, if any.
    void selectId(const QString& id) const;
    // Selects line 0, then the line of the first code-set row whose column equals the value.
    void selectRowWhere(const QString& column, const QString& value) const;
    // A column of the first code-set row whose other column equals the value, trimmed; "" when
    // no row does.
    QString lookUp(const QString& column, const QString& value, const QString& resultColumn) const;

private:
    // Selects a line; raises 380 for a line the combo box lacks.
    void selectLine(int line) const;

    QString m_className;
    Widths m_widths;
    QString m_sortColumn;
    QString m_codeTypeName;
    adodb::RecordsetPtr m_codeSet;
    QStringList m_ids;
    QPointer<QComboBox> m_combo;
    clsUITools m_tools;
};

}  // namespace framework
