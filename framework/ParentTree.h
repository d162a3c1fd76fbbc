#pragma once

#include <QIcon>
#include <QString>
#include <functional>

class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace framework {

// What the tree editors' trees of parents share: the expand button beside the tree, the
// highlight of the chosen node, and the order number in a parent's node text.
namespace ParentTree {

// The Tags of the expand button: what a click on it does next.
inline const QString ExpandList = QStringLiteral("Expand List");
inline const QString CollapseList = QStringLiteral("Collapse List");

// Rebuilds a tree of parents, drawn once when complete and without the signals of a click.
// Without parents (a nothing-found text given) it holds the one node "N" with that text; else
// addParents adds the parent nodes (choosing the one chosen before), the first is chosen when
// none is, and the nodes are expanded as the expand button shows them. Either way showList then
// lists the rows of the chosen node anew.
void Rebuild(QTreeWidget& tree, const QString& nothingFound, const QAbstractButton& expandButton,
             const std::function<void()>& addParents, const std::function<void(QTreeWidgetItem&)>& showList);
// The picture of the expand button: offering to expand, or to collapse.
QIcon ExpandButtonIcon(const QWidget& button, bool offersExpand);
// True when the button offers to collapse, so the nodes are shown expanded.
bool ShowsExpanded(const QAbstractButton& button);
// Expands every node, or collapses them, turn about; the button's picture, tool tip and Tag
// tell what it offers next.
void ExpandCollapse(QAbstractButton& button, QTreeWidget& tree);
// The chosen node in white while the tree has the focus, and in the selection colours when it
// leaves; a row node then hands the selection to its parent. The nothing-found node ("N") stays.
void ChosenNodeFocusChanged(QTreeWidget& tree, bool hasFocus);
// A number as the pattern "#" shows it: rounded to a whole number, halves away from zero,
// without leading zeros; zero and a missing number show nothing.
QString WholeNumberText(const QString& text);

}  // namespace ParentTree

}  // namespace framework
