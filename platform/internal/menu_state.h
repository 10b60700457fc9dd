#pragma once
// Inside the window layer only: the menus and accelerator tables behind
// their handles. No Qt header here.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/menu.h"

namespace platform {

struct MenuItem {
  std::string text;
  int id = 0;
  unsigned flags = 0;        // menuflag bits
  MenuHandle popup = kNoMenu;
  bool breakBefore = false;
};

struct MenuData {
  bool bar = false;
  std::vector<MenuItem> items;
  WindowHandle window = kNoWindow;   // the window whose bar (or system menu) it is
  bool system = false;
  std::string resource;              // the menu resource it was built from, with its popups
};

// Answers a popup menu instead of showing it (the test driver sets it).
using PopupMenuRecorder = std::function<int(MenuHandle popup, WindowHandle owner, Point screen)>;

struct MenuLayerState {
  std::map<MenuHandle, MenuData> menus;
  std::uintptr_t nextMenu = 1;
  std::map<AcceleratorHandle, std::vector<Accelerator>> tables;
  std::uintptr_t nextTable = 1;
  PopupMenuRecorder popupRecorder;
};

MenuLayerState& Menus();
MenuData* MenuOf(MenuHandle menu);

// Where an item is: its menu and index; null menu when there is none.
struct ItemPlace {
  MenuData* menu = nullptr;
  std::size_t index = 0;
  MenuItem* item() const { return menu == nullptr ? nullptr : &menu->items[index]; }
};
ItemPlace FindItem(MenuHandle menu, MenuItemRef ref);

// The chain of popups from a menu down to the popup that holds the command id
// (empty when the id is not in the menu).
std::vector<MenuHandle> PopupChainTo(MenuHandle menu, int id);

// Sends the owner InitMenuPopup for a popup at its position in its parent.
void SendInitMenuPopup(WindowHandle owner, MenuHandle popup, int position);

void SetPopupMenuRecorder(PopupMenuRecorder recorder);


}  // namespace platform
