// The units window's edits of the whole selection: deleting the listed
// units, taking them out of place, taking chosen rooms or teachers out of
// them, giving them a new period, and joining the units that share a chosen
// element in one cell.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/ask_hour.h"
#include "ui/element_selection.h"
#include "units/dialogs/join_option_dialogs.h"
#include "units/links/unit_joins.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrDeleteAllSelected = 44;   // "¿Borrar todas las unidades seleccionados?"
constexpr int kStrUnplaceNotFixed = 40;
constexpr int kStrUnplaceAllButJ = 41;
constexpr int kStrRoomsToRemove = 508;      // "Elija aulas para borrar"
constexpr int kStrTeachersToRemove = 616;   // "Elija profesores para borrar"
constexpr int kStrOnlyFirstSelection = 4437;
constexpr int kStrNewPeriodForAll = 294;
constexpr int kStrChooseKind = 4179;        // "Elija "
constexpr int kStrKindNames = 529;          // + kind: "Grupos", "Aulas", "Profesores"
constexpr int kStrAllJoinedGoes = 4448;     // "Se borrarán todas las unidades unidas."
constexpr int kUndoDeleteAll = 147;
constexpr int kUndoUnplaceNotFixed = 148;
constexpr int kUndoUnplaceAllButJ = 149;
constexpr int kUndoRemoveRooms = 130;
constexpr int kUndoRemoveTeachers = 150;
constexpr int kUndoChangePeriod = 178;
constexpr int kUndoJoinByElement = 118;
constexpr int kCmdAllHoursButJ = 1395;
constexpr int kPurposeFixedRooms = 105;
constexpr int kPurposeFixedTeachers = 111;
constexpr int kCodeSubjectsSelected = 80;
constexpr int kCodeTeachersSelected = 83;
constexpr int kRepeatedByte = 1193;
constexpr int kTimetableKind = 6;
constexpr int kSaveAsMode = 3;
constexpr int kFixJCode = 3;

bool YesAnswer(int answer) { return answer == platform::kAnswerYes; }

// Chooses elements of the kind in the element selection dialog; whether any
// was chosen. The choice is in the chosen bits of the element mark array.
bool ChooseElementsOfKind(const std::string& title, int kind, int purpose) {
  services::ShellState().dialogPurposeCode = purpose;
  return (ui::RunHazSelImpresion(UnitsWindow().window, title, ui::kOfferAll, kind) & 0xFFFF) > 0 &&
         ui::ElementSelection().chosenCount > 0;
}

bool IsChosen(int element) { return (model::ElementMarkArray()[element] & ui::kMarkChosen) != 0; }

// The criterion whose element selection limits "Aulas...": 80 or 83 first
// and not negated, and the user answered Yes to 4437; -1 for none, -2 when
// the user cancelled.
int AskFirstSelectionLimit() {
  const std::uint8_t* state = model::ActiveSelectionState().data();
  if (model::CountCriteria(state) == 0 || model::IsCriterionNegated(state, 0)) return -1;
  const int code = model::CriterionCode(state, 0);
  if (code != kCodeSubjectsSelected && code != kCodeTeachersSelected) return -1;
  const int answer = services::AskYesNoCancelById(kStrOnlyFirstSelection, services::kStyleExclamation);
  if (answer == platform::kAnswerCancel) return -2;
  return YesAnswer(answer) ? code : -1;
}

// Whether the entry belongs to the limiting criterion's elements.
bool WithinFirstSelection(const EntryWords& e, int code) {
  if (code < 0) return true;
  const std::int32_t value = model::CriterionValue(model::ActiveSelectionState().data(), 0);
  return code == kCodeSubjectsSelected ? model::TestElementMarkBit(value, e.subject & 0xFFF, model::kSubjects) != 0
                                       : model::TestElementMarkBit(value, e.teacher & 0x1FF, model::kTeachers) != 0;
}

// Takes the chosen rooms (or teachers) out of every valid listed unit.
template <class Strip>
void StripFromSelection(int undo, Strip strip) {
  ReshapeSelectedUnits(undo, [&strip](int, UnitWords& words) {
    bool changed = false;
    for (EntryWords& e : words.entries) changed = strip(e) || changed;
    return changed;
  });
}

bool UnitUsesElement(int unit, int kind, int element) {
  for (const EntryWords& e : ReadUnitWords(unit).entries) {
    if (kind == model::kRooms && (e.room & 0xFF) == element) return true;
    if (kind == model::kTeachers && (e.teacher & 0x1FF) == element) return true;
    if (kind == model::kGroups) {
      for (int g : e.groups) {
        if (g == element) return true;
      }
    }
  }
  return false;
}

bool IsPlacedAt(int unit, int placement) {
  return model::IsUnitInvalid(unit) == 0 && (model::GetUnitPlacementWord(unit) & 0x7FF) == placement;
}

// Joins into the first unit of the cell that uses one of the elements every
// later one that does.
void JoinUnitsAtCell(int kind, const std::vector<int>& elements, int placement) {
  int target = 0;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (!IsPlacedAt(unit, placement)) continue;
    if (std::none_of(elements.begin(), elements.end(), [&](int e) { return UnitUsesElement(unit, kind, e); })) continue;
    if (target == 0) {
      target = unit;
      continue;
    }
    const int before = model::UnitCount();
    if (JoinUnits(target, unit, false) == 1 && model::UnitCount() < before) --unit;
  }
}

