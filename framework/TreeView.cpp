#include "framework/TreeView.h"

#include "framework/GlyphHeightDelegate.h"
#include "framework/ListFocus.h"

namespace framework {

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setItemDelegate(new GlyphHeightDelegate(this));
}

void TreeView::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    PaintListFocus(*this);
}

void TreeView::scrollContentsBy(int dx, int dy)
{
    QTreeWidget::scrollContentsBy(dx, dy);
    // Scrolling moves what was painted: the focus frame is painted afresh at the edge.
    if (hasFocus())
        viewport()->update();
}

}  // namespace framework
