#pragma once

#include <QString>
#include <cstdint>

class QTreeWidget;

namespace framework {

// The procedures of basApplication that work on the editors' list and tree widgets; the value
// helpers, which the engine uses too, are in basApplication.h and use no widgets.
namespace basApplication {

// The delete question for the selected row of a list.
QString GetDeleteMessage(const QTreeWidget& list, std::int16_t columnsToShow);
// Replaces every column header of a list by one header as wide as the list.
void RemoveListViewHeaders(QTreeWidget& list, const QString& header);

}  // namespace basApplication

}  // namespace framework
