/*
 * Drives the tree widget of parents and its expand button for the tree editors. Rebuild clears and
 * refills the tree inside a QuietRebuild guard. It calls addNodes, which uses AddParent and
 * AddChild, and then calls choose with the chosen node. Item keys starting "T", "C" or "N" mark
 * parent, child and placeholder nodes, and ParentOf and ParentNode read them back. The button's
 * "tag" property holds the expand state: Rebuild reads it and ExpandCollapse flips it.
 * ShowSelection and FocusChanged recolour the chosen node as the focus moves; FocusChanged ignores
 * calls while m_building is set.
 */
#include "framework/trees/ParentTree.h"

#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/editors/basApplicationWidgets.h"
#include "platform/system/NumericText.h"
#include "platform/ui/widgets/OleColor.h"

#include <QAbstractButton>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

#include <cmath>

namespace framework {

namespace {

// The button's tag values. "Expand List" means the button offers to expand; "Collapse List" means
// it offers to collapse.
const QString kExpandList = QStringLiteral("Expand List");
const QString kCollapseList = QStringLiteral("Collapse List");

// Only column 0 is painted.
void PaintNode(QTreeWidgetItem& node, const QColor& back, const QColor& text)
{
    node.setBackground(0, back);
    node.setForeground(0, text);
}

// The tree drawn once, when complete, and its node changes kept from the form meanwhile;
// restored however the rebuild ends.
class QuietRebuild {
public:
    // The blocker silences the tree's signals for the guard's whole life. m_building makes
    // FocusChanged ignore focus events raised meanwhile.
    QuietRebuild(QTreeWidget& tree, bool& building) : m_tree(tree), m_quiet(tree), m_building(building)
    {
        m_building = true;
        m_tree.setUpdatesEnabled(false);
    }
    // Runs also when addNodes or choose throws, so the tree is never left frozen or flagged as
    // building. The blocker, a member, is released after this body.
    ~QuietRebuild()
    {
        m_tree.setUpdatesEnabled(true);
        m_building = false;
    }
    QuietRebuild(const QuietRebuild&) = delete;
    QuietRebuild& operator=(const QuietRebuild&) = delete;

private:
    QTreeWidget& m_tree;
    const QSignalBlocker m_quiet;
    bool& m_building;
};

}  // namespace

// The focused highlight colours are taken from the palette before ShowSelection overwrites them,
// so they can be put back when the focus returns.
ParentTree::ParentTree(QTreeWidget& tree, QAbstractButton& expandButton, bool arrowButton)
    : m_tree(tree), m_button(expandButton), m_arrowButton(arrowButton),
      m_focusedHighlight(tree.palette().color(QPalette::Active, QPalette::Highlight)),
      m_focusedHighlightedText(tree.palette().color(QPalette::Active, QPalette::HighlightedText))
{
    // An arrow button starts out offering to expand. A text button keeps the text the form gave
    // it.
    if (m_arrowButton)
        m_button.setIcon(ExpandButtonIcon(m_button, true));
    ShowSelection(m_tree.hasFocus());
}

void ParentTree::ShowSelection(bool hasFocus)
{
    // The view draws the chosen node in its highlight whether or not it has the focus; without
    // the focus that highlight is the selection colours the node is painted in. Only the
    // highlight changes: the rest of the palette is the form's.
    QPalette look = m_tree.palette();
    const QColor back = hasFocus ? m_focusedHighlight : ui::toQColor(glngSelectedNodeBackColor);
    const QColor text = hasFocus ? m_focusedHighlightedText : QColor(Qt::white);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        look.setColor(group, QPalette::Highlight, back);
        look.setColor(group, QPalette::HighlightedText, text);
    }
    m_tree.setPalette(look);
}

