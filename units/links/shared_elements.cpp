/*
 * Checks whether two units or two blocks name a common subject or teacher, and asks the user to go
 * on when they do not. The entries of the first record are noted in the model's element mark
 * array, then those of the second are looked up there.
 */
#include "units/links/shared_elements.h"

#include <algorithm>

#include "model/model.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace units {
namespace {

constexpr int kStrUnitsShareNothing = 64;    // "Las unidades no tienen asignaturas ni profesores comunes."
constexpr int kStrBlocksShareNothing = 4869;  // "Los bloques no tienen asignaturas ni profesores comunes."
constexpr int kSharedSubjectBit = 1;
constexpr int kSharedTeacherBit = 2;

bool IsRecord(int listKind, int number) {
  return listKind == kShareListUnits ? model::IsValidUnit(number) != 0 : model::IsValidBlock(number) != 0;
}

// Visits the subject and teacher of every entry of the record.
template <class Visit>
void ForEachSubjectTeacher(int listKind, int number, Visit visit) {
  if (!IsRecord(listKind, number)) return;
  for (model::ConstWords e = model::EntriesOfUnitOrBlock(number, listKind); model::WordAt(e, 0) != model::kEndWord; e = model::NextEntry(e)) {
    visit(model::EntrySubject(e), model::EntryTeacher(e));
  }
}

}  // namespace

int ConfirmUnitsShareElements(int listKind, int a, int b) {
  // This array belongs to the model and is wiped here, so marks left by another routine, such as
  // MarkElementsAvailableForUnit, are lost.
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill(marks, marks + model::kElementMarkArraySize, 0);
  const auto mark = [&](int element, int bit) {
    if (element >= 0 && element < model::kElementMarkArraySize) marks[element] = static_cast<std::uint8_t>(marks[element] | bit);
  };
  ForEachSubjectTeacher(listKind, a, [&](int subject, int teacher) {
    // Subjects and teachers index the same array, so each has its own bit: subject 5 of one record
    // does not match teacher 5 of the other.
    mark(subject, kSharedSubjectBit);
    mark(teacher, kSharedTeacherBit);
  });
  bool shared = false;
  ForEachSubjectTeacher(listKind, b, [&](int subject, int teacher) {
    shared = shared || (marks[subject] & kSharedSubjectBit) != 0 || (marks[teacher] & kSharedTeacherBit) != 0;
  });
  if (shared) return platform::kAnswerYes;
  return services::AskContinueById(listKind == kShareListUnits ? kStrUnitsShareNothing : kStrBlocksShareNothing, ' ');
}

}  // namespace units
