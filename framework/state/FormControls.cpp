/*
 * Collects a form's controls by a depth-first walk over its widget tree, in child order. visit
 * classifies each widget with controlKind. Tabbed dialogs and frames are collected and then their
 * pages or children are walked. Other known kinds are collected whole, so their inner parts are
 * never reached. Stacked widgets, splitters, tool boxes and scroll areas of no known kind are
 * passed through to their pages. Plain QWidget or QFrame holders are passed through to their
 * children. Any remaining widget is collected as it is.
 */
#include "framework/state/FormControls.h"

#include "framework/state/ControlKind.h"

#include <QFrame>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>

namespace framework {

namespace {

// Declared ahead because visitChildren and visitPages recurse into visit, which is defined after
// them.
void visit(QWidget& widget, QList<QWidget*>& controls);

void visitChildren(const QWidget& parent, QList<QWidget*>& controls)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A dialog the form owns is a window of its own, not one of its controls.
        if (widget && !widget->isWindow())
            visit(*widget, controls);
    }
}

// Containers that hold pages reach them by index; their own parts (tab bar, handles) are skipped.
template <typename Container>
void visitPages(Container& container, QList<QWidget*>& controls)
{
    for (int i = 0; i < container.count(); ++i) {
        if (QWidget* page = container.widget(i))
            visit(*page, controls);
    }
}

// Compares the exact meta-object, so a subclass of QWidget or QFrame is not a layout holder; it
// falls through to visit's last branch and is collected.
bool isLayoutHolder(const QWidget& widget)
{
    const QMetaObject* type = widget.metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject;
}

void visit(QWidget& widget, QList<QWidget*>& controls)
{
    const ControlKind kind = controlKind(widget);
    if (kind == ControlKind::TabbedDialog) {
        controls.append(&widget);
        // The cast takes the TabbedDialog kind to be a QTabWidget. Its pages are walked by index,
        // so the tab bar is never visited.
        visitPages(static_cast<QTabWidget&>(widget), controls);
    } else if (kind == ControlKind::Frame) {
        controls.append(&widget);
        visitChildren(widget, controls);
    } else if (kind != ControlKind::Other) {
        controls.append(&widget);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(&widget)) {
        visitPages(*stack, controls);
    } else if (auto* splitter = qobject_cast<QSplitter*>(&widget)) {
        visitPages(*splitter, controls);
    } else if (auto* toolBox = qobject_cast<QToolBox*>(&widget)) {
        visitPages(*toolBox, controls);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(&widget)) {
        // A scroll area with no content widget adds nothing; its viewport and scroll bars are
        // never walked.
        if (scroll->widget())
            visit(*scroll->widget(), controls);
    } else if (isLayoutHolder(widget)) {
        visitChildren(widget, controls);
    } else {
        controls.append(&widget);
    }
}

}  // namespace

QList<QWidget*> formControls(const QWidget& form)
{
    QList<QWidget*> controls;
    // The form itself is not collected, only what lies under it.
    visitChildren(form, controls);
    return controls;
}

}  // namespace framework
