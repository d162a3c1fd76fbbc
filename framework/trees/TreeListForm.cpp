/*
 * Wires the tree, Details box and expand button of a tree-beside-list form to its controller, and
 * passes the tree's focus changes on to it. ConnectParentTree keeps the tree, connects each
 * control to a lambda that looks up the controller again on every call, and installs the form as
 * the tree's event filter. eventFilter then picks out the focus events of that stored tree.
 */
#include "framework/trees/TreeListForm.h"

#include "framework/trees/TreeListController.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QTreeWidget>

namespace framework {

TreeListController* TreeListForm::TreeController() const
{
    // The controller goes when the form unloads; the handlers then do nothing.
    return dynamic_cast<TreeListController*>(Controller());
}

void TreeListForm::ConnectParentTree(QTreeWidget& tree, QCheckBox& details, QAbstractButton& expand, NodeChoice choice)
{
    m_tree = &tree;
    // Only the user's choices and clicks run these; code that sets a node runs what it needs.
    const auto chosen = [this](QTreeWidgetItem* node) {
        if (TreeListController* const controller = TreeController())
            controller->SetListViewFilter(node);
    };
    // currentItemChanged also passes the previous node, and itemClicked also passes the column.
    // The one-parameter lambda drops those extra arguments and keeps only the node.
    if (choice == NodeChoice::CurrentNode)
        connect(&tree, &QTreeWidget::currentItemChanged, this, chosen);
    else
        connect(&tree, &QTreeWidget::itemClicked, this, chosen);
    connect(&details, &QCheckBox::clicked, this, [this] {
        if (TreeListController* const controller = TreeController())
            controller->DetailsClicked();
    });
    connect(&expand, &QAbstractButton::clicked, this, [this] {
        if (TreeListController* const controller = TreeController())
            controller->ExpandCollapse();
    });
    // Without this, eventFilter never sees the tree's focus events.
    tree.installEventFilter(this);
}

bool TreeListForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (watched == m_tree && (focusIn || event->type() == QEvent::FocusOut)) {
        if (TreeListController* const controller = TreeController())
            controller->TreeFocusChanged(focusIn);
    }
    // Focus events are only observed here. The base filter still decides whether any event is
    // consumed.
    return EditorForm::eventFilter(watched, event);
}

}  // namespace framework