// The sets of elements joined as one: the groups of each join value (in
// the order of their first group), else each chosen element alone.
std::vector<std::vector<int>> ElementsToJoin(int kind) {
  std::vector<std::vector<int>> sets;
  if (kind != model::kGroups) {
    for (int element = 0; element < model::ElementCountOfKind(kind); ++element) {
      if (IsChosen(element)) sets.push_back({element});
    }
    return sets;
  }
  std::vector<int> setOfValue(kJoinValueSlots, -1);
  const int groups = std::min(model::ElementCountOfKind(kind), kJoinValueSlots);
  for (int g = 0; g < groups; ++g) {
    const int value = JoinValues()[static_cast<std::size_t>(g)];
    if (value == 0) continue;
    int& set = setOfValue[static_cast<std::size_t>(value)];
    if (set < 0) {
      set = static_cast<int>(sets.size());
      sets.emplace_back();
    }
    sets[static_cast<std::size_t>(set)].push_back(g);
  }
  return sets;
}

bool ChooseElementsToJoinOfKind(int kind) {
  if (kind == model::kGroups) return ChooseElementsToJoin(UnitsWindow().window, kind) > 0;
  const std::string title = services::LoadResString(kStrChooseKind) + services::LoadResString(kStrKindNames + kind);
  return ChooseElementsOfKind(title, kind, 0);
}

}  // namespace

void ReshapeSelectedUnits(int undo, const std::function<bool(int, UnitWords&)>& change) {
  ParkUnitsSelection();
  model::TakeUndoSnapshot(undo, 0);
  for (int unit : ValidSelectedUnits()) {
    UnitWords words = ReadUnitWords(unit);
    if (change(unit, words) && WriteUnitWords(unit, words)) UpdateLongestUnitExtent(unit);
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintUnitsPane();
}

void DeleteSelectedUnits(int) {
  if (!YesAnswer(services::AskTwiceById(kStrDeleteAllSelected))) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDeleteAll, 0);
  std::vector<int> units = SelectedUnits();
  std::sort(units.begin(), units.end(), std::greater<>());
  for (int unit : units) {
    if (!model::DeleteUnit(unit)) {
      CloseUnitsWindow();
      return;
    }
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  ReapplyUnitSelection();
}

void UnplaceSelectedUnits(int id) {
  const bool allButJ = id == kCmdAllHoursButJ;
  if (!YesAnswer(services::AskTwiceById(allButJ ? kStrUnplaceAllButJ : kStrUnplaceNotFixed))) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(allButJ ? kUndoUnplaceAllButJ : kUndoUnplaceNotFixed, 0);
  for (int unit : ValidSelectedUnits()) {
    const int code = model::GetUnitFixCode(unit);
    if (code == 0 || (allButJ && code != kFixJCode)) model::UnplaceUnitChain(unit);
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintUnitsPane();
}

void RemoveRoomsFromSelection(int) {
  if (!ChooseElementsOfKind(services::LoadResString(kStrRoomsToRemove), model::kRooms, kPurposeFixedRooms)) return;
  const int limit = AskFirstSelectionLimit();
  if (limit == -2) return;
  const bool fixedToo = ui::ElementSelection().fixedDeletion;
  StripFromSelection(kUndoRemoveRooms, [&](EntryWords& e) {
    const int room = e.room & 0xFF;
    const bool fixed = (e.subject & model::kEntryRoomFixed) != 0;
    if (room == 0 || !IsChosen(room) || !WithinFirstSelection(e, limit) || (fixed && !fixedToo)) return false;
    e.room &= ~0xFF;
    e.subject &= ~model::kEntryRoomFixed;
    return true;
  });
}

void RemoveTeachersFromSelection(int) {
  if (!ChooseElementsOfKind(services::LoadResString(kStrTeachersToRemove), model::kTeachers, kPurposeFixedTeachers)) return;
  const bool fixedToo = ui::ElementSelection().fixedDeletion;
  StripFromSelection(kUndoRemoveTeachers, [&](EntryWords& e) {
    const int teacher = e.teacher & 0x1FF;
    const bool fixed = (e.subject & model::kEntryTeacherFixed) != 0;
    if (teacher == 0 || !IsChosen(teacher) || (fixed && !fixedToo)) return false;
    e.teacher &= ~0x1FF;
    e.subject &= ~model::kEntryTeacherFixed;
    return true;
  });
}

void ChangePeriodOfSelection(int) {
  const int row = ui::AskHour(UnitsWindow().window, ui::kAskPeriodOnly);
  if (row < 0) return;
  if (!YesAnswer(services::AskContinueById(kStrNewPeriodForAll, '\n'))) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoChangePeriod, 0);
  const int period = row & 0xFF;
  for (int unit : ValidSelectedUnits()) {
    const model::Words list = model::UnitEntryListAt(unit);
    const int header = model::WordAt(list, 0);
    if (!model::IsPlacedHeader(header)) continue;
    model::SetWordAt(list, 0, (header & 0xFF00) | period);
    model::MarkUnitChanged(unit);
  }
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintUnitsPane();
}

void JoinUnitsSharingElement(int id) {
  const int kind = ((id >> 12) & 3) + 1;
  if (ChooseElementsToJoinOfKind(kind) && YesAnswer(services::AskContinueById(kStrAllJoinedGoes, '\n'))) {
    if (kind != model::kGroups) {
      model::Parameters()[kRepeatedByte] |= static_cast<std::uint8_t>(kind == model::kRooms ? 0x40 : 0x80);
      UpdateUnitsMenuChecks();
    }
    files::ChooseDataFile(UnitsWindow().window, kTimetableKind, kSaveAsMode);
    model::TakeUndoSnapshot(kUndoJoinByElement, 0);
    for (const std::vector<int>& elements : ElementsToJoin(kind)) {
      for (int day = 0; day < model::DayCount(); ++day) {
        for (int period = 0; period < model::PeriodsPerDay(); ++period) {
          JoinUnitsAtCell(kind, elements, model::MakePlacement(day, period));
        }
      }
    }
  }
  ReapplyUnitSelection();
}

}  // namespace units
