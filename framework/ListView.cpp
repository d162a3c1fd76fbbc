/*
 * A flat, single-selection list built on a tree widget: rows that never expand, with whole-row
 * focus and selection. The list focus frame is painted over each finished paint.
 */
#include "framework/ListView.h"

#include "framework/GlyphHeightDelegate.h"
#include "framework/ListFocus.h"

namespace framework {

ListView::ListView(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new GlyphHeightDelegate(this));
}

void ListView::SetHotTracking(bool value)
{
    m_hotTracking = value;
    setMouseTracking(value);
    // Hover state on the viewport lets rows be drawn lit under the mouse; the update repaints them
    // at once in the new mode.
    viewport()->setAttribute(Qt::WA_Hover, value);
    viewport()->update();
}

void ListView::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    PaintListFocus(*this);
}

void ListView::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // Scrolling moves what was painted: the focus frame is painted afresh at the edge.
    if (hasFocus())
        viewport()->update();
}

}  // namespace framework
