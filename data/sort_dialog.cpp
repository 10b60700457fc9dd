// OrdenarDatosAGA: the user builds a new sort order of an element kind key
// by key from the kind's fields, ascending or descending, chooses the cell
// set of the mark keys, and accepts it or saves it as "Orden 1" or "Orden 2".
// The dialog starts from an empty order; cancelling puts the old one back.
#include <algorithm>
#include <array>
#include <string>

#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/field_choice.h"
#include "data/sort_order.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/search_cell_counts.h"
#include "ui/owner_draw.h"

namespace data {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr int kFieldNumber = 199;
constexpr int kSortFieldList = 200;
constexpr int kCurrentOrder = 201;
constexpr int kNewOrder = 202;
constexpr int kRemoveLast = 203;
constexpr int kSortAlphabetical = 105;
constexpr int kAscending = 300;
constexpr int kDescending = 301;
// The radio buttons run from here by cell set: 400 is set 0, 401 is set 1 and 402 is set 2.
constexpr int kAllCells = 400;
constexpr int kSearchSet2 = 402;
constexpr int kFirstSavedText = 90;
constexpr int kSortCancel = 2;
constexpr int kSortHelp = 31025;
constexpr int kStrFirstKindName = 529;
// The cell set takes the two low bits of a kind's sort flags; the other bits have to survive a
// change of set.
constexpr int kCellSetBits = 3;

// EditElementSortKeys sets the kind before the dialog runs. The chosen array is indexed by field
// code, one byte, and marks the codes already in the new order.
struct SortDialogState {
  int kind = 0;
  std::array<bool, 256> chosen{};
};
SortDialogState& SortDialog() {
  static SortDialogState state;
  return state;
}

// This points into the data's header itself, so the dialog edits the live order and not a copy.
// Each kind has kMaxSortKeys bytes, one kind after another.
std::uint8_t* Keys(int kind) { return Header() + model::kSortKeysOffset + model::kMaxSortKeys * kind; }
// Bit k belongs to the key at position k and is set when that key sorts descending.
std::uint8_t& Descending(int kind) { return Header()[model::kSortDescendingOffset + kind]; }

// The keys are packed from the start and kNoSortKey ends them. A full row has no end mark, and the
// count is then kMaxSortKeys.
int KeyCount(int kind) {
  const std::uint8_t* keys = Keys(kind);
  return static_cast<int>(std::find(keys, keys + model::kMaxSortKeys, model::kNoSortKey) - keys);
}

void FillKeyList(WindowHandle list, int kind, const std::uint8_t* keys, int descending) {
  platform::ListReset(list);
  // Each row takes its own bit: a descending value of 2 shows the first key ascending and the
  // second descending.
  for (int k = 0; k < model::kMaxSortKeys && keys[k] != model::kNoSortKey; ++k) {
    platform::ListAddItem(list, SortKeyText(kind, keys[k], (descending >> k) & 1, 0, 0));
  }
}

void FillFieldList(WindowHandle dialog) {
  const int kind = SortDialog().kind;
  const WindowHandle list = platform::DialogItem(dialog, kSortFieldList);
  const bool alphabetical = FieldListAlphabetical(kind);
  platform::ListReset(list);
  // The item data is the field code that AddKey stores as the key. Entry order is no field of the
  // list, so it is added by hand with code 0.
  AddFieldChoiceItem(list, services::LoadResString(kStrEntryOrder), 0, alphabetical);
  const auto fields = model::ElementFieldList(kind);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    AddFieldChoiceItem(list, FieldChoiceName(kind, static_cast<int>(i)), fields[i], alphabetical);
  }
}

// The buttons follow the new order: the saves need a key, "Borrar último"
// a row to take away.
void EnableOrderButtons(WindowHandle dialog) {
  const bool any = KeyCount(SortDialog().kind) > 0;
  platform::EnableItem(dialog, kSortSaveFirst, any);
  platform::EnableItem(dialog, kSortSaveSecond, any);
  // The focus leaves the button before it is disabled, since a disabled control that holds the
  // focus would leave the keyboard without effect.
  if (!any && platform::FocusedWindow() == platform::DialogItem(dialog, kRemoveLast)) platform::FocusItem(dialog, kNewOrder);
  platform::EnableItem(dialog, kRemoveLast, any);
}

