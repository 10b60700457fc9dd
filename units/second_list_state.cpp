// The state both second lists share and the operations on the second
// selection that the second blocks and units windows run alike.
#include "units/second_list_state.h"

#include <algorithm>
#include <array>

#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/model_header.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/scroll_commands.h"
#include "services/byte_fields.h"
#include "ui/list_sort_dialog.h"
#include "ui/selection_kind_dialog.h"
#include "units/units.h"

namespace units {
namespace {

constexpr int kAfternoonCommand = 1949;
constexpr int kShiftCode = 11;
// These bytes end where the criteria begin, so copying them carries over the order and cursor
// without touching the criteria.
constexpr int kParkedHeaderBytes = model::kSelectionCriteriaOffset;  // cursor and sort order

struct SecondListsState {
  std::array<SecondListView, 2> views;  // blocks, units
  int currentKind = kSecondUnitsList;
};

// The state is built on the first call and lives until the program ends.
SecondListsState& Shared() {
  static SecondListsState state;
  return state;
}

constexpr int kViewWords = 4;  // first column, first row, cursor row, cursor column

// Both kinds share this one set of four 16-bit words, so the view saved last replaces the other
// kind's.
std::uint8_t* ViewWords() { return model::Model().header.data() + model::kListScrollOffset; }

// The push comes second, so the history receives the state as the rebuild left it. A kind whose
// window has not registered a rebuild only gets the push.
void RebuildAndPushSecond(int listKind) {
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.rebuild) s.rebuild();
  PushSecondSelectionHistory();
}

void ChangedRebuildAndPushSecond(int listKind) {
  model::Model().modifiedFlags |= model::kSelectionChangedFlags;
  RebuildAndPushSecond(listKind);
}

// Slot `slot` of the state emptied as the writers of the criteria leave it.
void EmptySlot(std::uint8_t* state, int slot) {
  state[model::kCriterionCodesOffset + slot] = model::kNoCriterion;
  state[model::kCriterionJoinersOffset + slot] = 0;
  model::SetCriterionValue(state, slot, 0);
}

// Walks the menu and its popups by position, each position counting within its own menu. Scroll
// commands are passed over because UpdateSecondListMenu has already set them from the scroll bars,
// and items without a positive id are left alone.
void EnableSecondMenuItems(platform::MenuHandle menu, const std::function<bool(int id)>& greyed) {
  for (int i = 0; i < platform::MenuItemCount(menu); ++i) {
    const platform::MenuHandle popup = platform::SubMenu(menu, i);
    if (popup != platform::kNoMenu) {
      EnableSecondMenuItems(popup, greyed);
      continue;
    }
    const int id = platform::MenuItemIdAt(menu, i);
    if (id <= 0 || (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand)) continue;
    platform::EnableMenuItem(menu, platform::MenuItemRef::Position(i),
                             greyed(id) ? platform::ItemEnable::Grey : platform::ItemEnable::Enabled);
  }
}

}  // namespace

// Kinds other than the blocks list get the units view.
SecondListView& SecondListViewOf(int listKind) {
  return Shared().views[listKind == kSecondBlocksList ? 0 : 1];
}

int SecondParkedOffset(int listKind) {
  return listKind == kSecondBlocksList ? model::kBlockSelection3Offset : model::kUnitSelection3Offset;
}

int CurrentSecondListKind() { return Shared().currentKind; }
void SetCurrentSecondListKind(int listKind) { Shared().currentKind = listKind; }

// All records start as the empty state, so tests such as HasCriteria on record 1 already work
// before anything has been pushed.
model::SelectionHistoryBuffer& SecondSelectionHistory() {
  static model::SelectionHistoryBuffer history = [] {
    model::SelectionHistoryBuffer made(model::kBlockHistoryRecordCount, model::kCountUnits);
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    for (int n = 0; n < made.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(made, n).begin());
    return made;
  }();
  return history;
}

