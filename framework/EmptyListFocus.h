#pragma once

class QTreeWidget;

namespace framework {

// Marks the focus of a list that holds no row, which otherwise shows it nowhere: Tab would seem
// to stop at nothing. Called at the end of the list's own painting.
void PaintFocusOfEmptyList(QTreeWidget& list);

}  // namespace framework
