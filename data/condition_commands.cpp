// Commands of the data window on conditions of many elements: the
// subjects selected by the departments that teach them or by their teaching
// type, the teaching type of the current subject, the timetable types given
// to elements by the periods where their units stand, and the list and the
// limitation of the multiple rooms, the values of the groups, and the
// subgroups of the current group (a field that no data window shows).
#include "data/condition_commands.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "data/bulk_commands.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/element_marks.h"
#include "editors/choice_dialogs.h"
#include "editors/data_window_dialogs.h"
#include "editors/editors.h"
#include "files/admin_codes.h"
#include "model/fields/totals_buffer.h"
#include "model/model.h"
#include "model/records/timetable_types.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kByDepartments = 2635;        // "Seleccionar por niveles de profesores..."
constexpr int kTypesFromUnits = 2501;       // "Poner tipo de horario..."
constexpr int kTeachingType = 2638;        // "Tipo docencia Séneca..."
constexpr int kByTeachingType = 2639;      // "Seleccionar tipo docencia Séneca..."
constexpr int kMultipleRoomList = 2656;    // "Aulas múltiples y asociadas..."
constexpr int kMultipleRoomLimit = 2657;   // "Limitación de aula múltiple..."
constexpr int kGroupValues = 2658;         // "Valores de los grupos..."
constexpr int kSubgroups = 2659;           // "Subgrupos de un grupo..."
constexpr int kSubgroupsField = 36;
constexpr int kStrNoAdministrationCode = 10197;
constexpr int kDepartments = 65;            // levels 0..62, several, none
constexpr int kStrNoTypeCharacter = 4884;   // "No hay tipo con carácter "
constexpr int kStrSplitSubjects = 4885;
constexpr int kStrSubjectsWithoutGroup = 4888;
constexpr int kStrDone = 621;
constexpr int kUndoTimetableTypes = 37;
constexpr int kTeachingTypeValue = 255;    // the value given to the selection: the code's last byte
constexpr int kCodeLastByte = model::kCodeOffset + model::kCodeLength - 1;

// The chosen departments are read out before any subject is flagged: both
// share the first entries of the mark array.
void SelectSubjectsByDepartments() {
  if (W().kind != model::kSubjects || ElementCount() == 0) return;
  const int subjects = ElementCount();
  std::uint8_t* marks = model::ElementMarkArray();
  std::memset(marks, 0, static_cast<std::size_t>(std::min(std::max(subjects, kDepartments), model::kElementMarkArraySize)));
  if (editors::ChooseDepartment(W().window, -2, true) <= 0) return;
  std::array<bool, kDepartments> chosen{};
  for (int d = 0; d < kDepartments; ++d) chosen[static_cast<std::size_t>(d)] = (marks[d] & 1) != 0;
  std::memset(marks, 0, kDepartments);
  for (int s = 0; s < std::min(subjects, model::kElementMarkArraySize); ++s) {
    const int department = model::SubjectDepartment(model::SubjectRecord(s));
    if (department < kDepartments && chosen[static_cast<std::size_t>(department)]) marks[s] = kFound;
  }
  CombineFlaggedWithSelection();
}

// Error 262, 4886 or 4884 when the command cannot run; notice 4883 for
// periods without a type.
bool TypesCommandMayRun(int kind) {
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnits);
    return false;
  }
  if (model::TimetableTypesInUse() == 0) {
    services::ShowErrorById(kStrNoHourTypes);
    return false;
  }
  if (model::SomePeriodWithoutTimetableType()) services::ShowNoticeById(kStrPeriodsWithoutType);
  if (!ConfirmNoSelection()) return false;
  const int missing = model::TimetableTypeWithoutCharacter(kind);
  if (missing >= 0) {
    services::ShowErrorText(services::LoadResString(kStrNoTypeCharacter) + static_cast<char>('1' + missing));
    return false;
  }
  return true;
}

// Yes, No or Cancel to the kind's question; No for rooms and groups.
int AskTypesQuestion(int kind) {
  const int id = kind == model::kSubjects ? kStrSplitSubjects : kind == model::kTeachers ? kStrSubjectsWithoutGroup : 0;
  if (id == 0) return platform::kAnswerNo;
  return services::AskYesNoCancelById(id, services::kStyleQuestion | services::kStyleYesNoCancel |
                                              services::kStyleSecondDefault);
}

void DropSelection() {
  for (int e = 0; e < ElementCount(); ++e) SetElementSelected(e, false);
  RecountSelection();
}

