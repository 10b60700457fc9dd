#include "blocks/assignment_check.h"

#include <optional>
#include <string>
#include <vector>

#include "blocks/assignment_errors.h"
#include "model/lists/possibly_wrong_subjects.h"
#include "model/lists/teacher_checks.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/element_selection.h"

namespace blocks {
namespace {

constexpr int kStrWrongSubjectsInSelection = 350;  // "Hay asignaturas (selección 0) cuya asignación pudiera ser errónea"
constexpr int kStrTeachersNotFixed = 4232;         // "Hay profesores no fijos."
constexpr int kStrNoWrongSubjects = 4554;          // "No hay asignaturas posiblemente erróneas"
constexpr int kSubjectCriterion = 0;
constexpr int kSubjectFixMarks = 0xE000;  // p, T, P
constexpr int kTeacherFixMarks = 0x3000;  // v, z

std::uint8_t* ParkedBlockState() { return model::HeaderSelectionState(model::kBlockSelectionOffset).data(); }

// The parked block selection without criteria and without a cursor row.
void ClearParkedCriteria() {
  std::uint8_t* state = ParkedBlockState();
  for (int slot = 0; slot < model::kCriterionSlots; ++slot) state[model::kCriterionCodesOffset + slot] = model::kNoCriterion;
  model::ListViewState view = model::ParkedListViewState(model::kBlocksListStateOffset);
  view.cursorRow = -1;
  model::SetParkedListViewState(model::kBlocksListStateOffset, view);
}

// The subjects the lists give a teacher without a place in the blocks, one
// message each; false when the user stopped.
bool SubjectsGoOn() {
  for (int from = 0;;) {
    const std::optional<model::TeacherCheckProblem> problem = model::FindSubjectTeacherProblem(from);
    if (!problem) return true;
    const int answer = ShowAssignmentError(model::DescribeTeacherCheckProblem(*problem), false);
    ParkSubjectBlockSelection(problem->subject);
    // The block a message names becomes the current block.
    if (problem->block > 0) model::SetListCursorOf(model::kCountBlocks, problem->block - 1);
    if (answer != kAssignmentGoOn) return false;
    from = problem->position + 1;
  }
}

bool SomeTeacherNotFixed() {
  for (int block = 1; block <= model::BlockCount(); ++block) {
    for (model::ConstWords e = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::WordAt(e, 0) != model::kEndWord;
         e = model::NextEntry(e)) {
      const bool marked = (model::WordAt(e, 1) & kSubjectFixMarks) != 0 || (model::WordAt(e, 2) & kTeacherFixMarks) != 0;
      if (model::EntryTeacher(e) != 0 && !marked && model::CountSubjectTeachers(model::EntrySubject(e), nullptr) > 1) return true;
    }
  }
  return false;
}

// The blocks whose forced entries cannot all take a teacher, one message
// each, the block left as the current one; false when the user stopped.
bool BlocksGoOn() {
  model::MarkCompleteSubjects();
  for (int block = 1; block <= model::BlockCount(); ++block) {
    const std::optional<model::BlockTeacherProblem> problem = model::CheckBlockTeacherChoice(block);
    if (!problem) continue;
    const int answer = ShowAssignmentError(model::DescribeBlockTeacherProblem(*problem), false);
    ClearParkedCriteria();
    model::SetListCursorOf(model::kCountBlocks, block - 1);
    if (problem->subject >= 0) ParkSubjectBlockSelection(problem->subject);
    if (answer != kAssignmentGoOn) return false;
  }
  return true;
}

}  // namespace

void ParkSubjectBlockSelection(int subject) {
  ClearParkedCriteria();
  std::uint8_t* state = ParkedBlockState();
  state[model::kCriterionCodesOffset] = kSubjectCriterion;
  state[model::kCriterionJoinersOffset] = model::kJoinAnd;
  model::SetCriterionValue(state, 0, subject);
}

int MarkPossiblyWrongSubjects(platform::WindowHandle owner, int mode) {
  const std::vector<bool> marked = model::FindPossiblyWrongSubjects(mode == 0);
  int count = 0;
  for (const bool m : marked) count += m ? 1 : 0;
  if (count == 0) {
    if (mode != 0) services::ShowErrorById(kStrNoWrongSubjects);
    return 0;
  }
  const int selection = mode == 0 ? 0 : ui::AskSelectionNumber(owner, 0, model::kSubjects);
  if (selection < 0 || selection > 4) return 0;
  for (int s = 0; s < static_cast<int>(marked.size()); ++s) {
    model::SetElementMarkBit(selection, s, model::kSubjects, marked[static_cast<std::size_t>(s)] ? 1 : 0);
  }
  return mode == 0 ? count : selection + 1;
}

int CheckAssignmentsBeforeAutoAssign(platform::WindowHandle owner) {
  if (!SubjectsGoOn()) return 1;
  if (MarkPossiblyWrongSubjects(owner, 0) > 0 &&
      services::AskContinueById(kStrWrongSubjectsInSelection, ' ') != platform::kAnswerYes) {
    return 1;
  }
  if (SomeTeacherNotFixed() && services::AskContinueById(kStrTeachersNotFixed, ' ') != platform::kAnswerYes) return 1;
  return BlocksGoOn() ? 0 : 1;
}

}  // namespace blocks
