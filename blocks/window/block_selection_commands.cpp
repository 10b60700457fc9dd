// The commands of the blocks window that change its selection or recall an
// earlier one: every block, the last criterion dropped, the whole selection
// negated, the history of the last 50 selections, the combination with the
// previous one, the saved selection and the rebuild ("Repintar"); and the
// history's fit to the data when the window opens.
#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "model/records/selection_state.h"
#include "platform/window.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/list_sort_dialog.h"
#include "ui/list_view.h"
#include "ui/notifications.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrSaveSelection = 142;    // "¿Guardar selección y orden?"
constexpr int kStrRecallSelection = 143;  // "¿Recuperar selección y orden?"
constexpr int kCmdAfternoonCriterion = 1949;
constexpr int kCodeAtOrAfter = 15;
constexpr int kCodeAtOrBefore = 16;
// An element criterion packs two elements in its value: the first, counted from 0, in the low 16
// bits, and a second, counted from 1, above them. A value below this limit has no second element.
constexpr std::uint32_t kSecondElementStart = 0x10000;
constexpr const char* kSelectionTextLead = " - ";

std::uint8_t* ActiveBlockState() { return model::ActiveSelectionState().data(); }

bool AskFirst(int id) { return services::AskYesNoById(id, services::kStyleQuestion) == platform::kAnswerYes; }

// The changed criteria take effect: the list is rebuilt and the history
// pushed.
void ApplyChangedBlockSelection() {
  // The list is rebuilt before the push, so the history receives the state as the rebuild leaves
  // it.
  model::Model().modifiedFlags |= kSelectionModified;
  RefreshBlockList();
  model::PushSelectionHistory();
}

void CopyCursorAndSortToParked() {
  // Copies the cursor and the sort order but not the criteria. SortBlocksCommand takes the sort
  // order back from here on cancel, so this copy has to follow each accepted change.
  const auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
  std::copy_n(ActiveBlockState(), model::kCursorAndSortBytes, parked.begin());
}

// The current block becomes the state's cursor block when it is one.
void TakeCursorOfState(const std::uint8_t* state) {
  // The state counts blocks from 1 and the list cursor from 0, so block 12 is set as 11. An
  // invalid number leaves the cursor where it is.
  const int cursor = model::SelectionCursor(state);
  if (model::IsValidBlock(cursor) != 0) model::SetListCursorOf(model::kCountBlocks, cursor - 1);
}

// Raises the upper bound to the lower one when they cross, which std::clamp does not allow: with
// no elements, ClampedTo(5, 0, -1) gives 0.
int ClampedTo(int value, int low, int high) { return std::clamp(value, low, std::max(high, low)); }

// One criterion of a history record brought into the data (delta -1) or
// following block n's deletion (delta 0) or insertion (delta 1).
void AdjustHistoryCriterion(std::uint8_t* record, int slot, int block, int delta) {
  const int code = model::CriterionCode(record, slot);
  const auto value = static_cast<std::uint32_t>(model::CriterionValue(record, slot));
  const int blocks = model::BlockCount();
  // Element values are touched only when fitting to the data, since a block's insertion or
  // deletion does not renumber elements. With 8 elements, 0x0003000A becomes 0x00030007: the low
  // half 10 is cut to 7 and the high half 3 stays.
  if (code <= model::kTeachers && delta < 0) {
    const int count = model::ElementCountOfKind(code);
    std::uint32_t adjusted = static_cast<std::uint32_t>(ClampedTo(static_cast<int>(value & 0xFFFF), 0, count - 1));
    // A missing second element must stay 0; clamping it as well would raise it to 1 and invent
    // one.
    if (value >= kSecondElementStart) {
      adjusted |= static_cast<std::uint32_t>(ClampedTo(static_cast<int>(value >> 16), 1, count)) << 16;
    }
    model::SetCriterionValue(record, slot, static_cast<std::int32_t>(adjusted));
  } else if (code == kCodeAtOrAfter || code == kCodeAtOrBefore) {
    int number = static_cast<int>(value);
    const auto comparison = code == kCodeAtOrAfter ? model::NumberComparison::AtLeast : model::NumberComparison::AtMost;
    // With a negative delta there is no block to follow, so the number is only clamped below.
    if (delta >= 0) number = model::RenumberedCriterionValue(number, comparison, block, delta == 1);
    model::SetCriterionValue(record, slot, ClampedTo(number, 1, blocks));
  }
}

}  // namespace

