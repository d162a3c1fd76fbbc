/*
 * Implements the sample note editor. The profile gives the editor base its table, key, captions
 * and list columns. The three overrides move tn_name, tn_desc and tn_notes between a recordset and
 * the form's widgets, and refuse a blank name.
 */
#include "tests/framework/editors/TestNoteEditor.h"

#include "framework/values/RecordReading.h"
#include "framework/richtext/RichTextBox.h"
#include "framework/editors/clsAllForms.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"

namespace frameworktest {

CTestNote::CTestNote(Ui::frmTestNote& ui) : EditorController(NoteProfile()), m_ui(ui) {}

framework::EditorProfile CTestNote::NoteProfile()
{
    framework::EditorProfile profile;
    profile.className = QStringLiteral("CTestNote");
    profile.table = QStringLiteral("tnote");
    profile.keyField = QStringLiteral("tn_id");
    profile.detailCaption = QStringLiteral("Selected Note");
    profile.addingCaption = QStringLiteral("Adding NEW Note");
    profile.deleteTitle = QStringLiteral("Delete Note");
    profile.deleteColumns = 2;
    profile.listFields = {QStringLiteral("tn_name"), QStringLiteral("tn_desc")};
    profile.listOrderBy = QStringLiteral("tn_name");
    profile.firstInput = QStringLiteral("txtName");
    return profile;
}

void CTestNote::PutRsInForm(adodb::Recordset& rs)
{
    m_ui.txtName->setText(framework::EditorFieldText(rs, QStringLiteral("tn_name")));
    m_ui.txtDesc->setText(framework::EditorFieldText(rs, QStringLiteral("tn_desc")));
    m_ui.rtbInput->SetTextRTF(rs.Fields().Item(QStringLiteral("tn_notes")).Value().toString());
}

void CTestNote::PutFormInRs(adodb::Recordset& rs)
{
    adodb::Fields& fields = rs.Fields();
    if (IsAdding())
        fields.Item(QStringLiteral("tn_id")).SetValue(NewUniqueKey());
    // Stored trimmed, matching the trimmed test in AllOk, so a name made only of spaces is refused
    // rather than saved.
    fields.Item(QStringLiteral("tn_name")).SetValue(m_ui.txtName->text().trimmed());
    fields.Item(QStringLiteral("tn_desc")).SetValue(m_ui.txtDesc->text().trimmed());
    fields.Item(QStringLiteral("tn_notes")).SetValue(m_ui.rtbInput->TextRTF());
}

bool CTestNote::AllOk()
{
    if (m_ui.txtName->text().trimmed().isEmpty()) {
        ShowInvalid(QStringLiteral("Please enter the name of the note."), QStringLiteral("Missing Data"), m_ui.txtName);
        return false;
    }
    return true;
}

frmTestNote::frmTestNote(framework::FormCommands commands) : EditorForm(commands)
{
    // setupUi must come first: the controller keeps a reference to ui and reads its widget
    // pointers, which are unset until then.
    ui.setupUi(this);
    Load(std::make_unique<CTestNote>(ui));
}

}  // namespace frameworktest
