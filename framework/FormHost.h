#pragma once

#include <functional>

class QObject;
class QWidget;

// The window that holds the editor forms, as the editors and their machinery see it: which form
// is active, and how a form ends. The main window connects the source of the active form while
// it is loaded; with none connected no form is active.
namespace framework::FormHost {

using ActiveFormSource = std::function<QWidget*()>;
// Connects the source of the active form and returns the one it replaces.
ActiveFormSource ConnectActiveFormSource(ActiveFormSource source);
// The active editor form, or nullptr.
QWidget* ActiveForm();

// Ends a form at once: its child window leaves its MDI area now and is deleted later (a form
// outside a child window is hidden and deleted later).
void UnloadForm(QWidget* form);
// True once UnloadForm has started to end this child window.
bool IsUnloading(const QObject* child);

}  // namespace framework::FormHost
