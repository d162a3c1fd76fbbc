#pragma once

#include "elements/CReorderHelper.h"
#include "elements/OrderEditorKind.h"
#include "framework/trees/TreeListController.h"
#include "platform/adodb/recordset/Recordset.h"

class QTreeWidgetItem;

namespace Ui {
class frmOrderEditor;
}  // namespace Ui

namespace elements {

// The controller of an order editor: the parents (file definitions or Solvan data files) in a
// tree, the rows of the chosen parent in the list in their stored order, and, after Edit, moves
// of the rows up and down through the reorder helper, saved in one batch or cancelled. The
// kind tells which parents and rows; the three editors differ in nothing else. The tree
// (ShowTreeViewData, SetListViewFilter, ExpandCollapse, TreeFocusChanged, CurrentParent) is the
// tree-beside-list controller's; leaving a parent with unsaved moves asks first.
class COrderEditor : public framework::TreeListController {
public:
    COrderEditor(Ui::frmOrderEditor& ui, OrderEditorKind kind);
    ~COrderEditor() override;

    void FormLoad() override;
    // Starts reordering the chosen parent's rows.
    void EditRecord() override;
    // Writes the changed order values in one batch; a write that fails keeps the moves.
    void SaveRecord(bool blnLeavingForm = false) override;
    void CancelChanges() override;
    void UnloadForm() override;

    // Details ticked or cleared: the tree again, once unsaved moves are saved or dropped.
    void DetailsClicked() override;

protected:
    // No detail to show, write or check: the helper changes the edit set itself.
    void PutRsInForm(adodb::Recordset&) override {}
    void PutFormInRs(adodb::Recordset&) override {}
    bool AllOk() override { return true; }
    // While reordering the moves are the unsaved entries.
    bool HasUnsavedEntries() override { return m_reordering; }
    void ReadRows() override;
    adodb::Recordset* TreeRows() const override { return m_rows.get(); }
    // True when the moves made are saved or dropped, or there are none; false when the user
    // keeps reordering.
    bool CanLeaveParent() override;
    void ShowParentRows(const QTreeWidgetItem& parentNode) override;
    // No parent of this kind: none of the rows belongs to one, so none is listed.
    void ShowWithoutParents() override { ShowRows(nullptr); }
    void SetMenuState(basMenu::MenuMode mode) override;

private:
    void ShowRows(const adodb::RecordsetPtr& rows);
    void RefreshAfterChange(bool blnReload);
    void SetListCaption(const QString& caption);

    Ui::frmOrderEditor& m_ui;
    const OrderEditorKind m_kind;
    CReorderHelper m_helper;
    adodb::RecordsetPtr m_rows;
    QString m_currentParentText;
    // This editor's own mode: the command flags are shared with every other editor.
    bool m_reordering = false;
};

}  // namespace elements
