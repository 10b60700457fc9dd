// "Comprobar errores" and "Poner horas relativas grupo": the units checked
// for errors and for equal classes, and the timetable rewritten in hours
// relative to each group.
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "model/records/period_row_sections.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/wait_cursor.h"
#include "units/links/minimum_days.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrNoErrorsInUnits = 187;           // "No hay errores en Unidades"
constexpr int kStrClassesWithoutTeacher = 7701;  // "Asignaturas sin profesor: "
constexpr int kStrEqualUnits = 7702;            // "Unidades con as-pr-grupos iguales y no incompatibles: "
constexpr int kStrRelativeHoursQuestion = 7703;  // "¿Cambiar la hora de todos los grupos por la relativa a él?"
constexpr int kStrDoneCorrectly = 621;           // "Terminado correctamente"
constexpr int kCodeEqualUnits = 70;
constexpr int kUndoRelativeHours = 208;
constexpr int kNewCheckSelection = 0;
constexpr int kRelativeHoursTimetableKind = 6;
constexpr int kRelativeHoursSaveAsMode = 3;

// The units that have an equal unit (same teacher, subject and real groups,
// not linked): each unit equal to an earlier one counts, and the earliest of
// each set counts at its first equal unit. Only units sharing a teacher
// can be equal, so each unit is compared with those.
int CountUnitsWithEqualUnit() {
  const std::vector<std::uint8_t> realGroups = model::MarkGroupsWithOrdinaryClasses();
  const int units = model::UnitCount();
  std::vector<std::vector<int>> unitsOfTeacher(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)) + 1);
  std::vector<std::vector<int>> teachersOfUnit(static_cast<std::size_t>(units) + 1);
  for (int unit = 1; unit <= units; ++unit) {
    for (const EntryWords& e : ReadUnitWords(unit).entries) {
      const int teacher = e.teacher & 0x1FF;
      if (teacher == 0 || static_cast<std::size_t>(teacher) >= unitsOfTeacher.size()) continue;
      std::vector<int>& list = unitsOfTeacher[static_cast<std::size_t>(teacher)];
      if (list.empty() || list.back() != unit) list.push_back(unit);
      teachersOfUnit[static_cast<std::size_t>(unit)].push_back(teacher);
    }
  }
  std::vector<std::uint8_t> memo(static_cast<std::size_t>(units) + 1, 0);
  std::vector<std::uint8_t> compared(static_cast<std::size_t>(units) + 1, 0);
  int count = 0;
  for (int j = 1; j <= units; ++j) {
    if (memo[static_cast<std::size_t>(j)] != 0) {
      ++count;
      continue;
    }
    bool counted = false;
    std::vector<int> touched;
    for (int teacher : teachersOfUnit[static_cast<std::size_t>(j)]) {
      for (int k : unitsOfTeacher[static_cast<std::size_t>(teacher)]) {
        if (k <= j || compared[static_cast<std::size_t>(k)] != 0) continue;
        compared[static_cast<std::size_t>(k)] = 1;
        touched.push_back(k);
        if (model::SameTeacherSubjectGroupsNotLinked(j, k, realGroups.data()) == 0) continue;
        if (!counted) ++count;
        counted = true;
        memo[static_cast<std::size_t>(k)] = 1;
      }
    }
    for (int k : touched) compared[static_cast<std::size_t>(k)] = 0;
  }
  return count;
}

// A new selection of one criterion after the cursor went into the history.
void StartCheckSelection(int code) {
  model::StoreCursorInHistory();
  model::ActiveSelectionState()[model::kNegationMaskOffset] = 0;
  AddUnitCriterion(kNewCheckSelection, code, 1);
}

bool ListShowsErrorUnits() {
  const std::uint8_t* state = model::ActiveSelectionState().data();
  return model::CountCriteria(state) > 0 && model::CriterionCode(state, 0) == kCodeErrorUnits;
}

// ---- Group-relative hours.

// The first group of the unit, over its entries in order, that is neither
// multiple nor fictitious; -1 for none.
int FirstRealGroupOfUnit(int unit) {
  for (const EntryWords& e : ReadUnitWords(unit).entries) {
    for (int g : e.groups) {
      if (model::IsRealGroup(g)) return g;
    }
  }
  return -1;
}

bool GroupHasUnitAt(int group, int day, int period) {
  const int cell = day * model::PeriodsPerDay() + period;
  return model::GetElementTimetableRow(model::kGroups, group)[cell] > 0;
}

