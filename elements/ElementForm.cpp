/*
 * Passes the tree's focus gains and losses to the element controller, when there is one, then
 * leaves each event to the base filter.
 */
#include "elements/ElementForm.h"

#include <QEvent>

namespace elements {

bool ElementForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (watched == m_tree && (focusIn || event->type() == QEvent::FocusOut) && Element())
        Element()->TreeFocusChanged(focusIn);
    return EditorForm::eventFilter(watched, event);
}

}  // namespace elements
