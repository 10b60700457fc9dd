#include "blocks/window/block_dialog_commands.h"

#include <algorithm>
#include <cstdint>

#include "blocks/add_block_dialogs.h"
#include "blocks/block_list.h"
#include "blocks/possible_errors.h"
#include "blocks/room_distribution.h"
#include "blocks/room_distribution_classes.h"
#include "blocks/room_to_selection.h"
#include "blocks/teacher_split.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/menu.h"

namespace blocks {
namespace {

constexpr int kInsertBlocks = 1312;
constexpr int kAddWithTeachers = 1319;

}  // namespace

// "Añadir..." and "Añadir con profesor..." store the new blocks after the
// last one; "Insertar..." after the current block while the list shows one.
// The list is rebuilt over the new numbering and the new blocks stand behind
// the cursor's block, or make the list when it was empty.
void AddBlocksCommand(int id) {
  const int base = platform::CommandBase(id);
  const bool listed = BlockSelectionList().count > 0 && HasBlockCursor();
  const int after = listed ? CursorBlock() : 0;
  const int first = base == kInsertBlocks && listed ? after + 1 : model::BlockCount() + 1;
  const int firstRow = BlocksWindow().view.firstRow;
  const int added = RunAddBlockDialog(BlocksWindow().window, base == kAddWithTeachers, first);
  if (added == 0 || RefreshBlockList() == 0) return;
  // The rebuild scrolled to the new block's sorted place; it is shown behind
  // the cursor's block instead, in the view the user left.
  BlocksWindow().view.firstRow = firstRow;
  InsertBlocksIntoList(first, after, added);
  UpdateBlockCursorStatus();
}

void AssignRoomCommand(int) {
  if (HasBlockCursor() && AssignRoomToSelectedBlocks() != 0) RepaintBlocksPane();
}

void HighlightPossibleErrorsCommand(int) {
  if (ChoosePossibleErrorHighlight(BlocksWindow().window) > 0) RepaintBlocksPane();
}

void CursorPossibleErrorsCommand(int) {
  if (HasBlockCursor()) ShowBlockPossibleErrors(BlocksWindow().window, CursorBlock());
}

void DistributeRoomsCommand(int) {
  const BlockField cell = HasBlockCursor() ? CursorCell() : BlockField{};
  const bool preset = cell.kind == kFieldRoom && cell.value != 0;
  if (preset) {
    std::uint8_t* marks = model::ElementMarkArray();
    std::fill(marks, marks + model::kElementMarkArraySize, 0);
    marks[cell.value] = kDistSourceRoom;
  }
  DistributeRooms(BlocksWindow().window, kListKindBlocks, preset);
  RefreshBlockList();
}

void SplitTeachersCommand(int id) {
  constexpr int kSplitByShift = 2751;
  ParkBlockSelectionState();
  SplitTeachersInTwo(BlocksWindow().window, kRecordKindBlocks, platform::CommandBase(id) == kSplitByShift ? 1 : 0);
  RefreshBlockList();
}

}  // namespace blocks
