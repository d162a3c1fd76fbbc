#pragma once

class QTreeWidget;

namespace framework {

// Draws the frame of a list or tree that holds the focus in the highlight colour, as a text box
// with the focus shows it, rows or none, greyed or not: the row a list shows as chosen does not
// tell whether the focus is there, and Tab would seem to stop at nothing. The rows themselves
// are left as they are painted. Called at the end of the list's own painting (not of its rows).
void PaintListFocus(QTreeWidget& list);

}  // namespace framework
