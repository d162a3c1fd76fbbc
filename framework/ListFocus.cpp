#include "framework/ListFocus.h"

#include <QPainter>
#include <QPen>
#include <QTreeWidget>

namespace framework {

namespace {

// Wide enough to be seen at a glance beside the list's own one-pixel frame.
constexpr int kFrameWidth = 2;

}  // namespace

void PaintListFocus(QTreeWidget& list)
{
    if (!list.hasFocus())
        return;
    QWidget& viewport = *list.viewport();
    QPainter painter(&viewport);
    QPen pen(list.palette().color(QPalette::Active, QPalette::Highlight), kFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the rectangle's edge: half a pen in, the frame lies wholly inside.
    const qreal inset = kFrameWidth / 2.0;
    painter.drawRect(QRectF(viewport.rect()).adjusted(inset, inset, -inset, -inset));
}

}  // namespace framework
