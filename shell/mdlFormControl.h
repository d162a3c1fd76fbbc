#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QWidget;

// Opens editor forms by name, one at a time, in the main window; ends them.
namespace mdlFormControl {

// The forms the main window opens, as the navigation table names them.
const QStringList& FormNames();

// Opens the named form unless it is already the active one; the open editor is asked to unload
// first, and when it stays open nothing is opened. False when refused or on failure.
bool RunForm(const QString& strFormName);
// Unloads every form in the main window without asking, then lets pending events run.
void UnloadAllForms();

// The active editor form of the main window, or nullptr; start-up connects it as the
// framework's source of the active form.
QWidget* ActiveForm();
// Calls a record command of the editor contract on a form by its name; raises 438 when the
// form has no such command.
void CallFormCommand(QWidget* form, const QString& command);

// Whether a form of the main window is busy: a command of its own (a run) holds the program, and
// the program cannot end below it. A form tells it by its IsBusy, when it has one.
bool AnyFormBusy();
// Asks every busy form to end what it does as soon as it can (its EndBusy): the program is
// ending. Whether any form was busy.
bool EndBusyForms();

}  // namespace mdlFormControl