void SetTimetableTypesFromUnits() {
  const int kind = W().kind;
  if (!TypesCommandMayRun(kind)) return;
  const int answer = AskTypesQuestion(kind);
  if (answer == platform::kAnswerCancel) return;
  model::TakeUndoSnapshot(kUndoTimetableTypes, 0);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const std::vector<bool> ambiguous =
      model::GiveTimetableTypesFromUnits(kind, IsSelectedOrCurrent, answer == platform::kAnswerYes);
  if (kind == model::kSubjects && answer == platform::kAnswerYes) {
    const int copies = model::SplitSubjectsByTimetableType(subjects, ambiguous);
    if (copies < 0) return;
    if (copies > 0 && model::AllocateTotalsBuffer()) {
      if (model::AreUnitTotalsFromUnits()) {
        model::FillTotalsFromUnits();
      } else {
        model::BuildElementTotals();
      }
    }
  }
  SyncListCursor();
  DropSelection();
  services::ShowNoticeById(kStrDone);
  RefreshDataWindow(true);
  platform::InvalidateWindow(W().window, true);
}

// The current subject's teaching type, for a subject with an
// administration code only; the type chosen, changed or not, is then offered
// to the other selected subjects.
void EditTeachingType() {
  const int subject = W().currentElement;
  if (subject < 0 || subject >= ElementCount()) return;
  if (!editors::HasAdministrationCode(subject)) {
    services::ShowErrorById(kStrNoAdministrationCode);
    return;
  }
  const int type = editors::ChooseTeachingType(W().window, 0, subject);
  if (type < 0) return;
  if (type != editors::TeachingTypeItem(subject)) {
    editors::SetTeachingType(subject, type);
    model::Model().modifiedFlags |= model::kDataEditFlags;
    RefreshDataWindow(true);
  }
  editors::RunPrefeSelec(kTeachingTypeValue, model::SubjectRecord(subject), editors::TeachingTypeLetter(type));
}

// The subjects with an administration code whose code ends in the chosen
// type's letter; the user combines them with the selection when there is
// any.
void SelectByTeachingType() {
  const int type = editors::ChooseTeachingType(W().window, 1, -1);
  if (type < 0) return;
  const char letter = editors::TeachingTypeLetter(type);
  std::uint8_t* marks = model::ElementMarkArray();
  bool any = false;
  for (int s = 0; s < std::min(ElementCount(), model::kElementMarkArraySize); ++s) {
    const bool found = editors::HasAdministrationCode(s) && model::SubjectRecord(s)[kCodeLastByte] == letter;
    marks[s] = found ? kFound : 0;
    any = any || found;
  }
  if (any) CombineFlaggedWithSelection();
}

// The selected rooms, or the current one when none is selected.
void ListMultipleRooms() {
  std::uint8_t* marks = model::ElementMarkArray();
  const int rooms = std::min(ElementCount(), model::kElementMarkArraySize);
  bool some = false;
  for (int r = 0; r < rooms; ++r) {
    marks[r] = IsElementSelected(r) ? 1 : 0;
    some = some || marks[r] != 0;
  }
  if (!some && W().currentElement >= 0 && W().currentElement < rooms) marks[W().currentElement] = 1;
  editors::RunAulasMultiplesAso(W().window);
}

bool IsCurrentMultipleRoom() {
  return W().kind == model::kRooms && W().currentElement > 0 && W().currentElement < ElementCount() &&
         model::GetRoomMaxClasses(W().currentElement) != 0;
}

}  // namespace

bool ConditionCommandBuilt(int id) {
  return id == kByDepartments || id == kTypesFromUnits || id == kTeachingType || id == kByTeachingType ||
         id == kMultipleRoomList || id == kMultipleRoomLimit || id == kGroupValues || id == kSubgroups;
}

bool ConditionCommandGreyed(int id, bool moving) {
  switch (id) {
    case kByDepartments: return moving || W().kind != model::kSubjects || ElementCount() == 0;
    case kTeachingType:
    case kByTeachingType: return !files::SenecaCodesActive() || W().kind != model::kSubjects || ElementCount() == 0;
    case kTypesFromUnits: return moving || ElementCount() <= W().firstMovable;
    case kMultipleRoomList: return moving || W().kind != model::kRooms;
    case kMultipleRoomLimit: return moving || !IsCurrentMultipleRoom();
    case kGroupValues:
    case kSubgroups: return moving || W().kind != model::kGroups || ElementCount() == 0;
    default: return moving;
  }
}

void RunConditionCommand(int id) {
  switch (id) {
    case kByDepartments: SelectSubjectsByDepartments(); break;
    case kTypesFromUnits: SetTimetableTypesFromUnits(); break;
    case kTeachingType: EditTeachingType(); break;
    case kByTeachingType: SelectByTeachingType(); break;
    case kMultipleRoomList: ListMultipleRooms(); break;
    case kMultipleRoomLimit:
      if (IsCurrentMultipleRoom()) editors::RunAulasMenosGrupos(W().window, W().currentElement);
      break;
    case kGroupValues:
      if (W().kind == model::kGroups && ElementCount() > 0) {
        editors::RunGroupValues(W().window);
        platform::InvalidateWindow(W().window, true);
      }
      break;
    case kSubgroups:
      if (W().kind == model::kGroups && ElementCount() > 0) editors::RunFieldDialog(CurrentFieldEditTarget(), kSubgroupsField);
      break;
    default: break;
  }
}

}  // namespace data
