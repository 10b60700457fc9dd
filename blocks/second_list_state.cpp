// The state both second lists share and the operations on the second
// selection that the second blocks and units windows run alike.
#include "blocks/second_list_state.h"

#include <algorithm>
#include <array>

#include "blocks/block_sort_dialog.h"
#include "model/model.h"
#include "model/records/model_header.h"
#include "platform/window.h"
#include "services/scroll_commands.h"
#include "services/byte_fields.h"

namespace blocks {
namespace {

// Keeps one view per second list, blocks and units, and one selection state and history that both
// share. Operations take a list kind to pick the view, while criteria, sort order and history are
// common, so a change made from one window also changes what the other is built from. The windows
// plug their own rebuild and repaint callbacks into their view, and the code here calls them after
// a change without knowing which window it serves. A view can lack its list, pane or callbacks,
// hence the tests before use.
constexpr int kAfternoonCommand = 1949;
constexpr int kParkedHeaderBytes = model::kSelectionCriteriaOffset;  // cursor and sort order

struct SecondListsState {
  std::array<SecondListView, 2> views;  // blocks, units
  int currentKind = kSecondUnitsList;
};

SecondListsState& Shared() {
  static SecondListsState state;
  return state;
}

std::uint8_t* SecondState() { return model::SecondSelectionState().data(); }

// Slot `slot` of the state emptied as the writers of the criteria leave it.
void EmptySlot(std::uint8_t* state, int slot) {
  state[model::kCriterionCodesOffset + slot] = model::kNoCriterion;
  state[model::kCriterionJoinersOffset + slot] = 0;
  model::SetCriterionValue(state, slot, 0);
}

}  // namespace

SecondListView& SecondListViewOf(int listKind) {
  // Any kind other than the blocks list gives the units view, so a wrong kind is not reported.
  return Shared().views[listKind == kSecondBlocksList ? 0 : 1];
}

int CurrentSecondListKind() { return Shared().currentKind; }
void SetCurrentSecondListKind(int listKind) { Shared().currentKind = listKind; }

model::SelectionHistoryBuffer& SecondSelectionHistory() {
  // Built once, on first use. Each record is filled with the empty selection state, so a record
  // not yet written reads as a selection without criteria.
  static model::SelectionHistoryBuffer history = [] {
    model::SelectionHistoryBuffer made(model::kBlockHistoryRecordCount, model::kCountUnits);
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    for (int n = 0; n < made.RecordCount(); ++n) std::copy(empty.begin(), empty.end(), model::HistoryRecord(made, n).begin());
    return made;
  }();
  return history;
}

// Does more than move the cursor: it empties the criteria and negation mask of the selection both
// lists share. Only the view is chosen by kind. The sort order stays, and no rebuild or repaint is
// done here.
void ResetSecondListCursor(int listKind) {
  std::uint8_t* state = SecondState();
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) EmptySlot(state, slot);
  services::WriteU32(state + model::kNegationMaskOffset, 0);
  ui::ListViewState& v = SecondListViewOf(listKind).view;
  v.firstRow = v.firstColumn = v.cursorRow = v.cursorColumn = 0;
}

void SetSecondListScrollRanges(int listKind) {
  SecondListView& s = SecondListViewOf(listKind);
  // Safe to call early: without a list, totals or pane it does nothing.
  if (s.list == nullptr || s.totals == nullptr || s.pane == platform::kNoWindow) return;
  ui::UpdateListScrollBars(s.pane, s.view, s.list->count, s.totals->listWidth);
}

void RemoveSecondListCursorRow(int listKind) {
  SecondListView& s = SecondListViewOf(listKind);
  // An empty list has no row to take out, so neither list nor view is touched.
  if (s.list == nullptr || s.list->count <= 0) return;
  ui::TakeCursorItemOutOfList(s.list->items, s.list->count, s.view);
  if (s.repaint) s.repaint();
  SetSecondListScrollRanges(listKind);
}

void StoreSecondListHeaderInHistory() { model::StoreListHeaderInHistory(SecondSelectionHistory(), SecondState()); }

void PushSecondSelectionHistory() { model::PushSelectionHistory(SecondSelectionHistory(), SecondState()); }

// The sort dialog edits the active selection's header, so the parked header is lent to it there.
// With a positive answer the result goes to the parked header, the second selection and the
// history, and the list is rebuilt.
void SortSecondList(platform::WindowHandle owner, int listKind, int titleId) {
  std::uint8_t* active = model::ActiveSelectionState().data();
  std::array<std::uint8_t, kParkedHeaderBytes> setAside{};
  std::copy_n(active, kParkedHeaderBytes, setAside.begin());
  const auto parked = model::HeaderSelectionState(model::kBlockSelection3Offset);
  std::copy_n(parked.begin(), kParkedHeaderBytes, active);
  if (EditListSortOrder(owner, titleId, listKind, active) > 0) {
    model::Model().modifiedFlags |= model::kSelectionChangedFlags;
    std::copy_n(active, kParkedHeaderBytes, parked.begin());
    std::copy_n(active, kParkedHeaderBytes, SecondState());
    StoreSecondListHeaderInHistory();
    const SecondListView& s = SecondListViewOf(listKind);
    if (s.rebuild) s.rebuild();
  }
  // Runs after cancelling too; without it the active selection would keep the second list's cursor
  // and sort order. It comes last, since the copies above read the dialog's result from the same
  // bytes.
  std::copy(setAside.begin(), setAside.end(), active);
}

int DoSecondScrollCommand(int listKind, int command) {
  // A 0 tells the caller that the command is no scroll command and was not handled.
  if (command < services::kFirstScrollCommand || command > services::kLastScrollCommand) return 0;
  services::DoScrollCommand(command, SecondListViewOf(listKind).pane);
  return 1;
}

int SecondListPositionOf(int listKind, int number) {
  const SecondListView& s = SecondListViewOf(listKind);
  if (s.list == nullptr) return -1;
  // The search ends at count or at the vector's end, whichever is nearer. With items 5, 9, 2 and
  // count 2, number 9 gives 1 and number 2 gives -1.
  const auto end = s.list->items.begin() + std::min<std::ptrdiff_t>(s.list->count, static_cast<std::ptrdiff_t>(s.list->items.size()));
  const auto at = std::find(s.list->items.begin(), end, number);
  return at == end ? -1 : static_cast<int>(at - s.list->items.begin());
}

// Any command other than kAfternoonCommand counts as the other shift.
int AddSecondShiftCriterion(int command) { return model::AddShiftCriterion(SecondState(), command == kAfternoonCommand); }

bool CombineWithPreviousSecondSelection(int command, int cursor) {
  return model::CombineWithPreviousSelection(SecondSelectionHistory(), SecondState(), command, cursor);
}

}  // namespace blocks
