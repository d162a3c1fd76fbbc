#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace framework {

// The tree of parents of the tree editors: one root node per parent (key "T" and its record
// id), optionally its rows as children (key "C"), or the single node "N" when there is no
// parent. The chosen parent stays chosen across rebuilds; an expand button (its tag "Expand
// List" or "Collapse List") carries the expand state; the chosen node is white while the tree
// has the focus and in the selection colours once it leaves. The button shows an arrow, or the
// signs "+" and "-".
class ParentTree {
public:
    ParentTree(QTreeWidget& tree, QAbstractButton& expandButton, bool arrowButton = true);

    // Rebuilds the tree in one go, without the node changes reaching the form: with no parent
    // the node "N" with nothingFound, else the nodes addNodes adds (the chosen parent's node
    // chosen again, or else the first), expanded as the button says. choose(node) then shows
    // what the chosen node stands for.
    void Rebuild(bool hasParents, const QString& nothingFound, const std::function<void()>& addNodes,
                 const std::function<void(QTreeWidgetItem*)>& choose);
    // A root node for a parent, chosen when its id is the chosen one.
    QTreeWidgetItem* AddParent(const QString& text, const QString& id, const QString& chosenId);
    static QTreeWidgetItem* AddChild(QTreeWidgetItem& parent, const QString& text, const QString& id);

    // The parent node of a node: itself, or the parent of a child; nullptr for the node "N".
    static QTreeWidgetItem* ParentOf(QTreeWidgetItem& node);
    // The root node of the parent with the id; nullptr when there is none.
    QTreeWidgetItem* ParentNode(const QString& id) const;
    // "description [#n]" with n the order as the pattern "#" shows it: rounded, zero as nothing.
    static QString NodeText(const QString& description, const QString& order);

    // Expands every node, or collapses them, turn about; the button tells what it offers next.
    void ExpandCollapse();
    // A child node leaving the focus hands the selection to its parent.
    void FocusChanged(bool hasFocus);

    // The picture of the expand button: offering to expand, or to collapse.
    static QIcon ExpandButtonIcon(const QWidget& button, bool offersExpand);

private:
    void ShowSelection(bool hasFocus);

    QTreeWidget& m_tree;
    QAbstractButton& m_button;
    const bool m_arrowButton;
    const QColor m_focusedHighlight;
    const QColor m_focusedHighlightedText;
    bool m_building = false;
};

}  // namespace framework
