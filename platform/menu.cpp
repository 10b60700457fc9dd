// Menus: building them (by code or from resources), walking and changing items.
#include "platform/menu.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/internal/menu_state.h"

namespace platform {
namespace {

// Handles come from a counter that starts at 1 and only goes up, so the handle of a destroyed menu
// is not given to a later one. Indexing the map with the new handle creates its entry with default
// values.
MenuHandle NewMenu(bool bar) {
  MenuLayerState& state = Menus();
  const MenuHandle handle = MenuHandle{state.nextMenu++};
  state.menus[handle].bar = bar;
  return handle;
}

// An item that opens a popup gets kPopup and loses its id, and a separator loses its id too. A
// spec with id 40 and a popup is therefore stored with id 0.
MenuItem ItemFromSpec(const MenuItemSpec& spec) {
  MenuItem item{spec.text, spec.id, spec.flags, spec.popup, spec.breakBefore};
  if (spec.popup != kNoMenu) {
    item.flags |= menuflag::kPopup;
    item.id = 0;
  }
  if ((item.flags & menuflag::kSeparator) != 0) item.id = 0;
  return item;
}

// The menu must already exist, as the result of MenuOf is used unchecked. The resource name goes
// into the menu and, through the recursion, into each nested popup, which lets MenuHelpText answer
// for a popup handle as well as for the bar.
void AddTemplateItems(MenuHandle menu, const std::vector<MenuItemTemplate>& items, const std::string& resource) {
  MenuOf(menu)->resource = resource;
  for (const MenuItemTemplate& t : items) {
    MenuItemSpec spec;
    spec.text = t.text;
    spec.id = t.id;
    spec.breakBefore = t.breakBefore;
    if (t.separator) spec.flags |= menuflag::kSeparator;
    if (t.grayed) spec.flags |= menuflag::kGrey;
    if (t.inactive) spec.flags |= menuflag::kDisabled;
    if (t.checked) spec.flags |= menuflag::kChecked;
    if (t.popup) {
      spec.popup = CreatePopupMenu();
      // The popup has to be created before the item is appended, because InsertMenuItemAt refuses
      // a popup handle it can't find.
      AddTemplateItems(spec.popup, t.items, resource);
    }
    AppendMenuItem(menu, spec);
  }
}

// True when menu is inner itself or holds it in one of its popups.
bool Holds(MenuHandle menu, MenuHandle inner) {
  // The recursion ends because InsertMenuItemAt, which relies on this test, lets no menu come to
  // hold itself.
  if (menu == inner) return true;
  const MenuData* data = MenuOf(menu);
  if (data == nullptr) return false;
  for (const MenuItem& item : data->items) {
    if (item.popup != kNoMenu && Holds(item.popup, inner)) return true;
  }
  return false;
}

// Walks depth first with chain as the current path: a menu is pushed on entry and popped again
// when nothing below it has the id. If bar A holds popups B and C and the id is in C, chain goes
// A, A B, A, A C.
bool ChainTo(MenuHandle menu, int id, std::vector<MenuHandle>& chain) {
  const MenuData* data = MenuOf(menu);
  if (data == nullptr) return false;
  chain.push_back(menu);
  for (const MenuItem& item : data->items) {
    if (item.popup == kNoMenu && (item.flags & menuflag::kSeparator) == 0 && item.id == id) return true;
    if (item.popup != kNoMenu && ChainTo(item.popup, id, chain)) return true;
  }
  chain.pop_back();
  return false;
}

}  // namespace

MenuLayerState& Menus() {
  static MenuLayerState state;
  return state;
}

// The pointer leads into the map: adding other menus leaves it valid, erasing this menu does not.
MenuData* MenuOf(MenuHandle menu) {
  auto& menus = Menus().menus;
  auto it = menus.find(menu);
  return it == menus.end() ? nullptr : &it->second;
}

ItemPlace FindItem(MenuHandle menu, MenuItemRef ref) {
  MenuData* data = MenuOf(menu);
  if (data == nullptr) return {};
  if (ref.byPosition) {
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (ref.value < 0 || static_cast<std::size_t>(ref.value) >= data->items.size()) return {};
    return {data, static_cast<std::size_t>(ref.value)};
  }
  // By id, this menu's own items are tried before its popups, so with a duplicate id the shallower
  // item wins here even if a popup stands earlier. Popup items and separators are passed over, as
  // their stored id 0 is no command.
  for (std::size_t i = 0; i < data->items.size(); ++i) {
    const MenuItem& item = data->items[i];
    if (item.popup == kNoMenu && (item.flags & menuflag::kSeparator) == 0 && item.id == ref.value) return {data, i};
  }
  for (const MenuItem& item : data->items) {
    if (item.popup == kNoMenu) continue;
    if (ItemPlace inner = FindItem(item.popup, ref); inner.menu != nullptr) return inner;
  }
  return {};
}

std::vector<MenuHandle> PopupChainTo(MenuHandle menu, int id) {
  std::vector<MenuHandle> chain;
  ChainTo(menu, id, chain);
  return chain;
}

MenuHandle LoadMenuResource(std::string_view name) {
  if (name.empty()) return kNoMenu;
  const MenuTemplate* menuTemplate = FindMenuTemplate(name);
  if (menuTemplate == nullptr) return kNoMenu;
  const MenuHandle menu = CreateMenuBar();
  AddTemplateItems(menu, menuTemplate->items, menuTemplate->name);
  return menu;
}

std::string MenuHelpText(MenuHandle menu, int id) {
  const MenuData* data = MenuOf(menu);
  if (data == nullptr || data->resource.empty()) return {};
  const std::map<int, std::string>* help = FindMenuHelp(data->resource);
  if (help == nullptr) return {};
  const auto it = help->find(id);
  return it == help->end() ? std::string() : it->second;
}

MenuHandle CreateMenuBar() { return NewMenu(true); }
MenuHandle CreatePopupMenu() { return NewMenu(false); }

void DestroyMenu(MenuHandle menu) {
  MenuData* data = MenuOf(menu);
  if (data == nullptr) return;
  // The items are moved out first because the erase frees the data they live in. The popups are
  // then destroyed by handle, and one already gone is simply skipped.
  const std::vector<MenuItem> items = std::move(data->items);
  Menus().menus.erase(menu);
  for (const MenuItem& item : items) {
    if (item.popup != kNoMenu) DestroyMenu(item.popup);
  }
}

bool MenuExists(MenuHandle menu) { return MenuOf(menu) != nullptr; }

bool AppendMenuItem(MenuHandle menu, const MenuItemSpec& item) {
  MenuData* data = MenuOf(menu);
  if (data == nullptr) return false;
  return InsertMenuItemAt(menu, static_cast<int>(data->items.size()), item);
}

bool InsertMenuItemAt(MenuHandle menu, int position, const MenuItemSpec& item) {
  MenuData* data = MenuOf(menu);
  // A popup that holds the menu would make a loop of menus.
  if (data == nullptr || (item.popup != kNoMenu && (MenuOf(item.popup) == nullptr || Holds(item.popup, menu)))) return false;
  // A negative position means the end, and one past the end is clamped: with three items, -1 and 7
  // both give 3, while 1 inserts before the second item.
  const std::size_t at = position < 0 ? data->items.size()
                                      : std::min(static_cast<std::size_t>(position), data->items.size());
  data->items.insert(data->items.begin() + static_cast<std::ptrdiff_t>(at), ItemFromSpec(item));
  return true;
}

bool AppendSeparator(MenuHandle menu) {
  MenuItemSpec separator;
  separator.flags = menuflag::kSeparator;
  return AppendMenuItem(menu, separator);
}

bool RemoveMenuItem(MenuHandle menu, MenuItemRef ref) {
  const ItemPlace place = FindItem(menu, ref);
  if (place.menu == nullptr) return false;
  // Read before the erase, after which the place no longer points at this item. By id the popup is
  // always kNoMenu, since FindItem matches no popup items that way.
  const MenuHandle popup = place.item()->popup;
  place.menu->items.erase(place.menu->items.begin() + static_cast<std::ptrdiff_t>(place.index));
  if (popup != kNoMenu && ref.byPosition) DestroyMenu(popup);
  return true;
}

int MenuItemCount(MenuHandle menu) {
  const MenuData* data = MenuOf(menu);
  return data == nullptr ? -1 : static_cast<int>(data->items.size());
}

int MenuItemIdAt(MenuHandle menu, int position) {
  const ItemPlace place = FindItem(menu, MenuItemRef::Position(position));
  // A popup item is stored with id 0, so it needs this test to answer -1 and not look like a
  // separator.
  if (place.menu == nullptr || place.item()->popup != kNoMenu) return -1;
  return place.item()->id;
}

MenuHandle SubMenu(MenuHandle menu, int position) {
  const ItemPlace place = FindItem(menu, MenuItemRef::Position(position));
  return place.menu == nullptr ? kNoMenu : place.item()->popup;
}

std::string MenuItemText(MenuHandle menu, MenuItemRef ref) {
  const ItemPlace place = FindItem(menu, ref);
  return place.menu == nullptr ? std::string() : place.item()->text;
}

bool SetMenuItemText(MenuHandle menu, MenuItemRef ref, std::string_view text) {
  const ItemPlace place = FindItem(menu, ref);
  if (place.menu == nullptr) return false;
  place.item()->text = std::string(text);
  return true;
}

unsigned MenuItemState(MenuHandle menu, MenuItemRef ref) {
  const ItemPlace place = FindItem(menu, ref);
  // Callers should compare with kClosed before testing single bits, as 0xFFFF has all sixteen low
  // bits set.
  return place.menu == nullptr ? menuflag::kClosed : place.item()->flags;
}

unsigned EnableMenuItem(MenuHandle menu, MenuItemRef ref, ItemEnable enable) {
  const ItemPlace place = FindItem(menu, ref);
  if (place.menu == nullptr) return menuflag::kClosed;
  MenuItem& item = *place.item();
  const unsigned before = item.flags & (menuflag::kGrey | menuflag::kDisabled);
  // Both bits are cleared first, so an item is never left grey and disabled at once: greying a
  // disabled item returns kDisabled and leaves only kGrey. The check mark and other bits stay.
  item.flags &= ~(menuflag::kGrey | menuflag::kDisabled);
  if (enable == ItemEnable::Grey) item.flags |= menuflag::kGrey;
  if (enable == ItemEnable::Disabled) item.flags |= menuflag::kDisabled;
  return before;
}

unsigned CheckMenuItem(MenuHandle menu, MenuItemRef ref, bool checked) {
  const ItemPlace place = FindItem(menu, ref);
  if (place.menu == nullptr) return menuflag::kClosed;
  MenuItem& item = *place.item();
  const unsigned before = item.flags & menuflag::kChecked;
  // Only the check bit changes, so a grey item stays grey when checked.
  item.flags = checked ? (item.flags | menuflag::kChecked) : (item.flags & ~menuflag::kChecked);
  return before;
}

}  // namespace platform
