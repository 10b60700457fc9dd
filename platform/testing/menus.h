#pragma once
// Menus driven as a user would: choosing an item of a window's menu bar, and
// scripted choices for popup menus (which are recorded, never shown).
#include <vector>

#include "platform/message.h"
#include "platform/types.h"

namespace platform::driver {

// Opens the menu bar down to the item with the command id (InitMenu, then
// InitMenuPopup for each popup on the way, MenuSelect on the item) and
// chooses it: an enabled item posts its Command, which is then dispatched.
// Returns false when the item is missing, greyed or disabled.
bool ChooseMenuItem(WindowHandle window, int commandId);
// The same way down to the item, the mouse left on it with the menu open
// (greyed or not): what the window shows while the user looks at the item.
// False when the item is missing.
bool HoverMenuItem(WindowHandle window, int commandId);

// The command items a user finds enabled in the window's menu bar, popup by
// popup in menu order: each popup is opened as the user would (InitMenu,
// then InitMenuPopup on the way down) before its items are read.
std::vector<int> EnabledMenuBarCommands(WindowHandle window);
// The enabled command items of a popup and its sub-popups as they stand.
std::vector<int> EnabledPopupCommands(MenuHandle popup);

// The popup of a menu bar open on the screen now (kNoMenu when none), and
// closing it as Escape would.
MenuHandle ShownMenuBarPopup();
void CloseShownMenuBarPopup();

// The latest command ids (at most 64) that reached a window's default
// procedure: commands that no window answered.
const std::vector<int>& DroppedCommands();
void ClearDroppedCommands();

// Routes popup menus to the script (done by InstallTestDriver).
void InstallPopupMenuRecorder();

struct ShownPopupMenu {
  MenuHandle menu = kNoMenu;
  WindowHandle owner = kNoWindow;
  Point screen;
};

// Choices for the next popup menus, used in order; a choice of 0 (or an
// exhausted script) dismisses the menu.
void ScriptPopupMenuChoices(std::vector<int> commandIds);
const std::vector<ShownPopupMenu>& ShownPopupMenus();
void ClearShownPopupMenus();

}  // namespace platform::driver