void ParentTree::Rebuild(bool hasParents, const QString& nothingFound, const std::function<void()>& addNodes,
                         const std::function<void(QTreeWidgetItem*)>& choose)
{
    const QuietRebuild quiet(m_tree, m_building);
    m_tree.clear();
    if (!hasParents) {
        // The placeholder has key "N" and an empty id. It goes straight to choose, and no expand
        // state is applied.
        auto* const node = new QTreeWidgetItem(&m_tree, {nothingFound});
        SetItemKey(*node, QStringLiteral("N"), QString());
        choose(node);
        return;
    }
    addNodes();
    // addNodes added nothing, so choose is not called and the button's state is not applied.
    if (m_tree.topLevelItemCount() == 0)
        return;
    // AddParent may already have made the chosen parent's node current; only otherwise does the
    // first root become current.
    QTreeWidgetItem* selected = m_tree.currentItem();
    if (!selected) {
        selected = m_tree.topLevelItem(0);
        m_tree.setCurrentItem(selected);
        basApplication::SetTreeViewNode(selected);
    }
    choose(selected);
    // Expands when the button offers to collapse, which means the tree was left expanded.
    basApplication::ExpandCollapseTree(m_tree, m_button.property("tag").toString() == kCollapseList);
    m_tree.scrollToItem(selected);
}

QTreeWidgetItem* ParentTree::AddParent(const QString& text, const QString& id, const QString& chosenId)
{
    auto* const node = new QTreeWidgetItem(&m_tree, {text});
    SetItemKey(*node, QStringLiteral("T"), id);
    if (id == chosenId) {
        m_tree.setCurrentItem(node);
        basApplication::SetTreeViewNode(node);
    }
    return node;
}

QTreeWidgetItem* ParentTree::AddChild(QTreeWidgetItem& parent, const QString& text, const QString& id)
{
    auto* const child = new QTreeWidgetItem(&parent, {text});
    SetItemKey(*child, QStringLiteral("C"), id);
    return child;
}

QTreeWidgetItem* ParentTree::ParentOf(QTreeWidgetItem& node)
{
    const QString key = ItemKey(node);
    // A key starting "T" is a root, and "C" a child whose tree parent is returned. Any other key,
    // such as "N", gives nullptr.
    if (key.startsWith(u'T'))
        return &node;
    return key.startsWith(u'C') ? node.parent() : nullptr;
}

QTreeWidgetItem* ParentTree::ParentNode(const QString& id) const
{
    // Searches root nodes only, by record key, and returns the first match.
    for (int i = 0; i < m_tree.topLevelItemCount(); ++i)
        if (ItemRecordKey(*m_tree.topLevelItem(i)) == id)
            return m_tree.topLevelItem(i);
    return nullptr;
}

QString ParentTree::NodeText(const QString& description, const QString& order)
{
    // The order is rounded to the nearest whole number. "3.6" gives "Name [#4]", and "0" or an
    // order reading as 0 gives "Name [#]".
    const long long whole = std::llround(sys::NumericText::value(order));
    return description + QStringLiteral(" [#") + (whole == 0 ? QString() : QString::number(whole)) + u']';
}

void ParentTree::ExpandCollapse()
{
    // Any tag other than "Expand List", including an empty one, is taken as offering to collapse.
    const bool expand = m_button.property("tag").toString() == kExpandList;
    const QString next = expand ? kCollapseList : kExpandList;
    if (m_arrowButton)
        m_button.setIcon(ExpandButtonIcon(m_button, !expand));
    else
        m_button.setText(expand ? QStringLiteral("-") : QStringLiteral("+"));
    m_button.setToolTip(next);
    m_button.setProperty("tag", next);
    basApplication::ExpandCollapseTree(m_tree, expand);
}

void ParentTree::FocusChanged(bool hasFocus)
{
    if (m_building)
        return;
    ShowSelection(hasFocus);
    QTreeWidgetItem* node = m_tree.currentItem();
    // The placeholder node is never repainted.
    if (!node || ItemKey(*node).startsWith(u'N'))
        return;
    if (hasFocus) {
        // While focused, the palette's highlight shows the chosen node, so its own colours are
        // reset to plain.
        PaintNode(*node, Qt::white, Qt::black);
        return;
    }
    // A child losing the focus is repainted plain, and the parent becomes current with signals
    // blocked, so the move does not reach the form as a node change.
    if (node->parent()) {
        PaintNode(*node, Qt::white, Qt::black);
        node = node->parent();
        const QSignalBlocker quiet(m_tree);
        m_tree.setCurrentItem(node);
    }
    basApplication::SetTreeViewNode(node);
}

QIcon ParentTree::ExpandButtonIcon(const QWidget& button, bool offersExpand)
{
    // A down arrow offers to expand, an up arrow to collapse.
    return button.style()->standardIcon(offersExpand ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp);
}

}  // namespace framework