void RefillNewOrder(WindowHandle dialog) {
  const int kind = SortDialog().kind;
  FillKeyList(platform::DialogItem(dialog, kNewOrder), kind, Keys(kind), Descending(kind));
  EnableOrderButtons(dialog);
}

void ShowFieldNumber(WindowHandle dialog) {
  // Rows count from 0 and the number shown from 1; with no row selected the list gives -1 and the
  // number is 0.
  platform::SetItemInt(dialog, kFieldNumber, platform::ListCurrent(platform::DialogItem(dialog, kSortFieldList)) + 1);
}

// The key goes in at the first free position, directly in the header. With no row selected or a
// full order nothing happens, and a field that is already a key gets an error message and is not
// added twice.
void AddKey(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kSortFieldList);
  const int item = platform::ListCurrent(list);
  if (item < 0) return;
  const int kind = SortDialog().kind;
  const int count = KeyCount(kind);
  if (count >= model::kMaxSortKeys) return;
  const auto code = static_cast<std::size_t>(platform::ListItemData(list, item) & 0xFF);
  if (SortDialog().chosen[code]) {
    services::ShowErrorById(kStrChosenAlready);
    return;
  }
  SortDialog().chosen[code] = true;
  Keys(kind)[count] = static_cast<std::uint8_t>(code);
  // Only descending needs a write, because the bits of unused positions are kept clear. With two
  // keys already there, the third sets bit 2, which adds 4.
  if (services::IsItemChecked(dialog, kDescending)) Descending(kind) |= static_cast<std::uint8_t>(1u << count);
  RefillNewOrder(dialog);
}

void RemoveLastKey(WindowHandle dialog) {
  const int kind = SortDialog().kind;
  const int count = KeyCount(kind);
  if (count == 0) return;
  std::uint8_t& key = Keys(kind)[count - 1];
  // The mark is cleared while key still holds the code: it is a reference, and the next line
  // overwrites it with the end mark.
  SortDialog().chosen[key] = false;
  key = model::kNoSortKey;
  // Without this the next key added at this position would be descending even when ascending is
  // chosen. Removing the second key clears bit 1.
  Descending(kind) &= static_cast<std::uint8_t>(~(1u << (count - 1)));
  RefillNewOrder(dialog);
}

void SwitchAlphabetical(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kSortFieldList);
  const int item = platform::ListCurrent(list);
  // Refilling can change the row of a field, so the selection is remembered by its code and looked
  // up again afterwards; -1 means there was none.
  const std::intptr_t code = item >= 0 ? platform::ListItemData(list, item) : -1;
  SetFieldListAlphabetical(SortDialog().kind, services::IsItemChecked(dialog, kSortAlphabetical));
  FillFieldList(dialog);
  for (int row = 0; row < platform::ListCount(list) && code >= 0; ++row) {
    if (platform::ListItemData(list, row) == code) platform::SetListCurrent(list, row);
  }
  ShowFieldNumber(dialog);
}

int ChosenCellSet(WindowHandle dialog) {
  for (int set = 2; set > 0; --set) {
    if (services::IsItemChecked(dialog, kAllCells + set)) return set;
  }
  return 0;
}

// All three closing buttons store the cell set; the two save buttons also write the order to their
// slot. The keys and directions are already in the header.
void Finish(WindowHandle dialog, int button) {
  const int kind = SortDialog().kind;
  const int set = ChosenCellSet(dialog);
  // Only the two low bits are replaced: flags of 5 with set 2 become 6.
  SetSortFlags(kind, (SortFlags(kind) & ~kCellSetBits) | set);
  if (button != kSortAccept) {
    SavedSortOrder order{};
    std::copy_n(Keys(kind), model::kMaxSortKeys, order.begin());
    order[kSavedOrderCellSet] = static_cast<std::uint8_t>(set);
    order[kSavedOrderDescending] = Descending(kind);
    // The button gives the slot: 97 is slot 0 and 98 is slot 1. The data window's texts are
    // renewed only after a successful write and when it shows this kind.
    if (WriteSavedSortOrder(kind, button - kSortSaveFirst, order) && DataWindow().window != platform::kNoWindow &&
        DataWindow().kind == kind) {
      ShowSortOrder();
    }
  }
  // The button's id is above 0, which tells EditElementSortKeys to keep the new order; cancelling
  // ends with 0.
  platform::EndDialog(dialog, button);
}

