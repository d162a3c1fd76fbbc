/*
 * Draws a focus rectangle one pixel inside the viewport of a list that has the focus but no
 * top-level row. The list's own style draws it as a focus frame over the viewport's background
 * colour.
 */
#include "framework/EmptyListFocus.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTreeWidget>

namespace framework {

void PaintFocusOfEmptyList(QTreeWidget& list)
{
    if (!list.hasFocus() || list.topLevelItemCount() > 0)
        return;
    QWidget& viewport = *list.viewport();
    QPainter painter(&viewport);
    QStyleOptionFocusRect focus;
    focus.initFrom(&viewport);
    focus.rect = viewport.rect().adjusted(1, 1, -1, -1);
    focus.backgroundColor = viewport.palette().color(viewport.backgroundRole());
    focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    list.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &list);
}

}  // namespace framework
