/*
 * Draws the main window's own icons in code. Each public function hands a paint routine to
 * painted, which creates a 48-by-48 transparent pixmap. It scales the painter by 2, so every
 * routine works in 24-by-24 units. Nothing is cached: each call draws a new icon.
 */
#include "shell/ShellPictures.h"

#include <QPainter>
#include <QPixmap>

namespace ShellPictures {

namespace {

QIcon painted(void (*paint)(QPainter&))
{
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Doubling means each unit is two pixels. For example, the printer's paper rectangle (7, 2,
    // 10, 8) covers pixels 14 to 34 across and 4 to 20 down.
    painter.scale(2, 2);
    paint(painter);
    return QIcon(picture);
}

void paintPrinter(QPainter& painter)
{
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(7, 2, 10, 8));
    painter.setBrush(QColor(104, 116, 128));
    painter.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
    painter.setBrush(Qt::white);
    // The output sheet is drawn after the body so it overlaps the body's lower edge.
    painter.drawRect(QRectF(6, 15, 12, 7));
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    painter.drawLine(QPointF(8, 18), QPointF(16, 18));
    painter.drawLine(QPointF(8, 20), QPointF(14, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 200, 90));
    painter.drawEllipse(QPointF(18.5, 12), 1.2, 1.2);
}

void paintPencilOnPage(QPainter& painter)
{
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(3, 2, 13, 19));
    painter.setPen(QPen(QColor(160, 170, 185), 1));
    for (const qreal y : {6.0, 9.0, 12.0, 15.0})
        painter.drawLine(QPointF(5.5, y), QPointF(13.5, y));
    // Moves the origin to (16, 12) and turns it 40 degrees so the pencil leans across the page's
    // right edge. Its body runs from y -9 to 3, the eraser from -11 to -9, and the point from 3 to
    // 7.
    painter.translate(16, 12);
    painter.rotate(40);
    painter.setPen(QPen(QColor(110, 80, 20), 0.8));
    painter.setBrush(QColor(240, 186, 40));
    painter.drawRect(QRectF(-2, -9, 4, 12));
    painter.setBrush(QColor(232, 120, 140));
    painter.drawRect(QRectF(-2, -11, 4, 2));
    painter.setBrush(QColor(245, 222, 179));
    painter.drawPolygon(QPolygonF({QPointF(-2, 3), QPointF(2, 3), QPointF(0, 7)}));
}

void paintDatabase(QPainter& painter)
{
    const QColor side(70, 120, 180);
    const QColor top(140, 185, 230);
    painter.setPen(QPen(QColor(40, 70, 110), 1));
    // The layers go from the bottom (y 15) to the top (y 5), so each upper layer covers the one
    // below. Within a layer, the outlined side and lower rim are drawn first, then a rectangle
    // without a pen hides the inner lines.
    for (const qreal y : {15.0, 10.0, 5.0}) {
        painter.setBrush(side);
        painter.drawRect(QRectF(4, y, 16, 4));
        painter.drawEllipse(QRectF(4, y + 2, 16, 4));
        painter.setPen(Qt::NoPen);
        painter.drawRect(QRectF(4.5, y + 1, 15, 4));
        painter.setPen(QPen(QColor(40, 70, 110), 1));
    }
    painter.setBrush(top);
    // The top ellipse is drawn last so its lighter fill sits above the highest layer.
    painter.drawEllipse(QRectF(4, 3, 16, 4));
}

void paintCodeList(QPainter& painter)
{
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(2, 3, 20, 18), 2, 2);
    const QColor tags[] = {QColor(127, 168, 46), QColor(230, 150, 40), QColor(70, 130, 200)};
    for (int row = 0; row < 3; ++row) {
        // The rows fall at y 6, 11 and 16. Each row has a coloured tag and a grey line centred 1.5
        // units lower.
        const qreal y = 6 + row * 5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(tags[row]);
        painter.drawRoundedRect(QRectF(4, y, 5, 3), 1, 1);
        painter.setPen(QPen(QColor(150, 160, 175), 1));
        painter.drawLine(QPointF(11, y + 1.5), QPointF(19, y + 1.5));
    }
}

}  // namespace

QIcon Printer()
{
    return painted(paintPrinter);
}

QIcon PencilOnPage()
{
    return painted(paintPencilOnPage);
}

QIcon Database()
{
    return painted(paintDatabase);
}

QIcon CodeList()
{
    return painted(paintCodeList);
}

}  // namespace ShellPictures
