#pragma once

#include "framework/trees/TreeParents.h"

#include <QString>

namespace elements {

// What tells one order editor from another: its texts, the parents in its tree and the rows it
// orders under them. The editors share everything else.
struct OrderEditorKind {
    QString className;  // the controller's class name, as the error trap reports it
    QString windowCaption;
    QString treeCaption;  // the tree frame's caption

    // The parents in the tree, and the column of a row naming its parent.
    framework::TreeParents parents;

    // The rows: their table and columns, and the order, key and description columns the reorder
    // helper works with.
    QString rowTable;
    QString rowFields;
    QString orderColumn;
    QString keyColumn;
    QString descColumn;
};

// The elements of import files, of export files, and the fields of Solvan data files.
OrderEditorKind ImportElementOrder();
OrderEditorKind ExportElementOrder();
OrderEditorKind SLinkFieldOrder();

}  // namespace elements