// The sort order is not touched, and neither rebuild nor push happens here; callers do that once
// the criteria are complete.
void ResetSecondListCursor(int listKind) {
  std::uint8_t* state = SecondState();
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) EmptySlot(state, slot);
  services::WriteU32(state + model::kNegationMaskOffset, 0);
  ui::ListViewState& v = SecondListViewOf(listKind).view;
  v.firstRow = v.firstColumn = v.cursorRow = v.cursorColumn = 0;
}

void SetSecondListScrollRanges(int listKind) {
  SecondListView& s = SecondListViewOf(listKind);
  if (s.list == nullptr || s.pane == platform::kNoWindow) return;
  ui::UpdateListScrollBars(s.pane, s.view, s.list->count, s.columnTotal);
}

// The scroll ranges come last because they depend on the shortened count.
void RemoveSecondListCursorRow(int listKind) {
  SecondListView& s = SecondListViewOf(listKind);
  if (s.list == nullptr || s.list->count <= 0) return;
  ui::TakeCursorItemOutOfList(s.list->items, s.list->count, s.view);
  if (s.repaint) s.repaint();
  SetSecondListScrollRanges(listKind);
}

void StoreSecondListHeaderInHistory() { model::StoreListHeaderInHistory(SecondSelectionHistory(), SecondState()); }

void PushSecondSelectionHistory() { model::PushSelectionHistory(SecondSelectionHistory(), SecondState()); }

// The dialog edits the active state, so the active header bytes are set aside, the parked ones
// lent to the dialog, and the active ones put back at the end whether or not the order was
// accepted.
void SortSecondList(platform::WindowHandle owner, int listKind, int titleId) {
  std::uint8_t* active = model::ActiveSelectionState().data();
  std::array<std::uint8_t, kParkedHeaderBytes> setAside{};
  std::copy_n(active, kParkedHeaderBytes, setAside.begin());
  const auto parked = model::HeaderSelectionState(SecondParkedOffset(listKind));
  std::copy_n(parked.begin(), kParkedHeaderBytes, active);
  if (ui::EditListSortOrder(owner, titleId, listKind, active) > 0) {
    model::Model().modifiedFlags |= model::kSelectionChangedFlags;
    std::copy_n(active, kParkedHeaderBytes, parked.begin());
    // The second state must hold the new order before it goes to the history and before the list
    // is rebuilt.
    std::copy_n(active, kParkedHeaderBytes, SecondState());
    StoreSecondListHeaderInHistory();
    const SecondListView& s = SecondListViewOf(listKind);
    if (s.rebuild) s.rebuild();
  }
  std::copy(setAside.begin(), setAside.end(), active);
}

int DoSecondScrollCommand(int listKind, int command) {
  if (command < services::kFirstScrollCommand || command > services::kLastScrollCommand) return 0;
  services::DoScrollCommand(command, SecondListViewOf(listKind).pane);
  return 1;
}

// The search stops at the smaller of the count and the vector's size: with a count of 3 and five
// items, only the first three are looked at.
int SecondListPositionOf(int listKind, int number) {
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.list == nullptr) return -1;
  const auto end = s.list->items.begin() + std::min<std::ptrdiff_t>(s.list->count, static_cast<std::ptrdiff_t>(s.list->items.size()));
  const auto at = std::find(s.list->items.begin(), end, number);
  return at == end ? -1 : static_cast<int>(at - s.list->items.begin());
}

// Commands other than 1949 are passed on as not afternoon.
int AddSecondShiftCriterion(int command) { return model::AddShiftCriterion(SecondState(), command == kAfternoonCommand); }

// A hidden window saves nothing, so it cannot overwrite the words that the other kind's window may
// have stored since.
void SaveSecondListView(int listKind) {
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.frame == platform::kNoWindow || !platform::WindowVisible(s.frame)) return;
  const ui::ListViewState& v = s.view;
  const int values[kViewWords] = {v.firstColumn, v.firstRow, v.cursorRow, v.cursorColumn};
  for (int i = 0; i < kViewWords; ++i) services::WriteU16(ViewWords() + 2 * i, values[i]);
}

