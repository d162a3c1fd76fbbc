/*
 * Shared handling of the tree editors' trees of parents. Rebuild refills the tree with signals
 * blocked and drawing held, then picks and lists a node. The expand button's Tag records whether
 * the nodes show expanded, and focus changes restyle the chosen node.
 */
#include "framework/ParentTree.h"

#include "framework/ItemKey.h"
#include "framework/basApplicationWidgets.h"
#include "platform/system/NumericText.h"

#include <QAbstractButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <cmath>

namespace framework::ParentTree {

namespace {

void PaintPlain(QTreeWidgetItem& node)
{
    node.setBackground(0, Qt::white);
    node.setForeground(0, Qt::black);
}

// The tree is drawn again once it is complete, however its building ended.
class HeldDrawing {
public:
    explicit HeldDrawing(QTreeWidget& tree) : m_tree(tree) { m_tree.setUpdatesEnabled(false); }
    ~HeldDrawing() { m_tree.setUpdatesEnabled(true); }
    HeldDrawing(const HeldDrawing&) = delete;
    HeldDrawing& operator=(const HeldDrawing&) = delete;

private:
    QTreeWidget& m_tree;
};

}  // namespace

void Rebuild(QTreeWidget& tree, const QString& nothingFound, const QAbstractButton& expandButton,
             const std::function<void()>& addParents, const std::function<void(QTreeWidgetItem&)>& showList)
{
    // Signals stay blocked through clear and both callbacks, so the tree's change signals never
    // reach the form's handlers. Declared before held, the blocker is released after drawing
    // resumes.
    const QSignalBlocker quiet(tree);
    const HeldDrawing held(tree);
    tree.clear();
    if (!nothingFound.isEmpty()) {
        auto* const node = new QTreeWidgetItem(&tree, {nothingFound});
        // Key "N" marks the node that ChosenNodeFocusChanged leaves alone.
        SetItemKey(*node, QStringLiteral("N"), QString());
        showList(*node);
        return;
    }
    addParents();
    // A tree that addParents leaves empty gets no chosen node and no list.
    if (tree.topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* selected = tree.currentItem();
    if (!selected) {
        selected = tree.topLevelItem(0);
        tree.setCurrentItem(selected);
        basApplication::SetTreeViewNode(selected);
    }
    showList(*selected);
    basApplication::ExpandCollapseTree(tree, ShowsExpanded(expandButton));
    tree.scrollToItem(selected);
}

QIcon ExpandButtonIcon(const QWidget& button, bool offersExpand)
{
    return button.style()->standardIcon(offersExpand ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
}

bool ShowsExpanded(const QAbstractButton& button)
{
    // Any Tag but CollapseList, including no Tag at all, counts as collapsed.
    return button.property("tag").toString() == CollapseList;
}

void ExpandCollapse(QAbstractButton& button, QTreeWidget& tree)
{
    // With Tag "Expand List", expand is true, so the Tag becomes "Collapse List" and the icon
    // becomes the up arrow, offering to collapse.
    const bool expand = !ShowsExpanded(button);
    const QString next = expand ? CollapseList : ExpandList;
    button.setIcon(ExpandButtonIcon(button, !expand));
    button.setToolTip(next);
    button.setProperty("tag", next);
    basApplication::ExpandCollapseTree(tree, expand);
}

void ChosenNodeFocusChanged(QTreeWidget& tree, bool hasFocus)
{
    QTreeWidgetItem* node = tree.currentItem();
    if (!node || ItemKey(*node).startsWith(u'N'))
        return;
    PaintPlain(*node);
    if (hasFocus)
        return;
    // The choice passes to the parent without signals, so no handler relists as if the parent had
    // been clicked.
    if (node->parent()) {
        node = node->parent();
        const QSignalBlocker quiet(tree);
        tree.setCurrentItem(node);
    }
    basApplication::SetTreeViewNode(node);
}

QString WholeNumberText(const QString& text)
{
    // llround rounds halves away from zero: 2.5 gives "3", -2.5 gives "-3", and 0.4 gives an empty
    // text.
    const long long whole = std::llround(sys::NumericText::value(text));
    return whole == 0 ? QString() : QString::number(whole);
}

}  // namespace framework::ParentTree
