#include "framework/ListView.h"

#include "framework/EmptyListFocus.h"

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
}

void ListView::SetHotTracking(bool value)
{
    m_hotTracking = value;
    setMouseTracking(value);
    viewport()->setAttribute(Qt::WA_Hover, value);
    viewport()->update();
}

void ListView::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    PaintFocusOfEmptyList(*this);
}

}  // namespace framework
