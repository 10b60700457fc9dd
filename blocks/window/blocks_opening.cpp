// The ways into the blocks window and out of it: opening under the parked
// selection (or on the blocks with errors), opening on the blocks of one
// element from the data window, closing with the selection parked and the
// history written back; and the list's rebuild that keeps the cursor on the
// current block.
#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/assignment_history.h"
#include "blocks/second_blocks_window.h"
#include "blocks/window/blocks_window.h"
#include "files/selection_buffers.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/records/selection_state.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/work_window_kinds.h"

namespace blocks {
namespace {

using platform::WindowHandle;

// Builds the block list from the active selection state and keeps one shared BlocksWindowState in
// step with it. Opening copies the parked selection into the active state, loads the history and
// builds the list before it creates a window, so a failure there leaves no frame behind. Later
// changes write criteria through AddBlockCriterion and rebuild through RefreshBlockList, which
// closes the window when the rebuild fails; the window handle can therefore be gone after a
// refresh. Closing parks the selection and writes the history before the frame is destroyed,
// because OnDestroyBlocksFrame forgets the history and clears the handles.
constexpr int kNewSelection = 0;
// Modes of AddBlockCriterion: 0 starts a new selection, 1 joins with and, a higher value joins
// with or, and a negative one does nothing.
constexpr int kJoinWithAnd = 1;
constexpr int kCodeExtraGroupRecord = 19;
constexpr std::int32_t kExtraGroupRecordValue = 0x02006363;  // 33,579,875

std::uint8_t* ActiveState() { return model::ActiveSelectionState().data(); }

// The view at the parked header offset of the blocks list.
model::ListViewState ParkedView() { return model::ParkedListViewState(model::kBlocksListStateOffset); }

void ClearNegationMask() { services::WriteU32(ActiveState() + model::kNegationMaskOffset, 0); }

void ForgetHistory() { model::BlockHistory().loaded = false; }

void ResetWindowState() {
  BlocksWindowState& w = BlocksWindow();
  // Assigning a fresh state wipes the handles, the view and the drag together, so this has to run
  // before the frame is created.
  w = BlocksWindowState();
  w.checkOnClose = true;
  w.blockCountAtOpen = model::BlockCount();
  BlocksAssignmentHistory().Clear();
  w.splitterX = services::pref::Int16(pref::kSplitter);
  ResumeGeneratedUnitsWarnings();
}

// The parked view comes back when its cursor lies in the list.
void RestoreParkedView(const model::ListViewState& parked) {
  const int count = BlockSelectionList().count;
  // ParkBlockSelectionState stores cursor row -1 for the error selection, which ends here and
  // leaves the view as the rebuild set it.
  if (parked.cursorRow < 0 || count == 0) return;
  ui::ListViewState& v = BlocksWindow().view;
  v.firstColumn = std::max(parked.firstColumn, 0);
  v.firstRow = std::max(parked.firstRow, 0);
  v.cursorRow = std::max(parked.cursorRow, 0);
  v.cursorColumn = std::max(parked.cursorColumn, 0);
  // The list may have shrunk since the view was parked. With first row 40 and cursor row 5, a list
  // of 45 blocks ends at position 44, so both go back to 0; with 46 blocks they stay.
  if (v.firstRow + v.cursorRow >= count) {
    v.firstRow = 0;
    v.cursorRow = 0;
  }
  RecountVisibleCells();
  UpdateBlockCursorStatus();
}

// The blocks with errors when the check finds one, else the parked
// selection (unless it is the error selection itself).
void StartSelection(const model::ListViewState& parked) {
  if (model::CheckBlockRecords(0) != 0) {
    ClearNegationMask();
    AddBlockCriterion(kNewSelection, kCodeErrorBlocks, 1);
    return;
  }
  if (model::CriterionCode(ActiveState(), 0) == kCodeErrorBlocks) return;
  // The refresh comes before RestoreParkedView because it places the cursor by the current block
  // and would overwrite the parked rows. On failure it has already asked the window to close, so
  // nothing more is done.
  if (RefreshBlockList() == 0) return;
  model::PushSelectionHistory();
  RestoreParkedView(parked);
}

// Returns the criterion's value and gives its code through `code`. A group index at or past the
// group count stands for the extra group record and gets a fixed code and value; a negative
// element of a kind selects that kind's marked elements with value 0; otherwise the kind is the
// code and the element the value.
std::int32_t CriterionOfElement(int kind, int element, int& code) {
  if (kind == model::kGroups && element >= model::ElementCount(model::kCountGroups)) {
    code = kCodeExtraGroupRecord;
    return kExtraGroupRecordValue;
  }
  if (element < 0) {
    code = kCodeMarkedElements + kind;
    return 0;
  }
  code = kind;
  return element;
}

}  // namespace

// Empties the active criteria, joiners and negation mask as well as the view's position, so a
// caller that still needs the selection must save it first. The view's other fields, such as its
// margins and cell sizes, are left alone.
void ResetBlockListCursor() {
  ui::ListViewState& v = BlocksWindow().view;
  v.firstRow = 0;
  v.firstColumn = 0;
  v.cursorRow = 0;
  v.cursorColumn = 0;
  std::uint8_t* state = ActiveState();
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) {
    state[model::kCriterionCodesOffset + slot] = model::kNoCriterion;
    state[model::kCriterionJoinersOffset + slot] = 0;
    model::SetCriterionValue(state, slot, 0);
  }
  services::WriteU32(state + model::kNegationMaskOffset, 0);
}

