#pragma once

#include "framework/EditorController.h"
#include "staging/CodeTypeTree.h"

namespace Ui {
class frmTarnCodes;
}  // namespace Ui

namespace staging {

// The controller of the code editor: the staging codes (lookups) of the code type chosen in the
// tree beside them. A code value is unique within its type.
class CTarnCodes : public framework::EditorController {
public:
    explicit CTarnCodes(Ui::frmTarnCodes& ui);

    static framework::EditorProfile TarnCodesProfile();
    CodeTypeTree& Tree() { return m_tree; }

protected:
    void GetLookUpData() override;
    void ShowViewData() override;
    void SetDefaults() override;
    void LockForEdit() override;
    void SetMenuState(basMenu::MenuMode mode) override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;

private:
    bool IsDuplicate(const QString& code) const;
    // Fills the list from the filtered codes, the sequence right-aligned.
    void ShowCodes();

    Ui::frmTarnCodes& m_ui;
    CodeTypeTree m_tree;
    // The type and code of the row being edited, as they were when the edit began.
    QString m_rememberedKey;
};

}  // namespace staging