// Slot l of each day takes the general minutes of the l-th period in which
// the group has a unit that day; the slots after them get 0.
void RewriteDayTimesFromGroup(int group) {
  const int periods = model::PeriodsPerDay();
  for (int day = 0; day < model::DayCount(); ++day) {
    int slot = 0;
    for (int p = 0; p < periods; ++p) {
      if (!GroupHasUnitAt(group, day, p)) continue;
      model::SetCellMinutes(day, slot++, model::ParameterWord(model::kPeriodStartOffset + 2 * p),
                            model::ParameterWord(model::kPeriodEndOffset + 2 * p));
    }
    for (; slot < periods; ++slot) model::SetCellMinutes(day, slot, 0, 0);
  }
}

// Each valid placed unit goes to the period that counts the classes of its
// first real group before it that day; a unit without such a group leaves
// its place with its chain.
void RenumberPeriodsByGroup() {
  bool timesRewritten = false;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    const model::Words header = model::UnitEntryListAt(unit);
    const int word = model::WordAt(header, 0);
    if (model::IsUnitInvalid(unit) != 0 || !model::IsPlacedHeader(word)) continue;
    const int group = FirstRealGroupOfUnit(unit);
    if (group < 0) {
      model::UnplaceUnitChain(unit);
      continue;
    }
    if (!timesRewritten) RewriteDayTimesFromGroup(group);
    timesRewritten = true;
    const int day = model::DayOfPlacement(word);
    int before = 0;
    for (int p = 0; p < (word & 0x3F); ++p) before += GroupHasUnitAt(group, day, p) ? 1 : 0;
    model::SetWordAt(header, 0, (word & ~0x3F) | before);
  }
}

// No marks on any element (room 0 and teacher 0 keep theirs), no
// non-simultaneous sets, no period times and no afternoon.
void ClearWeekConditions() {
  for (int kind = model::kSubjects; kind <= model::kTeachers; ++kind) {
    const int first = kind == model::kRooms || kind == model::kTeachers ? 1 : 0;
    for (int e = first; e < model::ElementCountOfKind(kind); ++e) {
      std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kind, e));
      std::fill(grid, grid + model::kAvailabilityGridSize, 0);
    }
  }
  model::ClearPeriodRowSection(model::kNonSimultaneousSection);
  const int periods = model::PeriodsPerDay();
  for (int p = 0; p < periods; ++p) {
    model::SetParameterWord(model::kPeriodStartOffset + 2 * p, 0);
    model::SetParameterWord(model::kPeriodEndOffset + 2 * p, 0);
  }
  model::SetParameterWord(model::kFirstAfternoonOffset, periods + 1);
}

}  // namespace

void CheckUnitErrorsCommand(int) {
  {
    services::WaitCursor wait;
    CheckUnitsOnLeave();
  }
  if (model::LastUnitCheckReport().faulty != 0) {
    StartCheckSelection(kCodeErrorUnits);
    return;
  }
  int equal = 0;
  {
    services::WaitCursor wait;
    equal = CountUnitsWithEqualUnit();
  }
  services::ShowNoticeText(services::LoadResString(kStrNoErrorsInUnits) + "\n" + services::LoadResString(kStrClassesWithoutTeacher) +
                           std::to_string(model::CountUnitEntriesWithoutTeacher()) + "\n" +
                           services::LoadResString(kStrEqualUnits) + std::to_string(equal));
  if (equal >= 1) {
    model::StoreCursorInHistory();
    model::ResetListCursor();
    StartCheckSelection(kCodeEqualUnits);
  } else if (ListShowsErrorUnits()) {
    model::StoreCursorInHistory();
    model::ResetListCursor();
    ReapplyUnitSelection();
  }
}

int MakeGroupRelativeHours() {
  if (services::AskYesNoById(kStrRelativeHoursQuestion, services::kStyleExclamation | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return 0;
  }
  files::ChooseDataFile(UnitsWindowHandle(), kRelativeHoursTimetableKind, kRelativeHoursSaveAsMode);
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoRelativeHours, 0);
  services::WaitCursor wait;
  model::StripRepeatedBlockElements(model::kStripSave);
  if (model::BuildBaseTables(true, 0) != 0) {
    model::RestoreBlockElements(1);
    return 0;
  }
  RenumberPeriodsByGroup();
  ClearWeekConditions();
  model::BuildDayTables();
  model::Model().modifiedFlags |= kUnitsChanged;
  model::FreeBaseTables(true);
  services::ShowNoticeById(kStrDoneCorrectly);
  model::RestoreBlockElements(1);
  return 1;
}

void MakeGroupRelativeHoursCommand(int) {
  if (MakeGroupRelativeHours() == 1) ReapplyUnitSelection();
}

}  // namespace units