BlocksWindowState& BlocksWindow() {
  static BlocksWindowState state;
  return state;
}

platform::WindowHandle BlocksWindowHandle() { return BlocksWindow().window; }

int OpenBlocksWindow(int hidden) {
  if (!RegisterBlocksWindowClasses()) return 0;
  const model::ListViewState parked = ParkedView();
  ResetWindowState();
  ResetBlockListCursor();
  ClearNegationMask();
  // Copied only after ResetBlockListCursor, which empties the active state; the other way round
  // the parked criteria would be lost.
  const auto parkedState = model::HeaderSelectionState(model::kBlockSelectionOffset);
  std::copy(parkedState.begin(), parkedState.end(), model::ActiveSelectionState().begin());
  ValidateBlockCellSize();
  // The tests run in order and stop at the first failure. The history is not yet marked as loaded,
  // so there is nothing to undo here, while the two failures further down have to call
  // ForgetHistory.
  if (model::BuildBlockOffsets() == nullptr || !files::ReadBlockSelectionHistory() ||
      model::BuildElementIndexTables(model::kCountBlocks) == nullptr) {
    return 0;
  }
  model::SelectionHistoryBuffer& history = model::BlockHistory();
  history.loaded = true;
  history.position = 0;
  AdjustBlockSelectionHistory(0, -1);
  if (RebuildBlockSelection() == nullptr) {
    ForgetHistory();
    return 0;
  }
  const WindowHandle window =
      services::CreateWorkFrame(kBlocksWindowClass, services::LoadResString(kStrBlocks), kPlacementRecord);
  if (window == platform::kNoWindow) {
    ForgetHistory();
    return 0;
  }
  services::MakeWorkWindow(window, ui::kBlocksWindowKind);
  services::ResetWorkStatusHelp();
  CreateBlocksToolbar();
  RelayoutBlocksWindow();
  StartSelection(parked);
  // StartSelection can close the window through a failed RefreshBlockList. The handle is read
  // again from the shared state, as the local `window` would still hold the old value.
  if (BlocksWindow().window == platform::kNoWindow) return 0;
  ShowSecondBlocksWindow();
  services::ShellState().currentCommandId = kOpenBlocksCommand;
  CheckViewMenuItems();
  // ShowBlocksOfElement passes a nonzero `hidden` and shows the frame itself once its own
  // selection is in place, so the parked selection does not appear first.
  if (hidden == 0) services::ShowWorkFrameAtPlacement(window, kPlacementRecord);
  ui::ToggleHoverInfoMode(kBlocksHoverKind, false);
  return BlocksWindow().window != platform::kNoWindow ? 1 : 0;
}

