// "Bloques guardias prof..." and "Bloques reuniones prof...": the simple
// blocks of a teacher (guards and the like) and the meetings of teachers
// added as blocks through the dialogs the units window also uses.
#include <algorithm>

#include "blocks/block_deletion.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kUndoGuardBlocks = 111;
constexpr int kUndoMeetingBlocks = 112;

// No element of the kind starts chosen in the dialog.
void ClearChoiceMarks(int kind) {
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + model::ElementCountOfKind(kind), 0);
}

int BlockAtCursorOrNone() { return HasBlockCursor() ? CursorBlock() : 0; }

}  // namespace

void AddGuardBlocksCommand(int) {
  ClearChoiceMarks(model::kGroups);
  model::TakeUndoSnapshot(kUndoGuardBlocks, BlockAtCursorOrNone());
  units::RunSimpleUnitDialog(BlocksWindow().window, -1, kListKindBlocks, DeleteBlock);
  RefreshBlockList();
}

void AddMeetingBlocksCommand(int) {
  ClearChoiceMarks(model::kTeachers);
  model::TakeUndoSnapshot(kUndoMeetingBlocks, BlockAtCursorOrNone());
  units::RunMeetingDialog(BlocksWindow().window, -1, kListKindBlocks);
  RefreshBlockList();
}

}  // namespace blocks
