/*
 * Controls an editor whose list shows the rows of one parent chosen in a tree beside it.
 * GetViewData reads the parent records once into m_parentSet, then reads the rows. ShowViewData
 * rebuilds the tree through ParentTree::Rebuild. Rebuild's choose callback clears m_currentParent
 * and runs SetListViewFilter, so the list is refilled every time. SetListViewFilter maps any node
 * to its parent and asks CanLeaveParent. It then either records the new parent and shows its rows,
 * or reselects the old parent's node. m_currentParent is the shared state: AddParent uses it to
 * keep the chosen node across rebuilds, and AddNewRecord and SetMenuState gate New on it.
 */
#include "framework/trees/TreeListController.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/values/RecordReading.h"
#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "framework/editors/clsAllForms.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace framework {

// m_tree is built after m_parents in declaration order, so it reads arrowButton from the member,
// not from the moved-from argument.
TreeListController::TreeListController(EditorProfile profile, TreeParents parents, const TreeListControls& controls)
    : EditorController(std::move(profile)), m_parents(std::move(parents)), m_ui(controls),
      m_tree(*controls.tree, *controls.expand, m_parents.arrowButton)
{
}

void TreeListController::AddNewRecord()
{
    // A row is stored under the chosen parent; without one there is nothing to add it to.
    if (m_currentParent.isEmpty())
        return;
    // Reached only with a parent chosen.
    EditorController::AddNewRecord();
}

void TreeListController::GetViewData()
{
    // The parents are read once per opening of the form; only the rows are read again after a
    // change.
    if (!m_parentSet)
        RunStep(QStringLiteral("GetTreeViewData"), [&] { GetTreeViewData(); });
    // The rows are read on every call, the parents only while m_parentSet is empty.
    ReadRows();
}

void TreeListController::GetTreeViewData()
{
    const QString dl = mdlMainFunc::GetDL(m_parents.location);
    const QString ic = mdlMainFunc::GetIC(m_parents.location);
    // Without a direction every parent record is read; otherwise only records whose dl_direct
    // equals it.
    if (m_parents.direction.isEmpty()) {
        m_parentSet =
            gobjDataAccess->AllTableRecords(dl, ic, m_parents.table, m_parents.fields, true, true, m_parents.orderBy);
    } else {
        const QString where =
            gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("dl_direct"), m_parents.direction,
                                                adodb::DataTypeEnum::Char, QStringLiteral("="), QStringLiteral("AND"));
        m_parentSet = gobjDataAccess->SelectRecordWhere(dl, ic, m_parents.table, m_parents.fields, where, true, true,
                                                        m_parents.orderBy);
    }
    // Set from the set just read; EnableDisableForm and SetListViewFilter branch on it.
    m_hasParents = HasRows(m_parentSet.get());
}

void TreeListController::ShowViewData()
{
    ShowTreeViewData();
    EnableDisableForm();
}

void TreeListController::EnableDisableForm() const
{
    // The frames are only ever disabled here; with parents present they are left as they are.
    if (m_hasParents)
        return;
    for (QWidget* const frame : m_ui.framesNeedingParents)
        frame->setEnabled(false);
}

void TreeListController::ShowTreeViewData()
{
    RunStep(QStringLiteral("ShowTreeViewData"), [&] {
        m_tree.Rebuild(
            m_hasParents, m_parents.nothingFound, [&] { AddParentNodes(); },
            [&](QTreeWidgetItem* node) {
                // Always refill the list, even for the parent it showed before.
                m_currentParent.clear();
                SetListViewFilter(node);
            });
    });
}

void TreeListController::AddParentNodes()
{
    adodb::Recordset& parents = *m_parentSet;
    // Read once, before the loop, so every parent gets rows or none does.
    const bool details = m_ui.details->isChecked();
    for (parents.MoveFirst(); !parents.IsEOF(); parents.MoveNext()) {
        const QString id = TrimmedFieldText(parents, m_parents.keyField);
        QString text = TrimmedFieldText(parents, m_parents.textField);
        if (m_parents.orderInText)
            text = ParentTree::NodeText(text, TrimmedFieldText(parents, m_parents.orderBy));
        // Passing m_currentParent lets the node of the parent chosen before the rebuild become
        // current again. The callback clears it only after addNodes.
        QTreeWidgetItem* const node = m_tree.AddParent(text, id, m_currentParent);
        if (details)
            AddRowNodes(*node, id);
    }
}