void ShowBlocksOfElement(int kind, int element, int block) {
  if (OpenBlocksWindow(1) == 0) return;
  model::Model().modifiedFlags |= kSelectionModified;
  // Stored while the list still holds the selection just opened; after AddBlockCriterion the
  // cursor would belong to the element's blocks.
  model::StoreCursorInHistory(CursorBlock());
  ClearNegationMask();
  int code = 0;
  const std::int32_t value = CriterionOfElement(kind, element, code);
  AddBlockCriterion(kNewSelection, code, value);
  const auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
  // Only the leading cursor and sort bytes go to the parked state; its criteria stay as they were
  // until the window closes.
  std::copy_n(model::ActiveSelectionState().begin(), model::kCursorAndSortBytes, parked.begin());
  model::StoreListHeaderInHistory();
  RefreshBlockList();
  // Block numbers start at 1, so 0 means no wish. Both that and a block outside the selection give
  // a negative position, which becomes row 0 below.
  const int position = block >= 1 ? FindBlockInSelection(block) : -1;
  ui::ListViewState& v = BlocksWindow().view;
  ui::PlaceListCursorOnRow(v, std::max(position, 0), BlockSelectionList().count);
  SetBlocksScrollBars();
  UpdateBlockCursorStatus();
  RepaintBlocksPane();
  services::ShowWorkFrameAtPlacement(BlocksWindow().window, kPlacementRecord);
}

void CloseBlocksWindow() {
  if (BlocksWindow().window != platform::kNoWindow) {
    platform::Message close;
    close.id = platform::Msg::Close;
    platform::SendMsg(BlocksWindow().window, close);
  }
}

void ReopenBlocksWindow() {
  BlocksWindow().checkOnClose = false;
  CloseBlocksWindow();
  // Opens again only when the close went through. The new opening sets checkOnClose back to true
  // through ResetWindowState.
  if (BlocksWindow().window == platform::kNoWindow) OpenBlocksWindow(0);
}

void ParkBlockSelectionState() {
  units::SaveSecondListView(units::kSecondBlocksList);
  const ui::ListViewState& v = BlocksWindow().view;
  model::ListViewState view{v.firstColumn, v.firstRow, v.cursorRow, v.cursorColumn};
  const auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
  // The error selection is not kept: empty criteria are parked in its place, while the bytes
  // before the criteria keep their parked values. Any other selection is parked whole, with the
  // cursor's block number, or 0 when there is no cursor.
  if (model::CriterionCode(ActiveState(), 0) == kCodeErrorBlocks) {
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    std::copy(empty.begin() + model::kSelectionCriteriaOffset, empty.end(),
              parked.begin() + model::kSelectionCriteriaOffset);
    view.cursorRow = -1;
  } else {
    std::copy(model::ActiveSelectionState().begin(), model::ActiveSelectionState().end(), parked.begin());
    model::SetSelectionCursor(parked.data(), CursorBlock());
  }
  model::SetParkedListViewState(model::kBlocksListStateOffset, view);
}

// The steps before DestroyAppWindow need the frame or its data: the parking reads the view and the
// current list, the history must be written while loaded, and the placement is taken from a live
// window. The splitter position can wait until afterwards because OnDestroyBlocksFrame leaves
// splitterX untouched.
void CloseBlocksFrame(WindowHandle window) {
  BlocksWindowState& w = BlocksWindow();
  if (w.checkOnClose) model::CheckBlockRecords(0);
  ParkBlockSelectionState();
  files::WriteBlockSelectionHistory();
  services::SaveWindowPlacement(kPlacementRecord, window);
  ui::HideHoverTip();
  ui::StopHoverTimer();
  const WindowHandle main = services::ShellState().mainWindow;
  if (main != platform::kNoWindow) platform::ActivateWindow(main);
  platform::DestroyAppWindow(window);
  model::SyncElementDisplayPositions();
  services::pref::SetInt16(pref::kSplitter, w.splitterX);
  services::ShellState().currentCommandId = 0;
}

