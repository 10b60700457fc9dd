/*
 * Plays the user's part with menus in two ways. For a menu bar, the window is sent the messages of
 * opening it, so that its handlers can update the items before their state is read; a chosen
 * command then goes through the message queue. For popup menus, a recorder logs each one and
 * answers from a queue of choices, which must be filled before the menu opens. Log and queue sit
 * in one static object and last until cleared.
 */
#include "platform/testing/menus.h"

#include <deque>
#include <QApplication>
#include <QMenu>

#include "platform/menu.h"
#include "platform/internal/menu_state.h"
#include "platform/internal/window_frame.h"
#include "platform/internal/window_registry.h"
#include "platform/internal/window_state.h"
#include "platform/window.h"

namespace platform::driver {
namespace {

struct PopupScript {
  std::deque<int> choices;
  std::vector<ShownPopupMenu> shown;
};

PopupScript& ScriptedPopups() {
  static PopupScript script;
  return script;
}

int RecordPopup(MenuHandle menu, WindowHandle owner, Point screen) {
  PopupScript& script = ScriptedPopups();
  script.shown.push_back(ShownPopupMenu{menu, owner, screen});
  if (script.choices.empty()) return 0;
  // With choices 5 and 7 scripted, the first popup gets 5, the second 7 and the third 0.
  const int choice = script.choices.front();
  script.choices.pop_front();
  return choice;
}

bool IsEnabledItem(const MenuItem& item) {
  return (item.flags & (menuflag::kGrey | menuflag::kDisabled | menuflag::kSeparator)) == 0;
}

// Collects the enabled command items of a popup; with an owner, each
// sub-popup is first initialised as it opens.
void CollectEnabledCommands(MenuHandle popup, WindowHandle owner, std::vector<int>& ids) {
  // The menu is looked up again for each item: initialising a sub-popup may
  // rebuild the menus.
  for (std::size_t k = 0; MenuOf(popup) != nullptr && k < MenuOf(popup)->items.size(); ++k) {
    // A copy, not a reference: the initialisation below may rebuild the menus and leave a
    // reference dangling.
    const MenuItem item = MenuOf(popup)->items[k];
    // A greyed sub-popup is skipped whole, so the enabled items inside it are not listed either.
    if (!IsEnabledItem(item)) continue;
    if (item.popup == kNoMenu) {
      if (item.id != 0) ids.push_back(item.id);
      continue;
    }
    if (owner != kNoWindow) SendInitMenuPopup(owner, item.popup, static_cast<int>(k));
    CollectEnabledCommands(item.popup, owner, ids);
  }
}

// Opens the menu bar down to the item and moves onto it; the item's state
// bits, or kClosed when the bar has no such item.
unsigned OpenDownTo(WindowHandle window, int commandId) {
  const MenuHandle bar = WindowMenu(window);
  const std::vector<MenuHandle> chain = PopupChainTo(bar, commandId);
  if (chain.empty()) return menuflag::kClosed;
  DismissTransientsFor(WidgetOf(window));  // the user's click on the menu bar
  Message init;
  init.id = Msg::InitMenu;
  init.menu = bar;
  SendMsg(window, init);
  for (std::size_t i = 1; i < chain.size(); ++i) {
    // Looked up at each step, since the message sent for the level above may have changed the
    // menus.
    const MenuData* parent = MenuOf(chain[i - 1]);
    int position = 0;
    for (std::size_t k = 0; parent != nullptr && k < parent->items.size(); ++k) {
      if (parent->items[k].popup == chain[i]) position = static_cast<int>(k);
    }
    SendInitMenuPopup(window, chain[i], position);
  }
  // Read only after the init messages, whose handlers may grey or enable the item.
  const unsigned state = MenuItemState(bar, MenuItemRef::Id(commandId));
  Message select;
  select.id = Msg::MenuSelect;
  select.menu = chain.back();
  select.menuItem = commandId;
  select.menuFlags = state;
  SendMsg(window, select);
  return state;
}

}  // namespace

std::vector<int> EnabledMenuBarCommands(WindowHandle window) {
  const MenuHandle bar = WindowMenu(window);
  std::vector<int> ids;
  if (bar == kNoMenu) return ids;
  Message init;
  init.id = Msg::InitMenu;
  init.menu = bar;
  SendMsg(window, init);
  CollectEnabledCommands(bar, window, ids);
  return ids;
}

std::vector<int> EnabledPopupCommands(MenuHandle popup) {
  std::vector<int> ids;
  CollectEnabledCommands(popup, kNoWindow, ids);
  return ids;
}

const std::vector<int>& DroppedCommands() { return Layer().droppedCommands; }

void ClearDroppedCommands() { Layer().droppedCommands.clear(); }

bool HoverMenuItem(WindowHandle window, int commandId) { return OpenDownTo(window, commandId) != menuflag::kClosed; }

bool ChooseMenuItem(WindowHandle window, int commandId) {
  const unsigned state = OpenDownTo(window, commandId);
  if (state == menuflag::kClosed) return false;
  Message closed;
  closed.id = Msg::MenuSelect;
  closed.menuFlags = menuflag::kClosed;
  SendMsg(window, closed);
  // Tested after the closing message, so that a greyed item closes the menu too but posts no
  // command.
  if ((state & (menuflag::kGrey | menuflag::kDisabled)) != 0) return false;
  // Posted and then dispatched before returning, so that a caller can check the command's effects
  // at once.
  PostMsg(window, CommandMessage(commandId));
  DispatchPending();
  return true;
}

void InstallPopupMenuRecorder() { SetPopupMenuRecorder(RecordPopup); }

void ScriptPopupMenuChoices(std::vector<int> commandIds) {
  // Replaces choices left from an earlier script instead of adding to them.
  ScriptedPopups().choices.assign(commandIds.begin(), commandIds.end());
}

const std::vector<ShownPopupMenu>& ShownPopupMenus() { return ScriptedPopups().shown; }

void ClearShownPopupMenus() {
  ScriptedPopups().shown.clear();
  // Unused choices go too; otherwise the next popup would take one.
  ScriptedPopups().choices.clear();
}

MenuHandle ShownMenuBarPopup() {
  // Null both when no popup is open and when the open one is not a QMenu.
  const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return kNoMenu;
  return MenuHandle{static_cast<std::uintptr_t>(menu->property(kPopupHandleProperty).toULongLong())};
}

void CloseShownMenuBarPopup() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace platform::driver