// The history counts blocks from 1, hence the + 1. Commands call this before they change the
// criteria or move the cursor, while the list cursor still belongs to the selection being left.
void RememberHistoryCursor() { model::StoreCursorInHistory(model::ListCursorOf(model::kCountBlocks) + 1); }

// Goes through every record of the history, whatever the current position, because any of them may
// be recalled later.
void AdjustBlockSelectionHistory(int block, int delta) {
  model::SelectionHistoryBuffer& history = model::BlockHistory();
  for (int n = 0; n < model::kHistoryLength; ++n) {
    std::uint8_t* record = model::HistoryRecord(history, n).data();
    for (int slot = 0; slot < model::CountCriteria(record); ++slot) AdjustHistoryCriterion(record, slot, block, delta);
    int cursor = model::SelectionCursor(record);
    // When block 5 is deleted, cursors 5 and 8 become 4 and 7 and cursor 3 stays; when it is
    // inserted, 5 becomes 6. The clamp below brings the 0 left by deleting block 1 back to 1.
    if (delta >= 0 && cursor >= block) cursor += delta == 0 ? -1 : 1;
    model::SetSelectionCursor(record, ClampedTo(cursor, 1, model::BlockCount()));
  }
}

// Returns 0 for a number outside the history, otherwise what the rebuild returns. The cursor of
// the selection being left is stored before the recalled state overwrites the active one.
int RecallBlockSelection(int n) {
  if (n < 0 || n >= model::kHistoryLength) return 0;
  model::Model().modifiedFlags |= kSelectionModified;
  RememberHistoryCursor();
  const auto record = model::HistoryRecord(model::BlockHistory(), n);
  std::copy(record.begin(), record.end(), model::ActiveSelectionState().begin());
  TakeCursorOfState(record.data());
  CopyCursorAndSortToParked();
  const int rebuilt = RefreshBlockList();
  // Only the position moves and nothing is pushed, so the earlier and later commands can walk the
  // same records back and forth.
  model::BlockHistory().position = n;
  return rebuilt;
}

void SelectAllBlocksCommand(int) {
  // Stored first, because the reset that follows moves the cursor.
  RememberHistoryCursor();
  ResetBlockListCursor();
  ApplyChangedBlockSelection();
}

void RemoveLastBlockCriterionCommand(int) {
  // With no criteria there is nothing to change, and leaving here keeps an idle command from
  // pushing a record.
  if (!model::HasCriteria(ActiveBlockState())) return;
  RememberHistoryCursor();
  model::DropLastCriterion(ActiveBlockState());
  ApplyChangedBlockSelection();
}

void NegateBlockCriteriaCommand(int) {
  if (!model::HasCriteria(ActiveBlockState())) return;
  RememberHistoryCursor();
  model::ToggleWholeNegation(ActiveBlockState());
  ApplyChangedBlockSelection();
}

void RepaintBlocksCommand(int) { RefreshBlockList(); }

void AddShiftCriterionCommand(int id) {
  RememberHistoryCursor();
  // A result of 0 means no criterion was added, so there is no rebuild and no push.
  if (model::AddShiftCriterion(ActiveBlockState(), id == kCmdAfternoonCriterion) != 0) ApplyChangedBlockSelection();
}

// Takes the block out of the list alone: the criteria stay as they are and nothing is pushed, so a
// later rebuild can list it again.
void RemoveCursorBlockFromList(int) {
  model::SelectionList& list = model::EditableBlockSelectionList();
  if (list.count <= 0) return;
  ui::TakeCursorItemOutOfList(list.items, list.count, BlocksWindow().view);
  SetBlocksScrollBars();
  UpdateBlockCursorStatus();
  RepaintBlocksPane();
}

void EarlierBlockSelectionCommand(int) {
  const int position = model::BlockHistory().position;
  // Higher positions are older selections; at the last record the command does nothing.
  if (position < model::kHistoryLength - 1) RecallBlockSelection(position + 1);
}

void LaterBlockSelectionCommand(int) {
  const int position = model::BlockHistory().position;
  if (position > 0) RecallBlockSelection(position - 1);
}

