#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdlib>

// For the start's benchmark only: with TARNWELL_QUIT_AT_FIRST_PAINT set, the program ends as soon
// as its main window has painted once, so that the start up to a window on the screen can be
// counted as a process of its own. It ends at once (std::_Exit), leaving the unloading uncounted.
class QuitAtFirstPaint : public QObject {
public:
    static bool Asked() { return qEnvironmentVariableIsSet("TARNWELL_QUIT_AT_FIRST_PAINT"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's children paint in the same pass: ended once the pass is over.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }
};
