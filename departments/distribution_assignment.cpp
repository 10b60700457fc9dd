// The commands that give copies to teachers, take them away and move them
// between departments, and the change of a subject's own department.
#include <string>
#include <vector>

#include "departments/departments.h"
#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_texts.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/element_chooser.h"
#include "ui/element_selection.h"

namespace departments {
namespace {

constexpr int kStrRemoveTeacher = 4900;
constexpr int kStrReturnToDepartment = 4901;
constexpr int kStrReturnRemoved = 4902;
constexpr int kStrMoveWithTeacherToo = 4921;
constexpr int kPurposeChangeTeacher = 176;
constexpr int kPurposeRemoveTeachers = 179;
constexpr int kPurposeReturnSubjects = 181;
constexpr int kPurposeMoveUnassigned = 182;

std::string DepartmentLabel(int department) {
  char text[120] = {};
  model::GetDepartmentLabel(department, text);
  return platform::Utf8From1252(text);
}

// The element selection of the kind; the number of chosen elements (0 when cancelled).
int ChooseElements(int kind, int title, int purpose) {
  const int offer = kind == model::kTeachers ? ui::kOfferAllButNone : ui::kOfferAll;
  const int result = ChooseDistributionElements(kind, title, purpose, offer);
  // The answer carries the number of chosen elements in its low 16 bits; which ones they are is
  // asked afterwards through ElementChosen. A cancelled dialog and an empty choice both become 0,
  // so callers need a single test.
  return result < 0 ? 0 : result & 0xFFFF;
}

// The teachers of the chosen pairs lose them; with toOwn, pairs standing
// outside their subject's own department go back there.
void RemoveTeachersWhere(bool toOwn, const std::function<bool(std::uint16_t owner)>& chosen) {
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const std::uint16_t owner = model::PairOwner(i);
    // Pairs without teacher are left where they are, even when toOwn is set and they stand in a
    // foreign department.
    if (model::OwnerTeacher(owner) == 0 || !chosen(owner)) continue;
    const int own = model::OwnDepartmentOf(model::PairSubject(i));
    // For a pair in department 3 whose subject belongs to 7, toOwn gives 7; without it the pair
    // stays in 3.
    const int department = toOwn && own != model::OwnerDepartment(owner) ? own : model::OwnerDepartment(owner);
    model::SetPairOwner(i, model::MakeOwnerWord(0, department));
  }
}

void RemoveTeachersAfterQuestion(const std::function<bool(std::uint16_t owner)>& chosen) {
  // Yes sends the pairs back to their own departments, No leaves them where they stand, and Cancel
  // ends before the undo snapshot and changes nothing.
  const int answer = services::AskYesNoCancelById(kStrReturnRemoved, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  model::TakeUndoSnapshot(kUndoRemoveTeachers, -1);
  RemoveTeachersWhere(answer == platform::kAnswerYes, chosen);
  RefreshAfterPairChange();
}

}  // namespace

bool ChosenDepartmentsHaveAssignedHours() {
  // The walk ends at the first department of the set with hours given to teachers; an empty set
  // gives false.
  const std::uint64_t chosen = ChosenDepartments();
  for (int d = 0; d < model::kDepartmentSlots; ++d) {
    if (model::DepartmentInSet(chosen, d) && model::DepartmentAssignedHours(d) != 0) return true;
  }
  return false;
}

void RemoveTeacherAtCursor(int) {
  const CellPair cell = CursorCell();
  if (cell.pair < 0 || cell.teacher <= 0) return;
  const int teacher = cell.teacher;
  const int teacherDepartment = model::GetTeacherLevel(teacher);
  const int own = model::OwnDepartmentOf(cell.subject);
  // The pair falls to the teacher's department unless the user sends it home. When that is the
  // subject's own department too, there is nothing to choose and a plain yes or no is asked.
  int department = teacherDepartment;
  if (own == teacherDepartment) {
    if (services::AskYesNoById(kStrRemoveTeacher, kQuestionSecondDefault) != platform::kAnswerYes) return;
  } else {
    const int answer = services::AskYesNoCancelWithLines(kStrReturnToDepartment, kQuestionSecondDefault, 0, DepartmentLabel(own));
    if (answer == platform::kAnswerCancel) return;
    if (answer == platform::kAnswerYes) department = own;
  }
  // Taken after the last way out and before the first change, so a refusal leaves no undo step
  // behind.
  model::TakeUndoSnapshot(kUndoRemoveTeacher, teacher);
  const std::uint16_t owner = model::MakeOwnerWord(0, department);
  model::SetPairOwner(cell.pair, owner);
  RefreshAndGoTo(owner, cell.subject);
}

void RemoveTeachersOfDepartments(int) {
  const std::uint64_t chosen = ChosenDepartments();
  RemoveTeachersAfterQuestion([chosen](std::uint16_t owner) { return model::DepartmentInSet(chosen, model::OwnerDepartment(owner)); });
}

void RemoveTeachersOfChosenTeachers(int) {
  if (ChooseElements(model::kTeachers, kStrChooseTeachers, kPurposeRemoveTeachers) == 0) return;
  RemoveTeachersAfterQuestion([](std::uint16_t owner) { return ElementChosen(model::OwnerTeacher(owner)); });
}

void ChangeTeacherAtCursor(int id) {
  const CellPair cell = CursorCell();
  if (!cell.HoldsPair()) return;
  const std::uint16_t from = model::PairOwner(cell.pair);
  ui::ElementChooser().context = kPurposeChangeTeacher;
  // Element 0 stands for no teacher, and a cell with a negative teacher opens the chooser on it.
  const int chosen = ui::ChooseElement(DistributionWindow().window, std::max(cell.teacher, 0), ui::kChooseAny, model::kTeachers, 0, 0);
  if (chosen < 0 || chosen == cell.teacher) return;
  model::TakeUndoSnapshot(kUndoChangeTeacher, cell.subject);
  // Choosing no teacher keeps the pair's department; choosing one moves the pair to that teacher's
  // department. From teacher 4 in department 2, a choice of 0 gives (0, 2) and teacher 9 of
  // department 5 gives (9, 5).
  const std::uint16_t to = chosen == 0 ? model::MakeOwnerWord(0, model::OwnerDepartment(from))
                                       : model::MakeOwnerWord(chosen, model::GetTeacherLevel(chosen));
  model::SetPairOwner(cell.pair, to);
  if (id == 2525) {
    // Command 2525 carries the rest of the run along. The comparison uses the owner saved before
    // the first pair was rewritten, and it ends at the first pair with another owner or subject;
    // pairs ahead of the cursor's pair are not visited.
    for (int i = cell.pair + 1; i < model::DistributionPairCount() && model::PairOwner(i) == from && model::PairSubject(i) == cell.subject; ++i) {
      model::SetPairOwner(i, to);
    }
  }
  if (chosen != 0) CheckTeacherSubjectCounts(cell.subject, chosen);
  RefreshAndGoTo(to, cell.subject);
}

void ChangeDepartmentAtCursor(int) {
  const CellPair cell = CursorCell();
  if (!cell.HoldsPair()) return;
  const int department = model::OwnerDepartment(model::PairOwner(cell.pair));
  const int chosen = ChooseDistributionDepartment(department);
  if (chosen < 0 || chosen == department) return;
  model::TakeUndoSnapshot(kUndoChangeTeacher, cell.subject);
  // The owner word has no teacher part, so a pair that had a teacher loses it with the move.
  const std::uint16_t owner = model::MakeOwnerWord(0, chosen);
  model::SetPairOwner(cell.pair, owner);
  RefreshAndGoTo(owner, cell.subject);
}

void ChangeOwnDepartmentOfSubject(int) {
  const int subject = CursorSubject();
  if (subject < 0) return;
  const int own = model::GetSubjectDepartment(subject);
  const int chosen = ChooseDistributionDepartment(own);
  if (chosen < 0 || chosen == own) return;
  std::uint8_t& byte = model::SubjectRecord(subject)[162];
  // The department fills the low seven bits of the byte, and the top bit has to survive the
  // change: 0x83 with department 5 becomes 0x85.
  byte = static_cast<std::uint8_t>((byte & 0x80) | (chosen & 0x7F));
  model::MarkDataModified();
  BuildForeignSubjectList();
  RepaintDistributionLists();
}

void ReturnSubjectsToOwnDepartment(int) {
  if (ChooseElements(model::kSubjects, kStrChooseSubjects, kPurposeReturnSubjects) == 0) return;
  model::TakeUndoSnapshot(kUndoChangeTeacher, -1);
  int withTeacher = 0;  // 0 not asked, 1 move them too, -1 leave them
  bool changed = false;
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int subject = model::PairSubject(i);
    // The range test comes first, so ElementChosen is not asked about a number past the last
    // subject.
    if (subject >= model::ElementCount(model::kCountSubjects) || !ElementChosen(subject)) continue;
    const std::uint16_t owner = model::PairOwner(i);
    const int own = model::OwnDepartmentOf(subject);
    if (model::OwnerDepartment(owner) == own) continue;
    if (model::OwnerTeacher(owner) != 0) {
      if (withTeacher == 0) {
        const int answer = services::AskYesNoCancelById(kStrMoveWithTeacherToo, services::kStyleQuestion);
        // Cancel ends the walk, but pairs already moved stay moved, so the refresh below still has
        // to run for them.
        if (answer == platform::kAnswerCancel) break;
        withTeacher = answer == platform::kAnswerYes ? 1 : -1;
      }
      if (withTeacher < 0) continue;
    }
    model::SetPairOwner(i, model::MakeOwnerWord(0, own));
    changed = true;
  }
  if (changed) RefreshAfterPairChange();
}

