// "Añadir sustitución..." and "Añadir grupo excursión..." with their insert
// forms: a date, the teachers (or groups) not yet recorded that date, the
// periods to substitute (or of the excursion), and one new record for each
// chosen teacher or group.
#include <vector>

#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "model/undo/undo.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "substitutions/automatic_choice.h"
#include "substitutions/candidate_score.h"
#include "substitutions/chosen_elements.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitutions_window.h"
#include "ui/date_dialog.h"
#include "ui/element_selection.h"
#include "ui/period_selection.h"

namespace substitutions {
namespace {

constexpr int kStrChooseTeachers = 765;  // "Elija profesores"
constexpr int kStrChooseGroups = 4227;   // "Elija grupos"
constexpr int kUndoAdd = 14;
constexpr int kJoinNewDateSelection = 0;
constexpr int kChosenPeriod = 2;
constexpr int kInsertAbsence = 3343;
constexpr int kInsertExcursion = 3356;

// The purposes of the element choices: a plain choice, no extra controls.
constexpr int kPurposeAbsentTeachers = 29;
constexpr int kPurposeExcursionGroups = 30;

struct AddKind {
  bool excursion;
  int elementKind;
  int title;
  int purpose;
  int periodMode;
};
constexpr AddKind kAbsences{false, model::kTeachers, kStrChooseTeachers, kPurposeAbsentTeachers, ui::kPeriodsToSubstitute};
constexpr AddKind kExcursions{true, model::kGroups, kStrChooseGroups, kPurposeExcursionGroups, ui::kPeriodsOfExcursion};

// Whether a record of the date already names the element: an absence of the
// teacher, or an excursion of the group.
bool RecordedOnDate(const AddKind& kind, int element, std::uint32_t date) {
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    const model::ConstWords r = model::GetSubstitutionRecord(n);
    if (model::IsAbsenceRecord(r) == !kind.excursion && model::RecordDate(r) == date && model::RecordElement(r) == element) {
      return true;
    }
  }
  return false;
}

bool Choosable(const AddKind& kind, int element, std::uint32_t date) {
  if (kind.excursion) return model::IsMultipleGroup(element) == 0 && !RecordedOnDate(kind, element, date);
  return element != 0 && !RecordedOnDate(kind, element, date);
}

// The chosen elements in display order; empty when none was chosen.
std::vector<int> ChooseElements(const AddKind& kind, std::uint32_t date) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < model::ElementCountOfKind(kind.elementKind); ++e) marks[e] = Choosable(kind, e, date) ? ui::kMarkOffered : 0;
  return ChooseMarkedElements(kind.elementKind, services::LoadResString(kind.title), kind.purpose);
}

// The period words of a new record: an excursion's group is away in the
// chosen periods; an absent teacher keeps, as his own fixed substitute, the
// classes of the periods not chosen.
void FillRecord(model::Words r, const AddKind& kind, int element, std::uint32_t date, const std::vector<bool>& chosen) {
  model::SetWordAt(r, 0, static_cast<int>(date >> 16));
  model::SetWordAt(r, 1, static_cast<int>(date & 0xFFFF));
  model::SetWordAt(r, 2, kind.excursion ? model::kExcursionWord2 | element : element);
  const int weekday = model::WeekdayOfDate(date);
  for (int p = 0; p < model::SubstitutionPeriods(); ++p) {
    const bool isChosen = p < static_cast<int>(chosen.size()) && chosen[static_cast<std::size_t>(p)];
    int word = 0;
    if (kind.excursion) {
      word = isChosen ? model::kExcursionAwayWord : 0;
    } else if (!isChosen && UnitAtCell(model::kTeachers, element, weekday, p) > 0) {
      word = model::kFixedSubstituteBit | element;
    }
    model::SetPeriodWord(r, p, word);
  }
}

// With no criterion and "Seleccionar al añadir..." on, the list shows the
// records of the new date. Whether it did (the list is rebuilt then).
bool SelectTheDate(std::uint32_t date, bool hadCriteria) {
  if (hadCriteria || !services::pref::AnyBit(services::pref::kSelectOnAddOptions, services::pref::kSelectOnAddBit)) return false;
  services::WriteU32(SubstitutionList().active.data() + model::kNegationMaskOffset, 0);
  AddSubstitutionCriterion(kJoinNewDateSelection, kSelectDate, static_cast<std::int32_t>(model::DateWithoutWeekday(date)));
  return true;
}

void AddRecords(const AddKind& kind, bool insert) {
  const platform::WindowHandle owner = SubstitutionsWindow().window;
  const std::uint32_t date = ui::AskDate(owner, SubstitutionsRun().lastDate);
  if (date == 0) return;
  SubstitutionsRun().lastDate = date;
  const std::vector<int> elements = ChooseElements(kind, date);
  if (elements.empty() || ui::ChoosePeriods(owner, kind.periodMode) < 0) return;
  std::vector<bool> chosen;
  for (int p = 0; p < model::SubstitutionPeriods(); ++p) chosen.push_back(model::ElementMarkArray()[p] == kChosenPeriod);
  const bool hadCriteria = model::HasCriteria(SubstitutionList().active.data());
  const int current = CursorRecord();
  int position = insert && current > 0 ? current - 1 : model::SubstitutionCount();
  bool first = true;
  for (int element : elements) {
    if (first) model::TakeUndoSnapshot(kUndoAdd, position + 1);
    first = false;
    if (model::InsertSubstitutionRecord(position) == 0) break;
    const int record = position + 1;
    FillRecord(model::GetSubstitutionRecord(record), kind, element, date, chosen);
    if (!kind.excursion && (SubstitutionOptionByte() & kOptionChooseOnAdd) != 0) AssignSubstitutes(record);
    SetCurrentRecord(record);
    position = record;
  }
  if (!SelectTheDate(date, hadCriteria)) RepaintSubstitutionList();
}

}  // namespace

void AddAbsences(int id) { AddRecords(kAbsences, id == kInsertAbsence); }

void AddExcursionGroups(int id) { AddRecords(kExcursions, id == kInsertExcursion); }

}  // namespace substitutions