void CombineBlockSelectionsCommand(int id) {
  // The cursor goes along as an argument, counted from 1, in place of the usual
  // RememberHistoryCursor call.
  if (model::CombineWithPreviousSelection(id, model::ListCursorOf(model::kCountBlocks) + 1)) ApplyChangedBlockSelection();
}

void StepBlockCriteriaCommand(int id) {
  RememberHistoryCursor();
  if (model::StepBlockCriterionValue(id == kCmdStepForward ? '+' : '-', ActiveBlockState()) > 0) ApplyChangedBlockSelection();
}

std::string BlockHistoryLine(const std::uint8_t* state) {
  std::string text = model::DescribeBlockSelection(state);
  if (text.empty()) return services::LoadResString(kStrBlocks);
  // Searching backwards from position 0 tests only the start of the text, so a " - " further on is
  // kept.
  if (text.rfind(kSelectionTextLead, 0) == 0) text.erase(0, std::string(kSelectionTextLead).size());
  return text;
}

int ChooseBlockHistoryRecord() {
  // The active state is copied before the dialog and put back after it, whether or not a record
  // was chosen, so that nothing done to it meanwhile remains. Applying the choice is left to the
  // caller.
  const model::SelectionStateBytes active = [] {
    model::SelectionStateBytes copy{};
    std::copy_n(ActiveBlockState(), model::kSelectionStateBytes, copy.begin());
    return copy;
  }();
  const int chosen = units::ChooseHistoryRecord(BlocksWindow().window, model::BlockHistory(), BlockHistoryLine);
  std::copy(active.begin(), active.end(), model::ActiveSelectionState().begin());
  return chosen;
}

void ChooseEarlierBlockSelectionCommand(int) {
  const int chosen = ChooseBlockHistoryRecord();
  if (chosen >= 0) RecallBlockSelection(chosen);
}

void SortBlocksCommand(int) {
  const BlocksWindowState& w = BlocksWindow();
  const int sideKind = SideListKind();
  // While the side list has the keyboard the command sorts that list, and returns without touching
  // the blocks even if its dialog is missing or cancelled.
  if (sideKind >= 0 && w.sideList != platform::kNoWindow && platform::FocusedWindow() == w.sideList) {
    const auto& editSortKeys = ui::Notifications().editSortKeys;
    if (editSortKeys && editSortKeys(w.window, sideKind)) ShowSideElementList(sideKind);
    return;
  }
  // The dialog edits the sort order in the active state itself, so a cancel has to restore those
  // bytes from the parked copy.
  if (ui::EditListSortOrder(w.window, kStrBlocks, kListKindBlocks, ActiveBlockState()) < 0) {
    const auto parked = model::HeaderSelectionState(model::kBlockSelectionOffset);
    std::copy_n(parked.begin() + model::kSortSpecOffset, model::kSortSpecSize, ActiveBlockState() + model::kSortSpecOffset);
    return;
  }
  model::Model().modifiedFlags |= kSelectionModified;
  // The cursor goes into the state first, because the next call copies cursor and sort order
  // together.
  model::SetSelectionCursor(ActiveBlockState(), CursorBlock());
  CopyCursorAndSortToParked();
  // Stores the new order in the history without pushing, so sorting adds no record of its own.
  model::StoreListHeaderInHistory();
  RefreshBlockList();
}

void SaveBlockSelectionCommand(int) {
  if (!AskFirst(kStrSaveSelection)) return;
  model::Model().modifiedFlags |= kSelectionModified;
  const auto saved = model::HeaderSelectionState(model::kBlockSelection2Offset);
  std::copy_n(ActiveBlockState(), model::kSelectionStateBytes, saved.begin());
  // Set after the copy, which would otherwise overwrite it with the cursor of the active state.
  model::SetSelectionCursor(saved.data(), CursorBlock());
}

void RecallSavedBlockSelectionCommand(int) {
  if (!AskFirst(kStrRecallSelection)) return;
  model::Model().modifiedFlags |= kSelectionModified;
  const auto saved = model::HeaderSelectionState(model::kBlockSelection2Offset);
  // Replaces criteria, sort order and cursor together. Unlike RecallBlockSelection, it neither
  // stores the cursor being left nor moves the history position.
  std::copy(saved.begin(), saved.end(), model::ActiveSelectionState().begin());
  TakeCursorOfState(saved.data());
  CopyCursorAndSortToParked();
  RefreshBlockList();
}

}  // namespace blocks
