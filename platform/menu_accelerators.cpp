// Accelerator tables: keys that become commands.
#include <optional>

#include "platform/menu.h"
#include "platform/internal/menu_state.h"
#include "platform/window.h"

namespace platform {
namespace {

// All three modifiers must agree with the entry, held or not: an entry for Ctrl+S does not fire on
// Ctrl+Shift+S.
bool MatchesKey(const Accelerator& a, const Message& key) {
  const bool ctrl = (key.modifiers & mod::kControl) != 0;
  const bool shift = (key.modifiers & mod::kShift) != 0;
  const bool alt = (key.modifiers & mod::kAlt) != 0;
  if (key.id != Msg::KeyDown && key.id != Msg::SysKeyDown) return false;
  return key.key != 0 && a.key == key.key && a.ctrl == ctrl && a.shift == shift && a.alt == alt;
}

bool MatchesCharacter(const Accelerator& a, const Message& key) {
  const bool ctrl = (key.modifiers & mod::kControl) != 0;
  const bool alt = (key.modifiers & mod::kAlt) != 0;
  // A character entry: the typed character (Shift is part of it); "^c" is
  // Ctrl with the letter's key.
  if (key.id != Msg::Char && key.id != Msg::KeyDown && key.id != Msg::SysKeyDown) return false;
  if (a.alt != alt) return false;
  // Compares the key code rather than the typed character, so the entry has to hold the upper-case
  // letter, 'C' (0x43) for Ctrl+C. Shift is not looked at.
  if (a.ctrl) return ctrl && key.key == a.key;
  // Case counts here: an entry for 'a' (97) is not met by a typed 'A' (65).
  return !ctrl && key.character != 0 && a.key == key.character;
}

// The key itself is looked up before the character it types: the key
// arrives first, and a translated key types nothing.
std::optional<int> CommandOfKey(const std::vector<Accelerator>& entries, const Message& key) {
  // Two passes over the table, so a matching virtual-key entry wins even over a character entry
  // placed before it. Within a pass the first match wins.
  for (const Accelerator& a : entries) {
    if (a.virtualKey && MatchesKey(a, key)) return a.command;
  }
  for (const Accelerator& a : entries) {
    if (!a.virtualKey && MatchesCharacter(a, key)) return a.command;
  }
  return std::nullopt;
}

}  // namespace

AcceleratorHandle LoadAcceleratorResource(std::string_view name) {
  const AcceleratorTable* table = FindAcceleratorTable(name);
  return table == nullptr ? kNoAccelerators : CreateAcceleratorTable(table->entries);
}

AcceleratorHandle CreateAcceleratorTable(const std::vector<Accelerator>& entries) {
  MenuLayerState& state = Menus();
  // The counter only moves up here, so destroying a table does not free its number for the next
  // one.
  const AcceleratorHandle handle = AcceleratorHandle{state.nextTable++};
  state.tables[handle] = entries;
  return handle;
}

void DestroyAcceleratorTable(AcceleratorHandle table) { Menus().tables.erase(table); }

bool AcceleratorMatches(AcceleratorHandle table, const Message& key) {
  const auto it = Menus().tables.find(table);
  return it != Menus().tables.end() && CommandOfKey(it->second, key).has_value();
}

// True means the key is used up, which includes a key whose command is greyed or disabled. False
// means that the table or window does not exist or no entry matched.
bool ApplyAccelerator(WindowHandle target, AcceleratorHandle table, const Message& key) {
  const auto it = Menus().tables.find(table);
  if (it == Menus().tables.end() || !WindowExists(target)) return false;
  const std::optional<int> command = CommandOfKey(it->second, key);
  if (!command) return false;
  const MenuHandle bar = WindowMenu(target);
  const std::vector<MenuHandle> chain = PopupChainTo(bar, *command);
  if (!chain.empty()) {
    Message init;
    init.id = Msg::InitMenu;
    init.menu = bar;
    SendMsg(target, init);
    for (std::size_t i = 1; i < chain.size(); ++i) SendInitMenuPopup(target, chain[i], 0);
    // Read only after the init messages, so that items the procedure greys or enables in answer to
    // them are judged by their new state.
    const unsigned state = MenuItemState(bar, MenuItemRef::Id(*command));
    if ((state & (menuflag::kGrey | menuflag::kDisabled)) != 0) return true;
  }
  // With an empty chain this is reached without a state check, so a command needs no menu item to
  // have an accelerator.
  SendMsg(target, CommandMessage(*command, 1, kNoWindow, CommandSource::Accelerator));
  return true;
}

}  // namespace platform
