#pragma once

#include <QString>
#include <cstdint>

class QAction;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace framework {

// The procedures of basApplication that work on the editors' list and tree widgets; the value
// helpers, which the engine uses too, are in basApplication.h and use no widgets.
namespace basApplication {

// The delete question for the selected row of a list.
QString GetDeleteMessage(const QTreeWidget& list, std::int16_t columnsToShow);
// The notes toolbar: the clicked button's key ("bold", "italic", "underline", "font", "color",
// "spell") formats the selection of the notes box, or checks its spelling; any other key does
// nothing. The font and colour dialogs run through the UI service; a cancelled one changes
// nothing.
void RichTextToolbarClick(QAction& Button, QTextEdit& rtbInput);
// Expands or collapses every node of a tree, hidden while it changes.
void ExpandCollapseTree(QTreeWidget& tree, bool expand);
// Colours a node as selected (the selection colour, white text) or not (white, black text);
// false for no node.
bool SetTreeViewNode(QTreeWidgetItem* node);
// Replaces every column header of a list by one header as wide as the list.
void RemoveListViewHeaders(QTreeWidget& list, const QString& header);

}  // namespace basApplication

}  // namespace framework