// The view is saved before hiding, because SaveSecondListView ignores a window that is not
// visible.
void HideSecondListWindow(int listKind) {
  SaveSecondListView(listKind);
  const platform::WindowHandle frame = SecondListViewOf(listKind).frame;
  if (frame != platform::kNoWindow) platform::ShowWindowAs(frame, platform::ShowMode::Hide);
}

void RestoreSecondListView(int listKind) {
  SecondListView& s = SecondListViewOf(listKind);
  const std::uint8_t* words = ViewWords();
  const int cursorRow = services::ReadI16(words + 4);
  const int count = s.list != nullptr ? s.list->count : 0;
  if (cursorRow < 0 || count == 0) return;
  ui::ListViewState& v = s.view;
  v.firstColumn = std::max<int>(services::ReadI16(words), 0);
  v.firstRow = std::max<int>(services::ReadI16(words + 2), 0);
  v.cursorRow = cursorRow;
  v.cursorColumn = std::max<int>(services::ReadI16(words + 6), 0);
  // The cursor row counts from the first shown row, so their sum is the position in the list.
  // First row 20 and cursor row 5 need at least 26 items; with 25 both return to 0.
  if (v.firstRow + v.cursorRow >= count) v.firstRow = v.cursorRow = 0;
  SetSecondListScrollRanges(listKind);
}

// The commands below that call it do so before changing the second state, so the number is stored
// with the selection it belongs to.
void UpdateSecondHistoryCursor(int listKind) {
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.currentNumber) model::StoreCursorInHistory(SecondSelectionHistory(), SecondState(), s.currentNumber());
}

// Selecting everything means emptying the criteria; the result is pushed like other selections, so
// the previous one can be recalled.
void SelectAllSecond(int listKind) {
  UpdateSecondHistoryCursor(listKind);
  ResetSecondListCursor(listKind);
  ChangedRebuildAndPushSecond(listKind);
}

void RemoveLastSecondCriterion(int listKind) {
  if (!model::HasCriteria(SecondState())) return;
  UpdateSecondHistoryCursor(listKind);
  model::DropLastCriterion(SecondState());
  ChangedRebuildAndPushSecond(listKind);
}

// Without criteria there is nothing to negate, so neither the list nor the history is touched.
void NegateSecondSelection(int listKind) {
  if (!model::HasCriteria(SecondState())) return;
  UpdateSecondHistoryCursor(listKind);
  model::ToggleWholeNegation(SecondState());
  ChangedRebuildAndPushSecond(listKind);
}

// Record 0 is the present selection, so the previous one is record 1. When no current number is
// registered, the cursor passed is 0.
void CombineSecondWithPrevious(int listKind, int command) {
  if (!model::HasCriteria(model::HistoryRecord(SecondSelectionHistory(), 1).data())) return;
  const SecondListView& s = SecondListViewOf(listKind);
  if (CombineWithPreviousSecondSelection(command, s.currentNumber ? s.currentNumber() : 0)) RebuildAndPushSecond(listKind);
}

void AddSecondShiftCriterionCommand(int listKind, int command) {
  if (AddSecondShiftCriterion(command) != 0) RebuildAndPushSecond(listKind);
}

void AddSecondCriterion(int listKind, int mode, int code, std::int32_t value) {
  if (mode < 0) return;
  model::Model().modifiedFlags |= model::kSelectionChangedFlags;
  // A new selection empties the slots before they are counted, so its criterion lands in slot 0.
  if (mode == ui::kSelectionKindNew) ResetSecondListCursor(listKind);
  std::uint8_t* state = SecondState();
  const int slot = model::CountCriteria(state);
  // With all slots taken the criterion is dropped, though the list is still rebuilt. Otherwise it
  // goes after the last one: with three in place, "o" fills slot 3 with the or joiner. The first
  // criterion has nothing before it and gets the and joiner whatever the mode.
  if (slot < model::kCriterionSlots) {
    state[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
    model::SetCriterionValue(state, slot, value);
    state[model::kCriterionJoinersOffset + slot] =
        slot == 0 || mode == ui::kSelectionKindAnd ? model::kJoinAnd : model::kJoinOr;
  }
  RebuildAndPushSecond(listKind);
}

// The number of the selection being left is stored first, while the second state still holds it.
// The recalled number becomes current before the rebuild, which keeps the cursor. Only the
// position moves, with no push, so stepping back and forth leaves the order of the records alone.
void RecallSecondHistoryRecord(int listKind, int n) {
  if (n < 0 || n >= model::kHistoryLength) return;
  model::Model().modifiedFlags |= model::kSelectionChangedFlags;
  UpdateSecondHistoryCursor(listKind);
  model::SelectionHistoryBuffer& history = SecondSelectionHistory();
  const auto record = model::HistoryRecord(history, n);
  std::copy(record.begin(), record.end(), SecondState());
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.takeCurrentNumber) s.takeCurrentNumber(model::SelectionCursor(record.data()));
  std::copy_n(record.begin(), kParkedHeaderBytes, model::HeaderSelectionState(SecondParkedOffset(listKind)).begin());
  if (s.rebuild) s.rebuild();
  history.position = n;
}