void OnDestroyBlocksFrame(WindowHandle window) {
  BlocksWindowState& w = BlocksWindow();
  // Handles only the frame the shared state knows; a destroy message for another window must not
  // clear the live handles.
  if (w.window != window) return;
  if (w.blinkTimerOn) platform::StopTimer(window, kPromptTimerId);
  if (services::ShellState().workWindow == window) services::ForgetWorkWindow();
  units::HideSecondListWindow(units::kSecondBlocksList);
  FreeSideListTotals();
  ForgetHistory();
  model::ForgetOpenListSelection(model::kOpenListBlocks);
  w.window = platform::kNoWindow;
  w.pane = platform::kNoWindow;
  w.sideList = platform::kNoWindow;
  w.splitter = platform::kNoWindow;
  w.statusBar = platform::kNoWindow;
  w.toolBar = platform::kNoWindow;
  w.contextMenu = platform::kNoMenu;
  w.drag = ui::ListDrag{};
  w.blinkTimerOn = false;
}

namespace {

// The block offsets and the selection built again, the cursor on the current
// block or where it would stand in the sort order; 0 when either fails.
int RebuildBlockListPosition() {
  // The model keeps the current block zero-based, while the list works with block numbers: a
  // stored 6 looks for block 7. It is read before the rebuild, so the cursor can follow the same
  // block to its new row.
  const int current = model::ListCursorOf(model::kCountBlocks) + 1;
  const model::SelectionList* list = model::BuildBlockOffsets() != nullptr ? RebuildBlockSelection() : nullptr;
  if (list == nullptr) return 0;
  ui::ListViewState& v = BlocksWindow().view;
  if (list->count == 0) {
    v.cursorRow = -1;
    v.firstRow = 0;
  } else {
    // An empty list leaves cursor row -1, so the row is made valid again before the cursor is
    // placed in a list that has blocks once more.
    if (v.cursorRow < 0) v.cursorRow = 0;
    ui::PlaceListCursorOnRow(v, FindBlockPosition(current), list->count);
  }
  return 1;
}

}  // namespace

// Returns 0 after asking the window to close when the offsets or the selection cannot be built, so
// callers must not go on using the list then. It also works without a window, in which case the
// frame is simply not invalidated.
int RefreshBlockList() {
  BlocksWindowState& w = BlocksWindow();
  if (RebuildBlockListPosition() == 0) {
    CloseBlocksWindow();
    return 0;
  }
  RecountVisibleCells();
  RefreshBlockStatusFields();
  if (w.window != platform::kNoWindow) platform::InvalidateWindow(w.window, false);
  ComputeSideListTotals();
  return 1;
}

void InsertBlocksIntoList(int first, int after, int count) {
  // A rebuild may have listed the new blocks already (at their sorted place):
  // they move all the same, and the list's count stays.
  model::InsertBlocksIntoSelection(kListKindBlocks, first, after, count);
  // The new blocks are numbered in one run, so the last is first + count - 1: three blocks from 41
  // end at 43. If that block is not in the selection, the cursor and the scroll bars stay as they
  // are.
  const int row = FindBlockInSelection(first + count - 1);
  if (row < 0) return;
  ui::ListViewState& v = BlocksWindow().view;
  if (after == 0) {
    v.cursorRow = 0;
    v.firstRow = 0;
  } else {
    // The last new block stands right behind `after`: the cursor goes there.
    ui::PlaceListCursorOnRow(v, row, BlockSelectionList().count);
  }
  SetBlocksScrollBars();
  if (BlocksWindow().window != platform::kNoWindow) platform::InvalidateWindow(BlocksWindow().window, false);
  RepaintBlocksPane();
}

void AddBlockCriterion(int mode, int code, std::int32_t value) {
  if (mode < 0) return;
  model::Model().modifiedFlags |= kSelectionModified;
  if (mode == kNewSelection) ResetBlockListCursor();
  std::uint8_t* state = ActiveState();
  const int slot = model::CountCriteria(state);
  // With all slots taken the criterion is dropped, but the list is still rebuilt and the selection
  // pushed to the history. The first slot is given the and joiner whatever the mode.
  if (slot < model::kCriterionSlots) {
    state[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
    model::SetCriterionValue(state, slot, value);
    state[model::kCriterionJoinersOffset + slot] = slot == 0 || mode == kJoinWithAnd ? model::kJoinAnd : model::kJoinOr;
  }
  RefreshBlockList();
  model::PushSelectionHistory();
}

}  // namespace blocks
