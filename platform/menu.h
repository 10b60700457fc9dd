#pragma once
// Menus (menu bars, nested popups, context menus, the system menu),
// accelerator tables and the application-wide key filter.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/message.h"
#include "platform/resources.h"
#include "platform/types.h"

namespace platform {

// Command ids may carry a parameter k (an element kind, a row or column
// kind) in their high bits: id = base + 4096 * k, base < 4096.
constexpr int kCommandParameterStep = 4096;
constexpr int CommandWithParameter(int base, int k) { return base + kCommandParameterStep * k; }
constexpr int CommandBase(int id) { return id % kCommandParameterStep; }
constexpr int CommandParameter(int id) { return id / kCommandParameterStep; }

// ---- Building and destroying menus ----

// A menu bar or a popup built from a menu resource; kNoMenu when there is none.
// For a context menu take SubMenu(LoadMenuResource(name), 0).
MenuHandle LoadMenuResource(std::string_view name);
// The status-line help the resource of a menu (a bar, or any of its popups)
// gives the command id in its MENUHELP; empty when it gives none, or for a
// menu built by code.
std::string MenuHelpText(MenuHandle menu, int id);
MenuHandle CreateMenuBar();
MenuHandle CreatePopupMenu();
// Destroys the menu and its popups (a menu attached to a window is destroyed
// with the window).
void DestroyMenu(MenuHandle menu);
bool MenuExists(MenuHandle menu);

// Item state bits (also used by MenuItemState): menuflag::kGrey,
// kDisabled, kChecked, kSeparator, kPopup.
struct MenuItemSpec {
  std::string text;       // UTF-8; '&' marks the mnemonic, '\t' precedes the shortcut text
  int id = 0;
  unsigned flags = 0;     // menuflag bits
  MenuHandle popup = kNoMenu;  // a popup to open from this item (flags get kPopup)
  bool breakBefore = false;
};
bool AppendMenuItem(MenuHandle menu, const MenuItemSpec& item);
// Inserts before position (or at the end when position is past the last item).
bool InsertMenuItemAt(MenuHandle menu, int position, const MenuItemSpec& item);
bool AppendSeparator(MenuHandle menu);

// An item is addressed by command id (searched in nested popups too) or by
// position in the given menu.
struct MenuItemRef {
  int value = 0;
  bool byPosition = false;
  static MenuItemRef Id(int id) { return {id, false}; }
  static MenuItemRef Position(int position) { return {position, true}; }
};
// Removes the item; a popup removed by position is destroyed with it.
bool RemoveMenuItem(MenuHandle menu, MenuItemRef item);

// ---- Walking and changing items ----

int MenuItemCount(MenuHandle menu);                 // -1 for an unknown menu
int MenuItemIdAt(MenuHandle menu, int position);    // 0 for separators, -1 for popups or no item
MenuHandle SubMenu(MenuHandle menu, int position);  // kNoMenu when the item opens no popup
std::string MenuItemText(MenuHandle menu, MenuItemRef item);
bool SetMenuItemText(MenuHandle menu, MenuItemRef item, std::string_view text);
// menuflag bits; kClosed (0xFFFF) when there is no such item.
unsigned MenuItemState(MenuHandle menu, MenuItemRef item);

enum class ItemEnable { Enabled, Grey, Disabled };
// Returns the previous menuflag bits (kGrey | kDisabled) or kClosed when there is no such item.
unsigned EnableMenuItem(MenuHandle menu, MenuItemRef item, ItemEnable enable);
// Returns the previous check state (kChecked or 0) or kClosed.
unsigned CheckMenuItem(MenuHandle menu, MenuItemRef item, bool checked);

// ---- Menus of windows ----

bool SetWindowMenu(WindowHandle window, MenuHandle menu);  // 0 removes the bar
MenuHandle WindowMenu(WindowHandle window);
// Shows the changes made to a window's menu bar.
void RedrawMenuBar(WindowHandle window);
// Alt with the letter a title of the menu bar underlines: the menu bar of the
// window, or of the first window above it that has one, opens that title's
// popup (or runs a title without one). False when no enabled title has the
// letter (a character, compared without case).
bool OpenMenuBarPopup(WindowHandle window, int character);

// The system menu of a top-level window: Restaurar, Minimizar, Maximizar,
// Cerrar; its items send SysCommand. Items may be greyed or removed.
MenuHandle SystemMenu(WindowHandle window);
constexpr int kSysItemRestore = 0xF120;
constexpr int kSysItemMinimise = 0xF020;
constexpr int kSysItemMaximise = 0xF030;
constexpr int kSysItemClose = 0xF060;

// Shows a popup at a screen point, sends the owner InitMenuPopup first and
// MenuSelect while the user moves over it. Returns the chosen command id (0
// when none). Unless returnOnly, the choice is also sent to the owner as a
// Command from a menu.
int ShowPopupMenu(MenuHandle popup, WindowHandle owner, Point screen, bool returnOnly = false);

// ---- Accelerator tables ----

AcceleratorHandle LoadAcceleratorResource(std::string_view name);  // kNoAccelerators when none
AcceleratorHandle CreateAcceleratorTable(const std::vector<Accelerator>& entries);
void DestroyAcceleratorTable(AcceleratorHandle table);

// When the key message (KeyDown, SysKeyDown or Char) matches an entry of the
// table, sends target a Command from an accelerator and returns true. When
// the command is an item of the target's menu bar, InitMenu comes first and
// a greyed or disabled item sends nothing (the key is still used up).
bool ApplyAccelerator(WindowHandle target, AcceleratorHandle table, const Message& key);
// True when the key would be translated by the table (nothing is sent).
bool AcceleratorMatches(AcceleratorHandle table, const Message& key);

// ---- Application-wide key filter ----

// Sees every key message that goes to a dialog or to an open menu, before the
// dialog or menu does. Returns true to swallow the key.
enum class KeyFilterContext { Dialog, Menu };
using KeyFilter = std::function<bool(KeyFilterContext context, const Message& key)>;
void SetKeyFilter(KeyFilter filter);

}  // namespace platform
