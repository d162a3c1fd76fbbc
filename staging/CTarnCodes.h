#pragma once

#include "framework/trees/TreeListController.h"

namespace Ui {
class frmTarnCodes;
}  // namespace Ui

namespace staging {

// The controller of the code editor: the staging codes (lookups) of the code type chosen in the
// tree beside them. A code value is unique within its type.
class CTarnCodes : public framework::TreeListController {
public:
    explicit CTarnCodes(Ui::frmTarnCodes& ui);

    static framework::EditorProfile TarnCodesProfile();

protected:
    void SetDefaults() override;
    void LockForEdit() override;
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override;

private:
    // The standard list, the sequence right-aligned.
    void ShowParentRows(const QTreeWidgetItem& typeNode) override;
    bool IsDuplicate(const QString& code) const;

    Ui::frmTarnCodes& m_ui;
    // The type and code of the row being edited, as they were when the edit began.
    QString m_rememberedKey;
};

}  // namespace staging
