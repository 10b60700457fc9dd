// The texts that name a sort order (the data window's sort label, the menu
// items and the dialog's lines of the saved orders) and the two orders saved
// per kind in the settings file.
#include <algorithm>
#include <span>
#include <string>

#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/field_choice.h"
#include "data/sort_order.h"
#include "files/settings_file.h"
#include "model/model.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace data {
namespace {

// Builds the text that describes a sort order and puts it on the data window's label and on two
// menu items, and also loads one of the two orders saved for an element kind. The order in use
// lives in the model header as a row of keys per kind, a byte of descending bits and a cell set in
// the sort flags. A saved order carries the same three things in one settings record. Both sources
// meet in WithKeysText, which leaves the wording of each key to SortKeyText.
constexpr int kStrOrder = 478;        // "Orden: "
constexpr int kFirstSavedOrderCommand = 2623;
constexpr int kLabelKeys = 2;
constexpr int kLabelNameLength = 6;
constexpr int kSetNameLength = 5;
constexpr std::size_t kOrderTextLimit = 120;
constexpr int kSavedOrderSize = 10;
constexpr int kKindStride = 20;

bool IsMarkKey(int code) { return code == 1 || (code >= 123 && code <= 126); }

// Each kind owns 20 bytes holding two 10-byte slots, so kind 2, slot 1 lies 2 * 20 + 10 = 50 bytes
// past the base. The masks keep the offset within four kinds and two slots.
std::int64_t SavedOrderOffset(int kind, int slot) {
  return files::kSavedSortKeysOffset + kKindStride * (kind & 3) + kSavedOrderSize * (slot & 1);
}

std::string FieldName(int kind, int code) {
  const int position = model::FieldCodeIndex(code, kind);
  return position < 0 ? services::LoadResString(kStrEntryOrder) : FieldChoiceName(kind, position);
}

// The text followed by the keys of an order up to its first empty one,
// joined by "/"; no key follows the one that takes the text past the limit
// (in characters).
std::string WithKeysText(std::string text, int kind, const std::uint8_t* keys, int descending, int keyCount, int cut,
                         int cellSet, std::size_t limit = std::string::npos) {
  for (int k = 0; k < keyCount && k < model::kMaxSortKeys && keys[k] != model::kNoSortKey; ++k) {
    if (k > 0) text += "/";
    text += SortKeyText(kind, keys[k], (descending >> k) & 1, cut, cellSet);
    // The size is taken in Windows-1252, where a character is one byte; the UTF-8 length would
    // count accented letters twice.
    if (platform::Cp1252FromUtf8(text).size() > limit) break;
  }
  return text;
}

const std::uint8_t* KindKeys(int kind) { return model::Model().header.data() + model::kSortKeysOffset + model::kMaxSortKeys * (kind & 3); }

}  // namespace

bool ReadSavedSortOrder(int kind, int slot, SavedSortOrder& order) {
  return files::ReadSettings(SavedOrderOffset(kind, slot), order);
}

bool WriteSavedSortOrder(int kind, int slot, const SavedSortOrder& order) {
  return files::WriteSettings(SavedOrderOffset(kind, slot), order);
}

// Padding and cutting are done in Windows-1252 so that neither can split a UTF-8 character. A mark
// key with a cell set becomes exactly five characters, the last being the set digit: "N" with set
// 1 gives "N   1". That branch comes first, so cut does not apply to it.
std::string SortKeyText(int kind, int code, bool descending, int cut, int cellSet) {
  std::string name = platform::Cp1252FromUtf8(FieldName(kind, code));
  if (IsMarkKey(code) && cellSet != 0) {
    name.resize(kSetNameLength, ' ');
    name[kSetNameLength - 1] = cellSet == 1 ? '1' : '2';
  } else if (cut > 0 && static_cast<int>(name.size()) > cut) {
    name.resize(static_cast<std::size_t>(cut));
  }
  return (descending ? "D-" : "A-") + platform::Utf8From1252(name);
}

std::string FormatSortOrderText(int kind, const SavedSortOrder& order, int keyCount, int slot) {
  std::string head = services::LoadResString(kStrOrder);
  const std::size_t colon = head.find(':');
  // The slot is shown counting from 1 and goes before the colon: slot 0 turns "Orden: " into
  // "Orden 1: ". A text without a colon gets the number at its end.
  head.insert(colon == std::string::npos ? head.size() : colon, " " + std::to_string(slot + 1));
  const int cut = keyCount == kLabelKeys ? kLabelNameLength : 0;
  return WithKeysText(head, kind, order.data(), order[kSavedOrderDescending], keyCount, cut, order[kSavedOrderCellSet],
                      kOrderTextLimit);
}

void ShowElementSortText() {
  const DataWindowState& w = DataWindow();
  if (w.window == platform::kNoWindow) return;
  const int kind = w.kind;
  std::string text = services::LoadResString(kStrOrder);
  // An order arranged by hand has no keys to show, so the label then keeps just its heading.
  if ((SortFlags(kind) & kHandOrderBit) == 0) {
    const int descending = model::Model().header[model::kSortDescendingOffset + (kind & 3)];
    text = WithKeysText(text, kind, KindKeys(kind), descending, kLabelKeys, kLabelNameLength, SortFlags(kind) & 3);
  }
  platform::SetWindowTitle(platform::ChildById(w.window, kSortTextId), text);
}

void ShowSortOrder() {
  const platform::MenuHandle menu = services::ShellState().workMenu;
  if (menu == platform::kNoMenu || !files::SettingsFileOpen()) return;
  for (int slot = 0; slot < 2; ++slot) {
    SavedSortOrder order{};
    if (!ReadSavedSortOrder(DataWindow().kind, slot, order)) return;
    const platform::MenuItemRef item = platform::MenuItemRef::Id(kFirstSavedOrderCommand + slot);
    const std::string old = platform::MenuItemText(menu, item);
    const std::size_t tab = old.find('\t');
    // The part from the tab on is the item's shortcut text; it is carried over because the whole
    // item text is replaced.
    const std::string keys = tab == std::string::npos ? std::string() : old.substr(tab);
    platform::SetMenuItemText(menu, item, FormatSortOrderText(DataWindow().kind, order, kLabelKeys, slot) + keys);
  }
}

void ApplySavedSortOrder(int slot) {
  const int kind = DataWindow().kind;
  SavedSortOrder order{};
  if (!ReadSavedSortOrder(kind, slot, order)) return;
  std::uint8_t* header = model::Model().header.data();
  std::copy_n(order.begin(), model::kMaxSortKeys, header + model::kSortKeysOffset + model::kMaxSortKeys * kind);
  // Clearing the hand-order bit makes the keys count again, and the two low bits take the saved
  // cell set; the other flags stay.
  SetSortFlags(kind, (SortFlags(kind) & ~(kHandOrderBit | 3)) | (order[kSavedOrderCellSet] & 3));
  header[model::kSortDescendingOffset + kind] = order[kSavedOrderDescending];
  // The rebuild comes last, once keys, flags and directions are all in the header.
  model::BuildSortedElementOrder(kind);
}

}  // namespace data
