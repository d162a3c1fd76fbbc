#include "framework/controls/ListFocus.h"

#include <QPainter>
#include <QTreeWidget>
#include <algorithm>

namespace framework {

void PaintListFocus(QTreeWidget& list)
{
    if (!list.hasFocus())
        return;
    QPainter painter(&list);
    const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
    // Over the list's own frame, around its header and rows: what the rows show stays whole.
    const QRect outer = list.rect();
    const int width = std::max(list.frameWidth(), 1);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), highlight);
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), highlight);
    painter.fillRect(QRect(outer.left(), outer.top(), width, outer.height()), highlight);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top(), width, outer.height()), highlight);
}

}  // namespace framework