void TreeListController::AddRowNodes(QTreeWidgetItem& parentNode, const QString& parentId) const
{
    adodb::Recordset* const rows = TreeRows();
    if (!rows)
        return;
    // The rows' filter is the list's: it is set again for the chosen parent once the tree is built.
    const ScopedFilter ofParent(*rows, adodb::FilterCriteria::Equals(m_parents.rowParentField, parentId));
    // A parent without rows keeps a childless node.
    if (HasNoRows(*rows))
        return;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        ParentTree::AddChild(parentNode, TrimmedFieldText(*rows, m_parents.rowTextField),
                             TrimmedFieldText(*rows, Profile().keyField));
}

void TreeListController::SetListViewFilter(QTreeWidgetItem* xNode)
{
    if (!xNode)
        return;
    RunStep(QStringLiteral("SetListViewFilter"), [&] {
        if (!m_hasParents) {
            ShowWithoutParents();
            return;
        }
        QTreeWidgetItem* const parentNode = ParentTree::ParentOf(*xNode);
        if (!parentNode)
            return;
        const QString id = ItemRecordKey(*parentNode);
        // Choosing the parent already shown refills nothing. This is why the rebuild's callback
        // clears m_currentParent first.
        if (id == m_currentParent)
            return;
        // On refusal m_currentParent stays as it was, and its node is made current again.
        if (!CanLeaveParent()) {
            ReselectCurrentParent();
            return;
        }
        // Set before ShowParentRows, so an override already sees the new parent.
        m_currentParent = id;
        ShowParentRows(*parentNode);
    });
}

void TreeListController::ShowParentRows(const QTreeWidgetItem& parentNode)
{
    ShowRowsOf(*m_ui.listFrame, m_parents.listCaption, parentNode, m_parents.rowParentField);
}

void TreeListController::ShowWithoutParents()
{
    clsAllForms::SetFrameCaption(m_parents.listCaption, {}, {});
    m_ui.listFrame->setTitle(m_parents.listCaption);
    adodb::Recordset* const rows = TreeRows();
    const bool all = m_parents.listAllWithoutParents;
    if (rows)
        rows->SetFilter(all ? QString() : adodb::FilterCriteria::Equals(m_parents.rowParentField, QString()));
    ShowListViewData();
    // Not even rows that lost their parent.
    if (!all && List() && List()->topLevelItemCount() > 0) {
        List()->clear();
        // The emptied list leaves nothing to edit, so the menus return to browsing.
        SetMenuState(basMenu::MenuMode::BrowseMode);
    }
}

void TreeListController::ReselectCurrentParent()
{
    QTreeWidget& tree = *m_ui.tree;
    QTreeWidgetItem* const node = m_tree.ParentNode(m_currentParent);
    if (!node)
        return;
    // The node clicked is shown plainly again, the current parent's node chosen.
    m_tree.FocusChanged(true);
    {
        const QSignalBlocker quiet(tree);
        tree.setCurrentItem(node);
    }
    // Then the colours follow the real focus. The node is a root, so no handoff to a parent
    // happens.
    m_tree.FocusChanged(tree.hasFocus());
}

void TreeListController::ExpandCollapse()
{
    RunStep(QStringLiteral("ExpandCollapse"), [&] { m_tree.ExpandCollapse(); });
}

void TreeListController::TreeFocusChanged(bool hasFocus)
{
    m_tree.FocusChanged(hasFocus);
}

void TreeListController::SetMenuState(basMenu::MenuMode mode)
{
    EditorController::SetMenuState(mode);
    // With no parent chosen, New is switched off again after the base class set the menus.
    if (m_currentParent.isEmpty() && gblnMenuNew) {
        gblnMenuNew = false;
        basMenu::ApplyMenuState();
    }
    // Another parent is chosen only between edits: a click on one while editing would leave
    // the entries without their parent.
    m_ui.tree->setEnabled(mode != basMenu::MenuMode::EditingMode);
}

}  // namespace framework
