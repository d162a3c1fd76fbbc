#pragma once

class QTreeWidget;

namespace framework {

// Marks a list or tree that holds the focus with a frame of the highlight colour inside its
// edge, rows or none, greyed or not: the row a list shows as chosen does not tell whether the
// focus is there, and Tab would seem to stop at nothing. Called at the end of the list's own
// painting.
void PaintListFocus(QTreeWidget& list);

}  // namespace framework
