// "Asignar profesores por grupos...", "Asignar profesores por
// asignaturas..." and "Clases de los profesores...": the assignment dialogs
// over the open blocks window, which then shows the blocks of the element
// the user asked for on closing them, with the cursor on the block that was
// in the dialog's panel.
#include "blocks/assignment_dialogs.h"
#include "blocks/blocks.h"
#include "blocks/window/block_row_fields.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"

namespace blocks {
namespace {

constexpr int kCmdAssignTeachersByGroups = 2740;

bool HasBlocksAndTeachers() { return model::BlockCount() >= 1 && model::ElementCountOfKind(model::kTeachers) >= 2; }

void ShowRequestedBlocks(const GoToBlocks& go) {
  RepaintBlocksPane();
  if (go.kind >= 0) ShowBlocksOfElement(go.kind, go.element, go.block);
}

}  // namespace

void AssignTeachersByDialogCommand(int id) {
  if (!HasBlocksAndTeachers()) return;
  ShowRequestedBlocks(OpenAssignmentDialog(BlocksWindow().window, id == kCmdAssignTeachersByGroups ? AssignBy::Group : AssignBy::Subject));
}

void ClassTeacherDialogCommand(int) {
  if (!HasBlocksAndTeachers()) return;
  const BlockField cell = HasBlockCursor() ? CursorCell() : BlockField{};
  ShowRequestedBlocks(OpenClassTeacherDialog(BlocksWindow().window, cell.kind == kFieldTeacher ? cell.value : -1));
}

}  // namespace blocks