std::intptr_t OnCreateSort(WindowHandle dialog) {
  const int kind = SortDialog().kind;
  services::CentreDialog(dialog);
  platform::SetWindowTitle(dialog, platform::WindowTitle(dialog) + services::LoadResString(kStrFirstKindName + kind));
  for (int id : {kSortFieldList, kCurrentOrder, kNewOrder}) {
    platform::SetControlFont(platform::DialogItem(dialog, id), services::ShellState().fonts.listFont);
  }
  FillFieldList(dialog);
  // The current order must be listed before the next lines empty the keys and directions in the
  // header, from which it is read.
  FillKeyList(platform::DialogItem(dialog, kCurrentOrder), kind, Keys(kind), Descending(kind));
  std::fill(Keys(kind), Keys(kind) + model::kMaxSortKeys, model::kNoSortKey);
  Descending(kind) = 0;
  SortDialog().chosen.fill(false);
  platform::CheckRadioItem(dialog, kAscending, kDescending, kAscending);
  // The two bits can hold 3 but there are only three buttons, so 3 is shown as set 2.
  platform::CheckRadioItem(dialog, kAllCells, kSearchSet2, kAllCells + std::min(SortFlags(kind) & kCellSetBits, 2));
  ui::ShowSearchCellCounts(dialog);
  services::SetItemChecked(dialog, kSortAlphabetical, FieldListAlphabetical(kind));
  EnableOrderButtons(dialog);
  for (int slot = 0; slot < 2; ++slot) {
    SavedSortOrder order{};
    if (!ReadSavedSortOrder(kind, slot, order)) break;
    platform::SetItemText(dialog, kFirstSavedText + slot, FormatSortOrderText(kind, order, model::kMaxSortKeys, slot));
  }
  services::ShellState().helpContextId = kSortHelp;
  return 1;
}

std::intptr_t OnCommandSort(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kSortFieldList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        ShowFieldNumber(dialog);
      }
      if (m.notifyCode == platform::notify::kListDoubleClick) AddKey(dialog);
      return 1;
    // Enter arrives as command 1. It adds the selected field when the field list has the focus and
    // otherwise does nothing, so it does not close the dialog.
    case 1:
      if (platform::FocusedWindow() == platform::DialogItem(dialog, kSortFieldList)) AddKey(dialog);
      return 1;
    case kRemoveLast: RemoveLastKey(dialog); return 1;
    case kSortAlphabetical: SwitchAlphabetical(dialog); return 1;
    case kSortSaveFirst:
    case kSortSaveSecond:
    case kSortAccept: Finish(dialog, m.commandId); return 1;
    case kSortCancel: platform::EndDialog(dialog, 0); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t OrdenarDatosAGADlgProc(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSort(m.window);
    case platform::Msg::Command: return OnCommandSort(m.window, m);
    case platform::Msg::DrawItem: ui::DrawListItem(*m.drawItem, kFieldRowFlags, ui::kColourBySelection); return 1;
    default: return 0;
  }
}

}  // namespace

int EditElementSortKeys(int kind, WindowHandle owner) {
  kind &= 3;
  SortDialog().kind = kind;
  // The keys, flags and directions are copied before the dialog opens, because it empties the live
  // order as soon as it is created.
  std::array<std::uint8_t, model::kMaxSortKeys> keys{};
  std::copy_n(Keys(kind), model::kMaxSortKeys, keys.begin());
  const int flags = SortFlags(kind);
  const std::uint8_t descending = Descending(kind);
  const int result = services::RunDialogInModalLevel("OrdenarDatosAGA", owner, OrdenarDatosAGADlgProc);
  // Cancelling gives 0, and a negative result is treated alike: the three copies go back and the
  // elements are not sorted.
  if (result < 1) {
    std::copy(keys.begin(), keys.end(), Keys(kind));
    SetSortFlags(kind, flags);
    Descending(kind) = descending;
    return 0;
  }
  // Accepting an empty order sets the hand-order bit and leaves the elements as they stand. With
  // at least one key the bit is cleared and the sorted order is built from the new keys.
  if (KeyCount(kind) == 0) {
    SetSortFlags(kind, SortFlags(kind) | kHandOrderBit);
  } else {
    SetSortFlags(kind, SortFlags(kind) & ~kHandOrderBit);
    model::BuildSortedElementOrder(kind);
  }
  return result;
}

}  // namespace data
