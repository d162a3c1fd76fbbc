#include "framework/editors/FormKeyPreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

namespace framework {

namespace {

int characterCode(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    default: return key.text().isEmpty() ? 0 : key.text().at(0).unicode();
    }
}

bool isAncestorOf(const QObject* ancestor, const QObject* object)
{
    for (const QObject* parent = object ? object->parent() : nullptr; parent; parent = parent->parent())
        if (parent == ancestor)
            return true;
    return false;
}

}  // namespace

FormKeyPreview::FormKeyPreview(QWidget& form, Handler handler)
    : QObject(&form), m_form(form), m_handler(std::move(handler))
{
    watch(form);
}

void FormKeyPreview::watch(QObject& object)
{
    if (!object.isWidgetType())
        return;
    object.installEventFilter(this);
    for (QObject* child : object.children())
        watch(*child);
}

bool FormKeyPreview::isFormKey(const QObject& receiver) const
{
    // A dialog, a menu or a drop-down list is a window of its own, even while it is the form's
    // child: Esc that closes it must not cancel the form's record as well.
    const auto* const control = qobject_cast<const QWidget*>(&receiver);
    return control && control->window() == m_form.window();
}

bool FormKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        if (QObject* child = static_cast<QChildEvent*>(event)->child())
            watch(*child);
    } else if (event->type() == QEvent::KeyPress) {
        const bool repeat = event == m_lastPress && isAncestorOf(watched, m_lastReceiver);
        m_lastPress = event;
        m_lastReceiver = watched;
        if (!repeat && m_handler && isFormKey(*watched))
            m_handler(characterCode(*static_cast<QKeyEvent*>(event)));
    }
    return false;
}

}  // namespace framework
