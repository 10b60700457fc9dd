/*
 * Keeps the teachers' class lists and the block entries in step when a teacher is given a class or
 * leaves a block. The link is held twice: a block entry carries its teacher, and the teacher's
 * list has a pair of subject and block. UntieEntryTeacher clears the entry, frees the matching
 * pair through UntiePair, and then rebuilds the index and the entry flags. FindBlockEntry finds
 * the entry that such a call needs.
 */
#include "blocks/class_list_changes.h"

#include <cstdint>
#include <vector>

#include "blocks/class_assignment.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/teacher_questions.h"
#include "units/units.h"

namespace blocks {
namespace {

constexpr int kStrMoreThanBlocks = 4321;
constexpr int kStrMoreThanTeachers = 4322;
constexpr int kStrConfirmUntie = 4242;  // "¿Confirma quitar profesor asignado?"
constexpr int kUntieQuestion = services::kStyleQuestion | services::kStyleSecondDefault;
constexpr int kPairBlockBits = 0x7FFF;
constexpr int kSubjectMarkBits = 0xF000;
constexpr int kEntryTeacherBits = 0x1FF;

// The teacher's first class of the subject tied to the block becomes a
// class of no block.
void UntiePair(int teacher, int subject, int block) {
  for (model::Words p = model::GetTeacherClassList(teacher); p != nullptr && model::WordAt(p, 0) != model::kEndWord;
       p += 2 * model::kWordBytes) {
    // The mask drops the top bit, so a pair word of 0x8005 still matches block 5.
    if (model::WordAt(p, 0) == subject && (model::WordAt(p, 1) & kPairBlockBits) == block) {
      model::SetWordAt(p, 1, model::kUnassignedClass);
      return;
    }
  }
}

int FirstGroupOfEntry(model::Words entry) {
  BlockClass c;
  // ClassAt takes an offset from the start of the block table, so the entry pointer is turned into
  // one.
  const int offset = static_cast<int>(entry - model::TableData(model::kBlockTable));
  return ClassAt(offset, c) && !c.groups.empty() ? c.groups.front() : -1;
}

}  // namespace

void ChangeSubjectClassCount(int subject, int delta) {
  std::vector<std::uint16_t>& counts = model::ClassTeachers().subjectCounts;
  if (subject >= 0 && subject < static_cast<int>(counts.size())) {
    counts[static_cast<std::size_t>(subject)] = static_cast<std::uint16_t>(counts[static_cast<std::size_t>(subject)] + delta);
  }
}

void WarnAfterGivingClass(int teacher, int subject, int pendingBefore) {
  int largest = 0;
  if (model::CountBlocksWithSubject(subject, &largest, 0) < model::CountSubjectPairsOfTeacher(teacher, subject)) {
    services::ShowErrorById(kStrMoreThanBlocks);
  }
  // The second warning waits until the last pending class is given, as before that more teachers
  // may still come.
  if (pendingBefore != 1) return;
  int teachers = 0;
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) teachers += model::CountSubjectPairsOfTeacher(t, subject) > 0 ? 1 : 0;
  if (teachers > 0 && teachers < largest) services::ShowErrorById(kStrMoreThanTeachers);
}

model::Words FindBlockEntry(int block, int subject, int teacher) {
  if (block < 1 || block > model::BlockCount() || model::IsValidBlock(block) == 0) return nullptr;
  for (model::Words e = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::WordAt(e, 0) != model::kEndWord;
       e = model::NextEntry(e)) {
    if (model::EntryTeacher(e) == teacher && model::EntrySubject(e) == subject) return e;
  }
  return nullptr;
}

bool UntieEntryTeacher(model::Words entry, int block, bool confirmRemoval) {
  // Subject and teacher are read before the bits are cleared, since UntiePair needs both
  // afterwards.
  const int subject = model::EntrySubject(entry);
  const int teacher = model::EntryTeacher(entry);
  if (ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) return false;
  units::OfferTeacherAsTutor(subject, FirstGroupOfEntry(entry), teacher, 0);
  if (confirmRemoval && services::AskYesNoById(kStrConfirmUntie, kUntieQuestion) != platform::kAnswerYes) return false;
  model::MarkDataModified();
  model::SetWordAt(entry, 1, model::WordAt(entry, 1) & ~kSubjectMarkBits);
  // Clears the low nine bits and keeps the rest of the word: 0x0A07 becomes 0x0A00.
  model::SetWordAt(entry, 2, model::WordAt(entry, 2) & ~kEntryTeacherBits);
  UntiePair(teacher, subject, block);
  model::BuildSubjectTeacherIndex(1);
  model::UpdateEntryFlagBits(model::kBlockTable);
  return true;
}

}  // namespace blocks
