#pragma once

#include "elements/CReorderHelper.h"
#include "elements/OrderEditorKind.h"
#include "framework/EditorController.h"
#include "framework/ParentTree.h"
#include "platform/adodb/Recordset.h"

class QTreeWidgetItem;

namespace Ui {
class frmOrderEditor;
}  // namespace Ui

namespace elements {

// The controller of an order editor: the parents (file definitions or Solvan data files) in a
// tree, the rows of the chosen parent in the list in their stored order, and, after Edit, moves
// of the rows up and down through the reorder helper, saved in one batch or cancelled. The
// kind tells which parents and rows; the three editors differ in nothing else.
class COrderEditor : public framework::EditorController {
public:
    COrderEditor(Ui::frmOrderEditor& ui, OrderEditorKind kind);
    ~COrderEditor() override;

    void FormLoad() override;
    // Starts reordering the chosen parent's rows.
    void EditRecord() override;
    // Writes the changed order values in one batch; a write that fails keeps the moves.
    void SaveRecord(bool blnLeavingForm = false) override;
    void CancelChanges() override;
    // While reordering, asks whether to save first; false only when a save asked for failed.
    bool CanLeave() override;
    void UnloadForm() override;

    // Rebuilds the tree (with the rows under their parents while Details is ticked), keeps the
    // chosen parent, or else chooses the first, and refills the list with its rows.
    void ShowTreeViewData();
    // Chooses the parent of a node (a row node chooses its parent) and lists its rows; the
    // parent already chosen keeps its list. Leaving a parent with unsaved moves asks first.
    void SetListViewFilter(QTreeWidgetItem* xNode);
    // Details ticked or cleared: the tree again, once unsaved moves are saved or dropped.
    void DetailsClicked();
    void ExpandCollapse();
    // The tree's chosen parent in white while the tree has the focus, in the selection colours
    // when it leaves; a row node hands the selection to its parent.
    void TreeFocusChanged(bool hasFocus);

    const QString& CurrentParent() const { return m_currentParentId; }

protected:
    // No detail to show, write or check: the helper changes the edit set itself.
    void PutRsInForm(adodb::Recordset&) override {}
    void PutFormInRs(adodb::Recordset&) override {}
    bool AllOk() override { return true; }
    void GetViewData() override;
    void ShowViewData() override;
    void SetMenuState(basMenu::MenuMode mode) override;

private:
    void GetTreeViewData();
    void ReadRows();
    void ShowRows(const adodb::RecordsetPtr& rows);
    void EnableDisableForm();
    void RefreshAfterChange(bool blnReload);
    void AddParentNodes();
    void AddRowNodes(QTreeWidgetItem& parentNode, const QString& parentId);
    QString ParentNodeText(adodb::Recordset& parents) const;
    void SetListCaption(const QString& caption);
    // True when the moves made are saved or dropped, or there are none; false when the user
    // keeps reordering.
    bool ConfirmLeavingReorder();
    // Chooses the node of the current parent again, without a click's effect.
    void ReselectCurrentParent();
    QTreeWidgetItem* ParentNode(const QString& id) const;

    Ui::frmOrderEditor& m_ui;
    const OrderEditorKind m_kind;
    framework::ParentTree m_tree;
    CReorderHelper m_helper;
    adodb::RecordsetPtr m_rows;
    adodb::RecordsetPtr m_parents;
    bool m_hasParents = false;
    QString m_currentParentId;
    QString m_currentParentText;
    // This editor's own mode: the command flags are shared with every other editor.
    bool m_reordering = false;
};

}  // namespace elements
