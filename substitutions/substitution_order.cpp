/*
 * Compares substitution records by five prioritised keys, finds a record's place in the sorted
 * list by bisection, and lets the user rearrange the keys in a dialog. The key bytes live in the
 * list's active state, and the dialog writes to them at once. A parked copy in the model's header
 * brings them back on cancel and is renewed on acceptance, before the list is rebuilt. Positions
 * are meaningful only while the list is in the order that CompareSubstitutions gives for the
 * current keys. The dialog swaps priorities rather than overwriting them, so a permutation of 0 to
 * 4 stays one.
 */
#include "substitutions/substitution_order.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/model.h"
#include "model/records/selection_state.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "substitutions/dialog_return.h"
#include "substitutions/substitution_list.h"

namespace substitutions {
namespace {

// Control ids are computed from the key: key 3 has the combo 259 and the radio buttons 518
// (ascending) and 519 (descending).
constexpr int kFirstPriorityCombo = 256;
constexpr int kFirstAscendingRadio = 512;
constexpr int kStrOrder = 4660;
constexpr int kStrFirstKeyName = 4661;
// Puts the groups behind the teachers; this holds only while teacher positions stay below 510.
constexpr int kGroupPositionBase = 510;
constexpr int kEnvironmentChanged = 6;

// A key byte of 0x82 is priority 2, descending.
int Priority(std::uint8_t key) { return key & kKeyPriorityBits; }
bool Descending(std::uint8_t key) { return (key & kDescendingKey) != 0; }

// The absent element by display position: teachers first, then the groups
// of the excursions.
int AbsentPosition(model::ConstWords r) {
  const int element = model::RecordElement(r);
  return model::IsAbsenceRecord(r) ? model::OrderPositionOf(model::kTeachers, element)
                                   : model::OrderPositionOf(model::kGroups, element) + kGroupPositionBase;
}

long long KeyValue(int key, int number, model::ConstWords r) {
  switch (key) {
    // Record numbers are unique, so this key settles the comparison and keys of later priority
    // have no say.
    case 0: return number;
    // The top four bits of word 0 are masked off so that they cannot influence the order; the rest
    // outweighs word 1. Words 0x2007 and 5 give 7 * 65536 + 5 = 458757.
    case 1: return static_cast<long long>(model::WordAt(r, 0) & 0xFFF) * 65536 + model::WordAt(r, 1);
    case 2: return model::RecordWeekday(r);
    case 3: return AbsentPosition(r);
    default: return model::RecordType(r);
  }
}

std::uint8_t* KeysOf(std::uint8_t* state) { return state + model::kSelectionSortKeysOffset; }

// Gives the key the priority chosen in its combo; the key that held it
// takes the old one, keeping its direction.
void TakeSortPriority(platform::WindowHandle dialog, int key) {
  std::uint8_t* keys = ActiveSortKeys();
  const int chosen = platform::ComboCurrent(platform::DialogItem(dialog, kFirstPriorityCombo + key));
  const int old = Priority(keys[key]);
  // A negative choice means that the combo has no selection. An unchanged one ends here too, which
  // makes a second notification for the same choice harmless.
  if (chosen < 0 || chosen == old) return;
  // Looked up before keys[key] is written, or the search could find this key itself. With
  // priorities 0 1 2 3 4, giving key 3 priority 0 leaves 3 1 2 0 4.
  const int holder = KeyOfPriority(keys, chosen);
  if (holder < kSubstitutionSortKeys) {
    keys[holder] = static_cast<std::uint8_t>((keys[holder] & kDescendingKey) | old);
    platform::SetComboCurrent(platform::DialogItem(dialog, kFirstPriorityCombo + holder), old);
  }
  keys[key] = static_cast<std::uint8_t>((keys[key] & kDescendingKey) | chosen);
}

void ShowSortDirection(platform::WindowHandle dialog, int key) {
  const bool down = Descending(ActiveSortKeys()[key]);
  const int ascending = kFirstAscendingRadio + 2 * key;
  platform::CheckRadioItem(dialog, ascending, ascending + 1, down ? ascending + 1 : ascending);
}

std::intptr_t OnCreateSortDialog(platform::WindowHandle dialog) {
  services::CentreDialog(dialog);
  LetReturnMoveFocus(dialog);
  for (int key = 0; key < kSubstitutionSortKeys; ++key) {
    const platform::WindowHandle combo = platform::DialogItem(dialog, kFirstPriorityCombo + key);
    // The combo shows 1 to 5, while its index, 0 to 4, is the stored priority.
    for (int p = 1; p <= kSubstitutionSortKeys; ++p) platform::ComboAddItem(combo, std::to_string(p));
    platform::SetComboCurrent(combo, Priority(ActiveSortKeys()[key]));
    ShowSortDirection(dialog, key);
  }
  return 1;
}

// Changes go straight into the active keys, so closing with -1 undoes nothing here;
// SortSubstitutionsCommand restores them.
std::intptr_t OnSortDialogCommand(platform::WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= kFirstPriorityCombo && id < kFirstPriorityCombo + kSubstitutionSortKeys) {
    // Taken when the list closes up or the focus leaves it, not at every
    // step of the arrows through a closed list.
    const bool byUser = m.notifyCode == platform::notify::kComboKillFocus && !services::MessageBoxUp();
    // Focus lost while a message box is up does not count as the user's choice.
    if (m.notifyCode == platform::notify::kComboCloseUp || byUser) {
      TakeSortPriority(dialog, id - kFirstPriorityCombo);
    }
    return 1;
  }
  if (id >= kFirstAscendingRadio && id < kFirstAscendingRadio + 2 * kSubstitutionSortKeys) {
    // Two ids per key, the even offset ascending: 517 has offset 5, which is key 2, descending.
    const int key = (id - kFirstAscendingRadio) / 2;
    std::uint8_t& byte = ActiveSortKeys()[key];
    byte = static_cast<std::uint8_t>((id - kFirstAscendingRadio) % 2 == 0 ? byte & ~kDescendingKey : byte | kDescendingKey);
    ShowSortDirection(dialog, key);
    return 1;
  }
  switch (id) {
    case 1: platform::EndDialog(dialog, 1); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kReturnOnControl: MoveFocusToNextControl(dialog); return 1;
    default: return 0;
  }
}

std::intptr_t OrdenarSustitProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSortDialog(m.window);
    case platform::Msg::Command: return OnSortDialogCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

// Points into the active state itself, so a write through it changes the next comparison.
std::uint8_t* ActiveSortKeys() { return KeysOf(SubstitutionList().active.data()); }

// Ignores the direction bit. If two keys share a priority, the lower key is found and the other
// takes no part in the comparison.
int KeyOfPriority(const std::uint8_t* keys, int priority) {
  for (int key = 0; key < kSubstitutionSortKeys; ++key) {
    if (Priority(keys[key]) == priority) return key;
  }
  return kSubstitutionSortKeys;
}

// Goes through the priorities until a key tells the two records apart; that key's direction alone
// decides the sign.
int CompareSubstitutions(int a, int b) {
  if (a == b || model::IsValidSubstitutionNumber(a) == 0 || model::IsValidSubstitutionNumber(b) == 0) return 0;
  const model::ConstWords ra = model::GetSubstitutionRecord(a);
  const model::ConstWords rb = model::GetSubstitutionRecord(b);
  const std::uint8_t* keys = ActiveSortKeys();
  for (int priority = 0; priority < kSubstitutionSortKeys; ++priority) {
    const int key = KeyOfPriority(keys, priority);
    // A sort spec that is no permutation leaves a priority without key.
    if (key == kSubstitutionSortKeys) continue;
    const long long va = KeyValue(key, a, ra);
    const long long vb = KeyValue(key, b, rb);
    if (va == vb) continue;
    const int result = va < vb ? -1 : 1;
    return Descending(keys[key]) ? -result : result;
  }
  // Equal in all keys compared: the lower record number comes first, whatever the directions. Two
  // different valid records thus never compare as 0, and each has one definite place.
  return a < b ? -1 : 1;
}

// Bisection over the sorted list. A record that sorts after all three entries of a list gets 3,
// one past the end. A number that is no record compares as 0 with the entries, so the search runs
// down to position 0.
int SubstitutionListPosition(int record) {
  const SubstitutionListState& s = SubstitutionList();
  int low = 0;
  int high = s.length - 1;
  if (s.length <= 0) return 0;
  while (true) {
    const int mid = (low + high) / 2;
    const int at = s.records[static_cast<std::size_t>(mid)];
    if (CompareSubstitutions(at, record) < 0) {
      if (low == high) return mid + 1;
      // The middle rounds down, so with low 2 and high 3 it is 2 again; without the step to high
      // the loop would never end.
      low = low == mid ? high : mid;
    } else {
      if (at == record || low == high) return mid;
      high = mid;
    }
  }
}

int ClampedListPosition(int record) {
  const int position = SubstitutionListPosition(record);
  // An empty list gives 0, although there is no entry at that position.
  return std::min(position, std::max(SubstitutionListLength() - 1, 0));
}

std::string SubstitutionSortText(const std::uint8_t* keys) {
  std::string text = services::LoadResString(kStrOrder);
  // Only the first two priorities are named, so the text does not tell the whole order.
  for (int priority = 0; priority < 2; ++priority) {
    const int key = KeyOfPriority(keys, priority);
    if (key == kSubstitutionSortKeys) continue;
    if (priority > 0) text += "/";
    text += Descending(keys[key]) ? "D-" : "A-";
    // The names follow the key numbers: key 1 has string 4662.
    text += services::LoadResString(kStrFirstKeyName + key);
  }
  return text;
}

int RunSortSubstitutionsDialog(platform::WindowHandle owner) {
  return services::RunDialogInModalLevel("OrdenarSustit", owner, OrdenarSustitProcedure);
}

int SortSubstitutionsCommand(platform::WindowHandle owner) {
  std::uint8_t* active = SubstitutionList().active.data();
  std::uint8_t* parked = model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset;
  // Any result but 1 counts as cancelled. The dialog may already have altered the active keys, so
  // they are copied back from the header, together with the cursor in the same block.
  if (RunSortSubstitutionsDialog(owner) != 1) {
    std::memcpy(active, parked, model::kCursorAndSortBytes);
    return 0;
  }
  model::Model().modifiedFlags |= kEnvironmentChanged;
  // Parks the accepted order, so that a later cancel returns to it and not to the one before.
  std::memcpy(parked, active, model::kCursorAndSortBytes);
  RebuildSubstitutionSelection();
  return 1;
}

}  // namespace substitutions
