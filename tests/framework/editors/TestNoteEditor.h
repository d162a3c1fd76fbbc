#pragma once

// A small editor on the editor base, as every editor is written: a form built from its .ui
// file that names its row of the command table, and a controller that names its table, key,
// texts and list, and shows, writes and checks its three inputs.

#include "framework/editors/EditorController.h"
#include "framework/editors/EditorForm.h"

#include "ui_frmTestNote.h"

namespace frameworktest {

class CTestNote : public framework::EditorController {
public:
    explicit CTestNote(Ui::frmTestNote& ui);

    static framework::EditorProfile NoteProfile();

protected:
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;

private:
    Ui::frmTestNote& m_ui;
};

class frmTestNote : public framework::EditorForm {
    Q_OBJECT

public:
    explicit frmTestNote(framework::FormCommands commands = framework::kListEditorCommands);

    Ui::frmTestNote ui;
};

}  // namespace frameworktest
