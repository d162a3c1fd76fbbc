#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QEvent;
class QWidget;

namespace framework {

// Lets a form see each character typed into any of its controls before the control does,
// without taking it: the control still receives every key. Controls added to the form later
// are watched as well. A key typed into a window of its own that the form opened (a dialog, a
// menu, an opened drop-down list) belongs to that window alone: the form does not see it.
class FormKeyPreview : public QObject {
public:
    // Called once per key press with its character code (27 for Esc, 13 for Enter, the typed
    // character otherwise; 0 for a key that types nothing).
    using Handler = std::function<void(int characterCode)>;

    FormKeyPreview(QWidget& form, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject& object);
    // Whether the key pressed in this control is typed into the form's own window.
    bool isFormKey(const QObject& receiver) const;

    QWidget& m_form;
    Handler m_handler;
    // A key a control leaves unused travels up to its parents, through this filter again: the
    // press last seen, and where, tell such a repeat from a new key.
    const QEvent* m_lastPress = nullptr;
    QPointer<QObject> m_lastReceiver;
};

}  // namespace framework
