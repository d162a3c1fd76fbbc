/*
 * Ends a form: one outside an MDI child window is hidden and deleted later; otherwise its child
 * window is marked for IsUnloading, hidden, removed from its area at once and deleted later.
 */
#include "framework/editors/FormHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace framework::FormHost {

namespace {

const char* const kUnloading = "tarnwellUnloading";

}  // namespace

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
    return child->property(kUnloading).toBool();
}

}  // namespace framework::FormHost
