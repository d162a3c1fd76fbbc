#include "framework/basMenu.h"

#include "framework/Globals.h"

#include <utility>

namespace basMenu {

namespace {

MenuStateMirror& connectedMirror()
{
    static MenuStateMirror mirror;
    return mirror;
}

}  // namespace

MenuStateMirror ConnectMenuStateMirror(MenuStateMirror mirror)
{
    return std::exchange(connectedMirror(), std::move(mirror));
}

void ApplyMenuState()
{
    if (const MenuStateMirror& mirror = connectedMirror())
        mirror();
}

void SetMenuMode(std::int32_t mode, std::int16_t count)
{
    gblnMenuNew = mode == BrowseMode;
    gblnBrowseMode = mode == BrowseMode;
    gblnMenuEdit = mode == BrowseMode && count >= 1;
    gblnMenuDelete = mode == BrowseMode && count >= 1;
    gblnRecordSelected = mode == BrowseMode && count >= 1;
    gblnMenuSave = mode == EditingMode;
    gblnMenuCancel = mode == EditingMode;
    gblnEditMode = mode == EditingMode;
    ApplyMenuState();
}

void DisableMenuItems()
{
    gblnMenuNew = gblnMenuEdit = gblnMenuSave = gblnMenuCancel = gblnMenuDelete = false;
    gblnBrowseMode = gblnEditMode = false;
    ApplyMenuState();
}

}  // namespace basMenu
