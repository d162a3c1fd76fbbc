/*
 * Sets the shared record-command flags for a mode and hands them to the connected menu mirror, if
 * there is one.
 */
#include "framework/basMenu.h"

#include "framework/values/Globals.h"

namespace basMenu {

void ApplyMenuState()
{
    if (const MenuStateHook::Handler& mirror = MenuStateHook::connected())
        mirror();
}

void SetMenuMode(MenuMode mode, std::int16_t count)
{
    const bool browsing = mode == MenuMode::BrowseMode;
    const bool editing = mode == MenuMode::EditingMode;
    gblnMenuNew = browsing;
    gblnBrowseMode = browsing;
    // Browse mode with a count of 0 offers New only; one or more records add Edit, Delete and a
    // selected record.
    gblnMenuEdit = browsing && count >= 1;
    gblnMenuDelete = browsing && count >= 1;
    gblnRecordSelected = browsing && count >= 1;
    gblnMenuSave = editing;
    gblnMenuCancel = editing;
    gblnEditMode = editing;
    ApplyMenuState();
}

void DisableMenuItems()
{
    // gblnRecordSelected is left as it is here.
    gblnMenuNew = gblnMenuEdit = gblnMenuSave = gblnMenuCancel = gblnMenuDelete = false;
    gblnBrowseMode = gblnEditMode = false;
    ApplyMenuState();
}

}  // namespace basMenu
