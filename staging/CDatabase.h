#pragma once

#include "framework/editors/EditorController.h"
#include "staging/CTableCreator.h"

#include <cstdint>

namespace Ui {
class frmDatabase;
}  // namespace Ui

namespace staging {

// The controller of staging database maintenance: lists the staging table definitions with
// whether their table exists and when it was made, and creates, rebuilds or drops the table of
// the selected definition, recording the outcome in its hastable and datacreate. Adds, deletes
// and edits no definition.
class CDatabase : public framework::EditorController {
public:
    // Makes the table creator (the repair component's failure raises to whoever opens the form).
    explicit CDatabase(Ui::frmDatabase& ui);

    static framework::EditorProfile DatabaseProfile();

    void AddNewRecord() override {}
    void DeleteRecord() override {}
    void CancelChanges() override {}
    // The form never holds changes of its own: it may always close.
    bool CanLeave() override;
    // 1 create, 2 rebuild, 3 drop the selected definition's table; any other number does nothing.
    void DoDatabaseAction(std::int16_t intSelectedAction);

protected:
    void PutRsInForm(adodb::Recordset& rs) override;
    void PutFormInRs(adodb::Recordset& rs) override;
    bool AllOk() override { return true; }
    void SetComboHandlers() override;
    QStringList ListRowTexts(adodb::Recordset& rs) const override;
    void SetMenuState(basMenu::MenuMode mode) override;

private:
    void cboDatabaseAction_Click();
    // Runs the action; true when the staging table changed as asked.
    bool RunAction(std::int16_t action);
    // Records the table's state in the selected definition's row.
    static void RecordTableState(bool hasTable);

    Ui::frmDatabase& m_ui;
    CTableCreator m_creator;
    QString m_iTableId;
    bool m_hasTable = false;
};

}  // namespace staging
