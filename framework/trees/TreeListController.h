#pragma once

#include "framework/editors/EditorController.h"
#include "framework/editors/EditorForm.h"
#include "framework/trees/ParentTree.h"
#include "framework/trees/TreeParents.h"

#include <QList>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace framework {

// The controls of a tree-beside-list editor: the tree of parents with its Details box and expand
// button, the frame of the list, and the frames that are disabled when there is no parent.
struct TreeListControls {
    QTreeWidget* tree = nullptr;
    QCheckBox* details = nullptr;
    QAbstractButton* expand = nullptr;
    QGroupBox* listFrame = nullptr;
    QList<QWidget*> framesNeedingParents;
};

// The controller of an editor whose list holds the rows of the parent chosen in a tree beside
// it: the parents are read once per opening, the tree is rebuilt (with each parent's rows under
// it while Details is ticked) keeping the chosen parent, a node chooses its parent and the list
// shows that parent's rows, the tree expands and collapses, and the focus leaving the tree hands
// the selection to the parent node. A new row always belongs to the chosen parent, so without
// one nothing can be added. The parents are data (TreeParents); an editor adds its own steps.
class TreeListController : public EditorController {
public:
    TreeListController(EditorProfile profile, TreeParents parents, const TreeListControls& controls);

    // Rebuilds the tree, keeps the chosen parent chosen, or else chooses the first, and refills
    // the list with its rows.
    void ShowTreeViewData();
    // Chooses the parent of a node (a row node chooses its parent) and lists its rows; the parent
    // already chosen keeps its list.
    void SetListViewFilter(QTreeWidgetItem* xNode);
    // Details ticked or cleared: the tree again.
    virtual void DetailsClicked() { ShowTreeViewData(); }
    // Expands every node, or collapses them, turn about; the button tells what it offers next.
    void ExpandCollapse();
    // The tree's chosen parent in white while the tree has the focus, in the selection colours
    // once it leaves; a row node then hands the selection to its parent.
    void TreeFocusChanged(bool hasFocus);

    // The record id of the chosen parent ("" until one is chosen).
    const QString& CurrentParent() const { return m_currentParent; }
    bool HasParents() const { return m_hasParents; }
    void AddNewRecord() override;

protected:
    void GetViewData() override;
    void ShowViewData() override;
    // Browse and editing over the list; New only with a parent chosen, and the tree waits while
    // a row is edited, so the entries never lose their parent.
    void SetMenuState(basMenu::MenuMode mode) override;

    // The rows of every parent, read again after each change; by default the list set.
    virtual void ReadRows() { EditorController::GetViewData(); }
    virtual adodb::Recordset* TreeRows() const { return ListSet(); }
    // May the chosen parent be left for another? Asked before the list changes parent.
    virtual bool CanLeaveParent() { return true; }
    // Shows the rows of the newly chosen parent: by default the list frame's caption and the
    // list set filtered to the parent's rows.
    virtual void ShowParentRows(const QTreeWidgetItem& parentNode);
    // Shows the list when there is no parent at all.
    virtual void ShowWithoutParents();

    const TreeParents& Parents() const { return m_parents; }
    // The parent records as read, with the chosen one's columns for an editor that needs them.
    adodb::Recordset* ParentSet() const { return m_parentSet.get(); }
    ParentTree& Tree() { return m_tree; }
    QTreeWidget& TreeWidget() const { return *m_ui.tree; }
    QCheckBox& DetailsBox() const { return *m_ui.details; }
    QGroupBox& ListFrame() const { return *m_ui.listFrame; }
    // Forgets the parent read: the next GetViewData reads them again.
    void ForgetParents() { m_parentSet.reset(); }
    // Adds the rows of a parent under its node.
    void AddRowNodes(QTreeWidgetItem& parentNode, const QString& parentId) const;

private:
    void GetTreeViewData();
    void AddParentNodes();
    void EnableDisableForm() const;
    // Chooses the current parent's node again, without a node change reaching the list.
    void ReselectCurrentParent();

    const TreeParents m_parents;
    const TreeListControls m_ui;
    ParentTree m_tree;
    std::shared_ptr<adodb::Recordset> m_parentSet;
    bool m_hasParents = false;
    QString m_currentParent;
};

}  // namespace framework
