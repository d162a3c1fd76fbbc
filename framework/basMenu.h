#pragma once

#include "framework/values/ProgramHook.h"

#include <cstdint>
#include <functional>

// The shared command flags of the record commands (the globals gblnMenuNew ... gblnEditMode)
// and the modes in which editors set them. The main window mirrors the flags on its menus and
// toolbar through the hook the shell connects; without one only the flags change.
namespace basMenu {

// Browse mode (New; Edit and Delete with records) and edit mode (Save and Cancel).
enum class MenuMode : std::int32_t { BrowseMode = 1, EditingMode = 2 };

// Where ApplyMenuState shows the flags: the main window connects its menus and toolbar.
class MenuStateHook : public framework::ProgramHook<MenuStateHook, std::function<void()>> {};

// Mirrors the five command flags through the connected hook.
void ApplyMenuState();
// Any other mode turns every flag off.
void SetMenuMode(MenuMode mode, std::int16_t count);
void DisableMenuItems();

}  // namespace basMenu
