#pragma once

#include <QString>

namespace elements {

// What tells one order editor from another: its texts, the parents in its tree and the rows it
// orders under them. The editors share everything else.
struct OrderEditorKind {
    QString className;  // the controller's class name, as the error trap reports it
    QString windowCaption;
    QString treeCaption;   // the tree frame's caption
    QString nothingFound;  // the one node of a tree without parents

    // The parents: a table read once at load, its key and text columns, the order of the tree,
    // and the direction code id a parent must have (empty: every row is a parent).
    QString parentTable;
    QString parentFields;
    QString parentKey;
    QString parentText;
    QString parentOrderBy;
    QString direction;
    // The parent's order number follows its text, as " [#n]".
    bool orderInParentText = false;

    // The rows: their table and columns, the column naming their parent, and the order, key and
    // description columns the reorder helper works with.
    QString rowTable;
    QString rowFields;
    QString parentColumn;
    QString orderColumn;
    QString keyColumn;
    QString descColumn;
};

// The elements of import files, of export files, and the fields of Solvan data files.
OrderEditorKind ImportElementOrder();
OrderEditorKind ExportElementOrder();
OrderEditorKind SLinkFieldOrder();

}  // namespace elements
