#pragma once

#include "framework/values/mdlMainFunc.h"

#include <QString>

namespace framework {

// The parents of a tree-beside-list editor, as data: where they are read from, how their nodes
// read, and which column of a listed row names its parent. The editors differ in nothing else of
// their tree.
struct TreeParents {
    // Read once per opening of the form: the columns of the table, in the tree's order, only
    // those with the direction code id in dl_direct when one is given.
    mdlMainFunc::DataLocation location = mdlMainFunc::DataLocation::LinkDatabase;
    QString table;
    QString fields;
    QString keyField;
    QString textField;
    QString orderBy;
    QString direction;
    // The parent's order number follows its text, as " [#n]".
    bool orderInText = false;
    QString nothingFound;  // the one node of a tree without parents

    // The rows listed beside the tree: the column naming their parent, and the text of a row's
    // node under its parent while Details is ticked.
    QString rowParentField;
    QString rowTextField;
    // The list frame reads "<listCaption> for <parent>".
    QString listCaption;
    // Without parents the list shows every row (true) or none.
    bool listAllWithoutParents = false;
    // The expand button shows an arrow (true) or the signs "+" and "-".
    bool arrowButton = true;
};

}  // namespace framework
