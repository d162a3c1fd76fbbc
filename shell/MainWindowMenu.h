#pragma once

#include "framework/editors/basMenu.h"

#include <QString>

class frmMDIMain;

// The main window's side of basMenu: the flags mirrored on its File menu and toolbar, and the
// routing of a command word to the active editor form.
namespace basMenu {

// Mirrors the five command flags on the File menu and the toolbar of the main window.
void ApplyMenuState(frmMDIMain& window);
// Connects the mirror of the main window while it is loaded.
void ConnectMainWindowMirror();
// Sends a command word (any letter case) to the active editor form when its flag allows it.
bool RunFormCommand(const QString& strCommand);

}  // namespace basMenu
