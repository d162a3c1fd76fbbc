#pragma once

#include "framework/values/mdlMainFunc.h"

#include <QString>

class frmMDIMain;

// The start-up half of mdlMainFunc: the program's entry, the global objects it makes and
// releases, and the main window. The services editors call are the framework's half.
namespace mdlMainFunc {

// The class id by which the lookup object of the code file library is created.
inline constexpr const char* kCodeFilePickerClassId = "{9177C6F8-2F20-4E10-8AAC-0A3D8BF9371C}";

// Starts the program from its folder; true when the main window is shown and the message loop
// should run, false when start-up ended the program.
bool Main(const QString& programFolder);

void CreateGlobalObjects();
void DestroyGlobalObjects();
void SetBackEnd();
void SetColors();

// The application's help file.
QString HelpFile();
// The main window while it is loaded, or nullptr.
frmMDIMain* MDIMain();
// Releases everything and ends the program: unloads all forms, the global objects and the
// main window, then leaves the message loop.
void EndProgram();

}  // namespace mdlMainFunc
