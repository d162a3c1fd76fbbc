#pragma once

#include <QString>
#include <cstdint>

class frmMDIMain;

// The shared command flags of the record commands and the routing of a command to the active
// editor form.
namespace basMenu {

// Browse mode (New; Edit and Delete with records) and edit mode (Save and Cancel).
enum MenuMode : std::int32_t { BrowseMode = 1, EditingMode = 2 };

// Mirrors the five command flags on the File menu and the toolbar of the main window.
void ApplyMenuState();
void ApplyMenuState(frmMDIMain& window);
void SetMenuMode(std::int32_t mode, std::int16_t count);
void DisableMenuItems();
// Sends a command word (any letter case) to the active editor form when its flag allows it.
bool RunFormCommand(const QString& strCommand);

}  // namespace basMenu
