// "Asignar profesores por grupos..." and "Asignar profesores por
// asignaturas...": the assignment dialogs over the open blocks window,
// which then shows the blocks of the element the user asked for on closing
// them, with the cursor on the block that was in the dialog's panel.
#include "blocks/assignment_dialogs.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"

namespace blocks {
namespace {

constexpr int kCmdAssignTeachersByGroups = 2740;

}  // namespace

void AssignTeachersByDialogCommand(int id) {
  if (model::BlockCount() < 1 || model::ElementCountOfKind(model::kTeachers) < 2) return;
  const GoToBlocks go = OpenAssignmentDialog(BlocksWindow().window, id == kCmdAssignTeachersByGroups ? AssignBy::Group : AssignBy::Subject);
  RepaintBlocksPane();
  if (go.kind >= 0) ShowBlocksOfElement(go.kind, go.element, go.block);
}

}  // namespace blocks
