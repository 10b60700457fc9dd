// Accelerator tables: keys that become commands.
#include "platform/menu.h"
#include "platform/menu_state.h"
#include "platform/window.h"

namespace platform {
namespace {

bool Matches(const Accelerator& a, const Message& key) {
  const bool ctrl = (key.modifiers & mod::kControl) != 0;
  const bool shift = (key.modifiers & mod::kShift) != 0;
  const bool alt = (key.modifiers & mod::kAlt) != 0;
  if (a.virtualKey) {
    if (key.id != Msg::KeyDown && key.id != Msg::SysKeyDown) return false;
    return key.key != 0 && a.key == key.key && a.ctrl == ctrl && a.shift == shift && a.alt == alt;
  }
  // A character entry: the typed character (Shift is part of it); "^c" is
  // Ctrl with the letter's key.
  if (key.id != Msg::Char && key.id != Msg::KeyDown && key.id != Msg::SysKeyDown) return false;
  if (a.alt != alt) return false;
  if (a.ctrl) return ctrl && key.key == a.key;
  return !ctrl && key.character != 0 && a.key == key.character;
}

}  // namespace

AcceleratorHandle LoadAcceleratorResource(std::string_view name) {
  const AcceleratorTable* table = FindAcceleratorTable(name);
  return table == nullptr ? 0 : CreateAcceleratorTable(table->entries);
}

AcceleratorHandle CreateAcceleratorTable(const std::vector<Accelerator>& entries) {
  MenuLayerState& state = Menus();
  const AcceleratorHandle handle = state.nextTable++;
  state.tables[handle] = entries;
  return handle;
}

void DestroyAcceleratorTable(AcceleratorHandle table) { Menus().tables.erase(table); }

bool ApplyAccelerator(WindowHandle target, AcceleratorHandle table, const Message& key) {
  const auto it = Menus().tables.find(table);
  if (it == Menus().tables.end() || !WindowExists(target)) return false;
  const std::vector<Accelerator> entries = it->second;
  for (const Accelerator& a : entries) {
    if (!Matches(a, key)) continue;
    const MenuHandle bar = WindowMenu(target);
    const std::vector<MenuHandle> chain = PopupChainTo(bar, a.command);
    if (!chain.empty()) {
      Message init;
      init.id = Msg::InitMenu;
      init.menu = bar;
      SendMsg(target, init);
      for (std::size_t i = 1; i < chain.size(); ++i) SendInitMenuPopup(target, chain[i], 0);
      const unsigned state = MenuItemState(bar, MenuItemRef::Id(a.command));
      if ((state & (menuflag::kGrey | menuflag::kDisabled)) != 0) return true;
    }
    SendMsg(target, CommandMessage(a.command, 1, kNoWindow, CommandSource::Accelerator));
    return true;
  }
  return false;
}

}  // namespace platform
