// Return on the subject, a group or the teacher of a class: another element
// of the kind chosen among those the unit may take, with the questions for
// a marked cell, a fixed or tutor teacher and a full multiple group; with
// "Editar sin considerar errores..." every element is offered and the units
// are checked afterwards.
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "ui/teacher_questions.h"
#include "units/links/minimum_days.h"
#include "units/links/unit_element_choice.h"
#include "units/unit_element_chooser.h"
#include "units/units.h"
#include "units/window/units_cursor_edits.h"

namespace units {
namespace {

constexpr int kStrGroupFull = 464;
constexpr int kStrNoUnitErrors = 187;
constexpr int kCallerEditUnitElement = 12;
constexpr int kKeptWordBits = 0xF000;
constexpr int kTeacherFlagBits = model::kEntryTutorClass | model::kEntryTeacherFixed;
constexpr int kListKindUnitEntries = 6;
constexpr int kReplacingCriteria = 0;
constexpr int kCmdEditAlsoInLinked = 1423;

model::Words Writable(model::ConstWords at) { return const_cast<model::Words>(at); }

// The start of the class of a subject or teacher item.
model::ConstWords EntryOfItem(const CursorItem& item) {
  return item.address - model::kWordBytes * (item.kind == model::kItemSubject ? 1 : 2);
}

// The teacher's own questions and the tutorship; false when a question
// keeps the old teacher.
bool ChangeTeacher(const CursorItem& item, int teacher) {
  const model::ConstWords entry = EntryOfItem(item);
  if (item.value != 0 && ui::AskClearFixedOrTutorTeacher(model::WordAt(entry, 1)) != 0) return false;
  model::UnpackedUnitEntry u;
  model::UnpackUnitEntry(entry, &u);
  OfferTeacherAsTutor(u.subject, model::FirstApplyingGroup(entry), item.value, teacher);
  const model::Words word1 = Writable(entry) + model::kWordBytes;
  model::SetWordAt(word1, 0, model::WordAt(word1, 0) & ~kTeacherFlagBits);
  return true;
}

// After "Editar sin considerar errores...": the units with errors become
// the selection, or "No hay errores en Unidades".
void CheckUnitsAfterEdit() {
  if (CheckUnitsOnLeave() == 0) {
    services::ShowNoticeById(kStrNoUnitErrors);
    return;
  }
  model::StoreCursorInHistory();
  AddUnitCriterion(kReplacingCriteria, kCodeErrorUnits, 1);
}

// The new element: a teacher edited in its unit (Return, or also in the
// linked units) in the teacher choice, which may exchange two teachers
// itself; any other, and a teacher replaced in the whole selection, in the
// element chooser; -1 when nothing is to be changed here.
int ChooseNewElement(const CursorItem& item, int command) {
  const bool withoutErrors = command == kCmdEditWithoutErrors;
  if (item.kind == model::kItemTeacher && (command == kCmdEditItem || command == kCmdEditAlsoInLinked)) {
    const int teacher = ChooseTeacherForEntry(UnitsWindow().window, item.unit, EntryOfItem(item), false);
    if (teacher == kTeachersExchanged) RepaintUnitsPane();
    return teacher < 0 || teacher == item.value ? -1 : teacher;
  }
  return ChooseElementForUnit(UnitsWindow().window, item.unit, item.kind, item.value, kCallerEditUnitElement, withoutErrors);
}

// The class (for a group: its first group is the one edited) before the edit.
EditedFields FieldsOfItem(const CursorItem& item) {
  if (item.kind == model::kItemGroup) return {0, item.value, 0, 0};
  model::UnpackedUnitEntry u;
  model::UnpackUnitEntry(EntryOfItem(item), &u);
  return {u.subject, u.firstGroup, u.room, u.teacher};
}

// How many classes with the same subject and teacher (for a group: words of
// the same group) come before the edited one in its unit.
int OccurrenceOfItem(const CursorItem& item) {
  int before = 0;
  if (item.kind == model::kItemGroup) {
    for (const RowItem& r : UnitRowItems(item.unit)) {
      if (r.address == item.address) break;
      if (r.kind == model::kItemGroup && r.value == item.value) ++before;
    }
    return before;
  }
  const model::ConstWords edited = EntryOfItem(item);
  const int subject = model::EntrySubject(edited);
  const int teacher = model::EntryTeacher(edited);
  model::ConstWords entry = model::UnitEntryListAt(item.unit) + model::kWordBytes;
  for (; entry < edited && model::WordAt(entry, 0) != model::kEndWord; entry = model::NextEntry(entry)) {
    if (model::EntrySubject(entry) == subject && model::EntryTeacher(entry) == teacher) ++before;
  }
  return before;
}

}  // namespace

void EditCursorElement(const CursorItem& item, int command) {
  const int kind = item.kind;
  const bool withoutErrors = command == kCmdEditWithoutErrors;
  const int chosen = ChooseNewElement(item, command);
  if (chosen < 0 || ConfirmPlaceOnMarkedCell(item.unit, kind, chosen) != 0) return;
  if (kind == model::kItemTeacher && !ChangeTeacher(item, chosen)) return;
  if (kind == model::kItemGroup && model::IsMultipleGroupFullAtCell(item.unit, chosen) != 0 &&
      !AnsweredYes(services::AskContinueById(kStrGroupFull, '\n'))) {
    return;
  }
  const EditedFields old = FieldsOfItem(item);
  const int occurrence = OccurrenceOfItem(item);
  const model::Words word = Writable(item.address);
  model::SetWordAt(word, 0, (model::WordAt(word, 0) & kKeptWordBits) | chosen);
  model::MarkUnitChanged(item.unit);
  if (kind == model::kItemTeacher) model::UpdateEntryFlagBits(kListKindUnitEntries);
  if (withoutErrors) CheckUnitsAfterEdit();
  if (command == kCmdEditAlsoInLinked) {
    int questionState = -1;
    if (ApplyEditToLinkedUnits(item.unit, old, occurrence, kind, chosen, questionState) != 0) RepaintUnitsPane();
  }
  ReplaceDatumInSelection(command, kind, item.value, chosen);
}

}  // namespace units
