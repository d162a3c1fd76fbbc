#include "framework/TreeView.h"

#include "framework/EmptyListFocus.h"

namespace framework {

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
}

void TreeView::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    PaintFocusOfEmptyList(*this);
}

}  // namespace framework
