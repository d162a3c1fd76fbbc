/*
 * Sets a tree widget up without a header and with glyph-aware row heights. After each paint of the
 * widget it draws the focus frame on top.
 */
#include "framework/controls/TreeView.h"

#include "framework/controls/GlyphHeightDelegate.h"
#include "framework/controls/ListFocus.h"

#include <QEvent>

namespace framework {

TreeView::TreeView(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setItemDelegate(new GlyphHeightDelegate(this));
}

bool TreeView::event(QEvent* event)
{
    const bool handled = QTreeWidget::event(event);
    if (event->type() == QEvent::Paint)
        PaintListFocus(*this);
    return handled;
}

}  // namespace framework
