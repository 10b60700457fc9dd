// "Comprobar errores": the blocks are checked in turn for subjects split
// among different teachers, then for faults of their records; the first
// finding selects the blocks concerned, else "No hay errores en Bloques".
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace blocks {
namespace {

constexpr int kStrSplitSubjectBlocks = 17574;  // "Existen bloques con posibles asignaturas partidas\ncon distinto profesor."
constexpr int kStrNoBlockErrors = 17575;       // "No hay errores en Bloques"
constexpr int kCodeSplitSubjects = 23;
constexpr int kSplitWithOtherTeacher = 3;  // the criterion's value: split with a different teacher
constexpr int kSplitOtherTeacherBit = 2;
constexpr int kNewCriteria = 0;
constexpr int kAskFaultyBlocks = 1;

bool SomeSplitSubjectBlock() {
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if ((model::BlockSplitSubjectFlags(block) & kSplitOtherTeacherBit) != 0) return true;
  }
  return false;
}

}  // namespace

void CheckBlocksCommand(int) {
  if (SomeSplitSubjectBlock() && services::AskContinueById(kStrSplitSubjectBlocks, ' ') != platform::kAnswerYes) {
    AddBlockCriterion(kNewCriteria, kCodeSplitSubjects, kSplitWithOtherTeacher);
    return;
  }
  if (model::CheckBlockRecords(kAskFaultyBlocks) > 0) {
    AddBlockCriterion(kNewCriteria, kCodeErrorBlocks, 1);
    return;
  }
  services::ShowNoticeById(kStrNoBlockErrors);
  if (model::CriterionCode(model::ActiveSelectionState().data(), 0) == kCodeErrorBlocks) {
    ResetBlockListCursor();
    RefreshBlockList();
  }
}

}  // namespace blocks
