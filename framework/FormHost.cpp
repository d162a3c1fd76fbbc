/*
 * Keeps the connected source of the active form in one function-local static. Forms are ended by
 * taking their child window out of its MDI area at once and deleting it later, with the window
 * marked so its handlers can tell it is going.
 */
#include "framework/FormHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

namespace framework::FormHost {

namespace {

const char* const kUnloading = "tarnwellUnloading";

ActiveFormSource& connectedSource()
{
    static ActiveFormSource source;
    return source;
}

}  // namespace

ActiveFormSource ConnectActiveFormSource(ActiveFormSource source)
{
    return std::exchange(connectedSource(), std::move(source));
}

QWidget* ActiveForm()
{
    const ActiveFormSource& source = connectedSource();
    return source ? source() : nullptr;
}

void UnloadForm(QWidget* form)
{
    auto* child = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!child) {
        form->hide();
        form->deleteLater();
        return;
    }
    child->setProperty(kUnloading, true);
    child->hide();
    if (QMdiArea* area = child->mdiArea())
        area->removeSubWindow(child);
    child->deleteLater();
}

bool IsUnloading(const QObject* child)
{
    // A child window that was never marked has no such property, and that reads as false.
    return child->property(kUnloading).toBool();
}

}  // namespace framework::FormHost
