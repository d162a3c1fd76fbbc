/*
 * Turns a menu mode and row count into the record command flags, writes them to the global menu
 * flags and then lets the connected menu-state handler mirror them.
 */
#include "framework/editors/basMenu.h"

#include "framework/values/Globals.h"

namespace basMenu {

void ApplyMenuState()
{
    if (const MenuStateHook::Handler& mirror = MenuStateHook::connected())
        mirror();
}

RecordCommands RecordCommands::ForMode(MenuMode mode, std::int16_t count)
{
    const bool browsing = mode == MenuMode::BrowseMode;
    const bool editing = mode == MenuMode::EditingMode;
    // BrowseMode with count 0 enables only New; with count 1 or more Edit and Delete too;
    // EditingMode enables Save and Cancel only.
    const bool browsingRecords = browsing && count >= 1;
    return {.addNew = browsing,
            .edit = browsingRecords,
            .save = editing,
            .cancel = editing,
            .remove = browsingRecords,
            .browsing = browsing,
            .editing = editing,
            .recordSelected = browsingRecords};
}

void SetRecordCommands(const RecordCommands& commands)
{
    gblnMenuNew = commands.addNew;
    gblnMenuEdit = commands.edit;
    gblnMenuSave = commands.save;
    gblnMenuCancel = commands.cancel;
    gblnMenuDelete = commands.remove;
    gblnBrowseMode = commands.browsing;
    gblnEditMode = commands.editing;
    // An empty recordSelected leaves gblnRecordSelected as it was, which is what DisableMenuItems
    // passes.
    if (commands.recordSelected)
        gblnRecordSelected = *commands.recordSelected;
    ApplyMenuState();
}

void SetMenuMode(MenuMode mode, std::int16_t count)
{
    SetRecordCommands(RecordCommands::ForMode(mode, count));
}

void DisableMenuItems()
{
    SetRecordCommands({.recordSelected = std::nullopt});
}

}  // namespace basMenu