// The current number is stored even when the step then finds nothing to change.
void StepSecondCriterion(int listKind, const std::function<int(std::uint8_t* state)>& step) {
  UpdateSecondHistoryCursor(listKind);
  if (step(SecondState()) > 0) ChangedRebuildAndPushSecond(listKind);
}

void ChooseEarlierSecondSelection(int listKind, const std::function<std::string(const std::uint8_t*)>& describe) {
  SetCurrentSecondListKind(listKind);
  const auto parked = model::HeaderSelectionState(SecondParkedOffset(listKind));
  std::copy_n(SecondState(), model::kSelectionStateBytes, parked.begin());
  const int chosen = units::ChooseHistoryRecord(SecondListViewOf(listKind).frame, SecondSelectionHistory(), describe, SecondState());
  // The second state has to be back before the recall, which stores the current number against it.
  // A negative choice means that no record was chosen, and the state simply stays as it was.
  std::copy(parked.begin(), parked.end(), SecondState());
  if (chosen >= 0) RecallSecondHistoryRecord(listKind, chosen);
}

std::optional<bool> SecondHistoryItemGreyed(int id) {
  model::SelectionHistoryBuffer& history = SecondSelectionHistory();
  switch (id) {
    // 1944 is greyed on the last record and 1945 on record 0, the two ends of the history.
    case 1944: return history.position > model::kHistoryLength - 2;
    case 1945: return history.position < 1;
    case 1976: case 1977: return !model::HasCriteria(model::HistoryRecord(history, 1).data());
    case 1949: case 1950: {
      const std::uint8_t* state = SecondState();
      const int used = model::CountCriteria(state);
      // A timetable with fewer than two day halves has no shift to choose. When all slots are used
      // the items stay enabled only if the last criterion is itself a shift, as AddShiftCriterion
      // has no room beside other criteria.
      return model::DayTables().dayHalfCount < 2 ||
             (used >= model::kCriterionSlots && model::CriterionCode(state, used - 1) != kShiftCode);
    }
    default: return std::nullopt;
  }
}

// The menu bar is redrawn last, once the scroll commands and the other items have their state.
void UpdateSecondListMenu(int listKind, const std::function<bool(int id)>& greyed) {
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.frame == platform::kNoWindow) return;
  const platform::MenuHandle menu = platform::WindowMenu(s.frame);
  services::EnableScrollCommands(menu, s.pane);
  EnableSecondMenuItems(menu, greyed);
  platform::RedrawMenuBar(s.frame);
}

// Only the kind used last is followed. A command from that list's own frame is passed over, so the
// rebuild runs just for commands given in other windows.
void FollowCommandElsewhere(platform::WindowHandle window) {
  const SecondListView& s = SecondListViewOf(CurrentSecondListKind());
  if (s.frame == platform::kNoWindow || !platform::WindowVisible(s.frame) || !s.rebuild) return;
  if (platform::TopLevelOf(window) != s.frame) s.rebuild();
}

bool CombineWithPreviousSecondSelection(int command, int cursor) {
  return model::CombineWithPreviousSelection(SecondSelectionHistory(), SecondState(), command, cursor);
}

}  // namespace units
