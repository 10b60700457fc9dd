/*
 * Changes the teacher of one block class and keeps a record from which the change can be taken
 * back. ToggleClassTeacher and PutBackPreviousTeacher first locate the class by its offset and ask
 * BlockChangeScope for leave, and write after the questions and the fit test have passed. Both
 * write through ChangeWriteClassTeacher, so the modified mark and the entry flags follow the new
 * teacher. A refusal at any step leaves the entry's teacher as it was.
 */
#include "blocks/class_teacher_changes.h"

#include "blocks/assignment_history.h"
#include "blocks/class_assignment.h"
#include "blocks/generated_units.h"
#include "model/lists/block_column_fields.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrChangeTeacherInBlock = 184;
constexpr int kStrChangeConfirmRemoval = 4242;
constexpr int kChangeQuestion = services::kStyleQuestion | services::kStyleSecondDefault;
constexpr int kChangeEntryListKind = 4;

int ChangeFirstGroup(const BlockClass& c) { return c.groups.empty() ? -1 : c.groups.front(); }

// Writes the teacher (0: none) into the class and brings the derived marks
// up to date.
void ChangeWriteClassTeacher(model::Words entry, int teacher) {
  // The teacher is held in the entry's third word, two words past its start.
  model::SetEntryTeacher(entry + 2 * model::kWordBytes, teacher);
  model::MarkDataModified();
  model::UpdateEntryFlagBits(kChangeEntryListKind);
}

bool ChangeFitsOrSays(model::Words entry, int block, int teacher) {
  if (TeacherFitsClass(entry, block, teacher)) return true;
  services::ShowErrorById(kStrChangeTeacherInBlock);
  return false;
}

}  // namespace

ClassChange ToggleClassTeacher(int offset, int teacher, AssignmentHistory& history) {
  BlockClass c;
  if (teacher < 1 || teacher >= model::ElementCountOfKind(model::kTeachers) || !ClassAt(offset, c)) return ClassChange::Invalid;
  BlockChangeScope change;
  if (!change.Allow(c.block)) return ClassChange::Refused;
  const model::Words entry = ClassWords(offset);
  // Stays 0 when the class has a teacher, so the write below takes that teacher out, whichever
  // teacher was chosen.
  int newTeacher = 0;
  if (c.teacher == 0) {
    if (!ChangeFitsOrSays(entry, c.block, teacher)) return ClassChange::NotFitting;
    newTeacher = teacher;
  } else if (ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0 ||
             services::AskYesNoById(kStrChangeConfirmRemoval, kChangeQuestion) != platform::kAnswerYes) {
    return ClassChange::Refused;
  }
  // The class was read before the write, so the record holds the old teacher, or 0 if there was
  // none.
  history.Add({c.block, c.teacher, offset, c.subject});
  change.Changed(c.block);
  ChangeWriteClassTeacher(entry, newTeacher);
  units::OfferTeacherAsTutor(c.subject, ChangeFirstGroup(c), c.teacher, newTeacher);
  return ClassChange::Done;
}

ClassChange PutBackPreviousTeacher(AssignmentHistory& history, std::size_t index) {
  const AssignmentRecord* record = history.Usable(index);
  BlockClass c;
  if (record == nullptr || !ClassAt(record->offset, c)) return ClassChange::Invalid;
  const int previous = record->previousTeacher;
  // Putting a teacher back adds no record, and asking for the same one again ends here.
  if (c.teacher == previous) return ClassChange::Invalid;
  const model::Words entry = ClassWords(record->offset);
  BlockChangeScope change;
  if (!change.Allow(c.block)) return ClassChange::Refused;
  if (c.teacher != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) return ClassChange::Refused;
  units::OfferTeacherAsTutor(c.subject, ChangeFirstGroup(c), c.teacher, previous);
  // Only a real teacher is tested against the block; going back to none needs no fit.
  if (previous != 0 && !ChangeFitsOrSays(entry, c.block, previous)) return ClassChange::NotFitting;
  change.Changed(c.block);
  ChangeWriteClassTeacher(entry, previous);
  return ClassChange::Done;
}

}  // namespace blocks
