#pragma once

#include "framework/values/mdlMainFunc.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace framework {

// What one editor's standard sequences work on, told once as data: the table and key of its
// rows, its texts and its list. Whatever else an editor does differently is its
// own controller code.
struct EditorProfile {
    QString className;  // the controller's class name, as the error trap reports it
    QString table;  // strFileInUse of the shared add, edit and delete
    QString keyField;
    mdlMainFunc::DataLocation location = mdlMainFunc::DataLocation::LinkDatabase;

    QString detailCaption;  // caption slot 1 while browsing ("Selected Code Type")
    QString addingCaption;  // caption slot 1 while adding ("Adding NEW Code Type")
    QString deleteTitle;  // title of the delete question
    QString deleteWarning;  // appended to the delete question when not empty
    std::int16_t deleteColumns = 1;  // list columns the delete question lists

    // The standard list: the columns read into the list set ("*": all), the columns of it
    // shown, in the list's column order, and the order the set is read in (empty: as stored).
    QString listSetFields = QStringLiteral("*");
    QStringList listFields;
    QString listOrderBy;

    // The input that takes the focus when adding or editing starts (its object name).
    QString firstInput;
};

}  // namespace framework
