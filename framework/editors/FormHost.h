#pragma once

class QObject;
class QWidget;

// How an editor form ends in the window that holds it, without reaching the main window: the
// form's own UnloadForm calls this. (Which form is active comes through ActiveFormHook.)
namespace framework::FormHost {

// Ends a form at once: its child window leaves its MDI area now and is deleted later (a form
// outside a child window is hidden and deleted later).
void UnloadForm(QWidget* form);
// True once UnloadForm has started to end this child window.
bool IsUnloading(const QObject* child);

}  // namespace framework::FormHost
