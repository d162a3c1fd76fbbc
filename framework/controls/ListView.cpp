/*
 * Sets a tree widget up as a flat list of whole rows with one selection and glyph-aware row
 * heights, and lets hot tracking be switched at run time. Each paint of the widget ends with the
 * focus frame drawn over it.
 */
#include "framework/controls/ListView.h"

#include "framework/controls/GlyphHeightDelegate.h"
#include "framework/controls/ListFocus.h"

#include <QEvent>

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
    // Mouse tracking sends moves without a pressed button, and the hover attribute lets the
    // viewport's style light the row under the pointer.
    viewport()->setAttribute(Qt::WA_Hover, value);
    viewport()->update();
}

bool ListView::event(QEvent* event)
{
    // The base paints first, so the focus frame lies on top.
    const bool handled = QTreeWidget::event(event);
    if (event->type() == QEvent::Paint)
        PaintListFocus(*this);
    return handled;
}

}  // namespace framework