void MoveUnassignedSubjects(int) {
  if (ChooseElements(model::kSubjects, kStrChooseSubjects, kPurposeMoveUnassigned) == 0) return;
  const int answer = ChooseDistributionDepartment(-3);
  if (answer < 0) return;
  // The answer packs the department and the dialog's box: 133 is department 5 with the box ticked.
  const int department = answer & 0x7F;
  model::TakeUndoSnapshot(kUndoChangeTeacher, -1);
  bool changed = false;
  for (int i = 0; i < model::DistributionPairCount(); ++i) {
    const int subject = model::PairSubject(i);
    const std::uint16_t owner = model::PairOwner(i);
    if (subject >= model::ElementCount(model::kCountSubjects) || !ElementChosen(subject) || model::OwnerTeacher(owner) != 0) continue;
    if (model::OwnerDepartment(owner) == department) continue;
    model::SetPairOwner(i, model::MakeOwnerWord(0, department));
    changed = true;
  }
  if ((answer & kChooserBoxBit) != 0) {
    // With the box ticked the chosen subjects also get the department as their own, including
    // those that had no pair to move.
    for (int s = 0; s < model::ElementCount(model::kCountSubjects); ++s) {
      if (!ElementChosen(s)) continue;
      std::uint8_t& byte = model::SubjectRecord(s)[162];
      byte = static_cast<std::uint8_t>((byte & 0x80) | department);
      changed = true;
    }
  }
  if (changed) RefreshAfterPairChange();
}

}  // namespace departments
