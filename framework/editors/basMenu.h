#pragma once

#include "framework/values/ProgramHook.h"

#include <cstdint>
#include <functional>
#include <optional>

// The shared command flags of the record commands (the globals gblnMenuNew ... gblnEditMode)
// and the modes in which editors set them. The main window mirrors the flags on its menus and
// toolbar through the hook the shell connects; without one only the flags change.
namespace basMenu {

// Browse mode (New; Edit and Delete with records) and edit mode (Save and Cancel).
enum class MenuMode : std::int32_t { BrowseMode = 1, EditingMode = 2 };

// Which record commands the active editor offers and in which mode it is: what the shared flags
// hold. An editor whose commands differ from the standard ones starts from ForMode and changes
// what it offers otherwise.
struct RecordCommands {
    bool addNew = false;
    bool edit = false;
    bool save = false;
    bool cancel = false;
    bool remove = false;
    bool browsing = false;
    bool editing = false;
    // Browsing with a record; an editor that leaves the flag as it was says nothing.
    std::optional<bool> recordSelected = false;

    // The standard editor's: browse mode offers New, and Edit and Delete with records; edit mode
    // offers Save and Cancel; any other mode nothing.
    [[nodiscard]] static RecordCommands ForMode(MenuMode mode, std::int16_t count);
};

// Where ApplyMenuState shows the flags: the main window connects its menus and toolbar.
class MenuStateHook : public framework::ProgramHook<MenuStateHook, std::function<void()>> {};

// Mirrors the five command flags through the connected hook.
void ApplyMenuState();
// Sets the flags to the commands given, then mirrors them.
void SetRecordCommands(const RecordCommands& commands);
// The standard editor's commands for the mode and the number of records in its list.
void SetMenuMode(MenuMode mode, std::int16_t count);
void DisableMenuItems();

}  // namespace basMenu
