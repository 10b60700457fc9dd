// "Comprobar errores": the blocks are checked in turn for subjects split
// among different teachers, for faults of their records, then the teachers'
// class lists against them; the first finding selects the blocks
// concerned (a block the user stopped at: the blocks with errors), else
// "No hay errores en Bloques".
#include <optional>
#include <string>

#include "blocks/assignment_errors.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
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
constexpr int kCodeSubject = 0;

bool SomeSplitSubjectBlock() {
  for (int block = 1; block <= model::BlockCount(); ++block) {
    if ((model::BlockSplitSubjectFlags(block) & kSplitOtherTeacherBit) != 0) return true;
  }
  return false;
}

// The first subject whose teachers do not fit the blocks: its message, then
// its blocks become the selection. False when every subject fits.
bool ReportSubjectTeacherProblem() {
  if (model::BuildTeacherClassLists() == 0) return false;
  const std::optional<model::TeacherCheckProblem> problem = model::FindSubjectTeacherProblem(0);
  const std::string message = problem ? model::DescribeTeacherCheckProblem(*problem) : std::string();
  model::ReleaseClassTeacherTables(0);
  if (!problem) return false;
  ShowAssignmentError(message, true);
  RememberHistoryCursor();
  AddBlockCriterion(kNewCriteria, kCodeSubject, problem->subject);
  return true;
}

// How the block stage ended.
enum class BlockStage { kNoProblem, kWentOn, kStopped };

// The blocks once round from the one after where the last run stopped: each
// block whose forced entries cannot all take a teacher is reported, and
// "Aceptar" goes on to the next. A block the user stopped at becomes the
// check's block with errors.
BlockStage ReportBlockTeacherProblems() {
  if (model::BuildTeacherClassLists() == 0) return BlockStage::kNoProblem;
  model::PrepareBlockTeacherCheck();
  BlockStage stage = BlockStage::kNoProblem;
  int& cursor = model::BlockCheckCursor();
  for (int i = 0; i < model::BlockCount(); ++i) {
    cursor = cursor % model::BlockCount() + 1;
    const std::optional<model::BlockTeacherProblem> problem = model::CheckBlockTeacherChoice(cursor);
    if (!problem) continue;
    stage = BlockStage::kWentOn;
    if (ShowAssignmentError(model::DescribeBlockTeacherProblem(*problem), false) != kAssignmentGoOn) {
      model::SetCheckErrorRecords(cursor, 0);
      stage = BlockStage::kStopped;
      break;
    }
  }
  model::ReleaseClassTeacherTables(0);
  return stage;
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
  if (ReportSubjectTeacherProblem()) return;
  const BlockStage blocks = ReportBlockTeacherProblems();
  if (blocks == BlockStage::kStopped) {
    AddBlockCriterion(kNewCriteria, kCodeErrorBlocks, 1);
    return;
  }
  if (blocks == BlockStage::kNoProblem) services::ShowNoticeById(kStrNoBlockErrors);
  if (model::CriterionCode(model::ActiveSelectionState().data(), 0) == kCodeErrorBlocks) {
    ResetBlockListCursor();
    RefreshBlockList();
  }
}

}  // namespace blocks
