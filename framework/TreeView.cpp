/*
 * A tree widget without a header that uses the glyph-height delegate. It paints the list focus
 * frame after the base class has handled each of its own Paint events.
 */
#include "framework/TreeView.h"

#include "framework/GlyphHeightDelegate.h"
#include "framework/ListFocus.h"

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
