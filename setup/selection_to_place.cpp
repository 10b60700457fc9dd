/*
 * Runs the dialogs where the user chooses what the placing runs are to place, and decides which
 * units count as still to place. RunSelectionToPlace fills one shared state with the shift class
 * of the units and copies of the selection as it stood, then lets each dialog's result name the
 * next one until the user accepts or cancels. ComputeUnitStates has to run before
 * ComputeElementCounters, which reads its results. At the end the changes are recorded or put
 * back, the shared state is emptied and a remembered command is posted.
 */
#include "setup/selection_to_place.h"

#include <algorithm>
#include <set>
#include <utility>

#include "files/run_parameter_block.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/selection_state.h"
#include "model/undo/undo.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/setup.h"

namespace setup {
namespace {

constexpr int kUndoSelectionToPlace = 53;
constexpr int kLoneLimitWord = 48;

// The elements of one kind that a unit names; for groups, none means the
// unit has no group.
std::set<int> UnitElements(int unit, int kind) {
  // A set holds an element once even when several entries of the unit name it, so the counters add
  // the unit once per element.
  std::set<int> elements;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    switch (kind) {
      case model::kSubjects: elements.insert(e.subject); break;
      case model::kRooms: elements.insert(e.room); break;
      case model::kTeachers: elements.insert(e.teacher); break;
      default: model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { elements.insert(g); });
    }
  });
  return elements;
}

// Units that a run never counts as to place: lone units within the limit,
// and simple complementary units while those are not placed with a group.
bool NeverToPlace(int unit) {
  if (IsLeftToSimpleUnitsCommand(unit)) return true;
  const std::set<int> groups = UnitElements(unit, model::kGroups);
  if (model::CountUnitEntries(unit) != 1 || groups.size() > 1) return false;
  // With exactly one entry there is one subject, so the first of the set is the unit's subject.
  const int subject = *UnitElements(unit, model::kSubjects).begin();
  return model::SubjectComplementary(model::SubjectRecord(subject)) &&
         files::RunInt8(files::RunByte::PlaceComplementarySimple) == 0;
}

// Sets exactly one shift bit. These bits lie above kUnitStateMask, so class and state share a
// byte: a morning unit to place is 32 + 2 = 34.
int ShiftClass(int unit) {
  switch (model::ClassifyListTimetableType(model::EntriesOfUnitOrBlock(unit, 6))) {
    case 0: return kShiftMorning;
    case 1: return kShiftAfternoon;
    default: return kShiftBoth;
  }
}

int ShiftIndex(std::uint8_t state) {
  if (state & kShiftMorning) return 1;
  if (state & kShiftAfternoon) return 2;
  return 3;
}

// Each base is followed by three shift slots. A morning unit to place has base 4, so slots 4 and 5
// go up; an afternoon one raises 4 and 6.
void Count(ElementCounters& c, int base, std::uint8_t state) {
  ++c[base];
  ++c[base + ShiftIndex(state)];
}

bool Changed(const SelectionToPlaceState& s) {
  return !model::SameCriteria(s.criteriaAtStart.data(), model::PlacingCriteriaState().data()) ||
         model::PlacingSelectionDiffers(s.elementsAtStart);
}

void RecordChanges(SelectionToPlaceState& s) {
  model::MarkDataModified();
  // The elements as they stood at the start go into the history even when only the criteria
  // changed. The old criteria are saved only if there were some and they differ from the present
  // ones.
  model::PushPlacingSelection(s.elementsAtStart);
  if (!model::HasCriteria(s.criteriaAtStart.data()) ||
      model::SameCriteria(s.criteriaAtStart.data(), model::PlacingCriteriaState().data())) {
    return;
  }
  SaveSelectionToPlaceInHistory(s.criteriaAtStart.data());
}

}  // namespace

bool IsLeftToSimpleUnitsCommand(int unit) {
  return UnitElements(unit, model::kGroups).empty() &&
         model::GetLoneUnitSortValue(unit) <= static_cast<std::int16_t>(model::ParameterWord(2 * kLoneLimitWord));
}

bool IsUnitToPlace(int unit) {
  // Validity comes first, so the later queries run only for valid units. Placement is not tested
  // here; ComputeUnitStates checks it before asking.
  return model::IsValidUnit(unit) && model::GetUnitFixCode(unit) == 0 && model::IsUnitInRun(unit, nullptr) && !NeverToPlace(unit);
}

SelectionToPlaceState& SelectionToPlace() {
  static SelectionToPlaceState state;
  return state;
}

int ShownRowCount() {
  const int kind = SelectionToPlace().kind;
  return model::ElementCountOfKind(kind) + (kind == model::kGroups ? 1 : 0);
}

void ComputeUnitStates() {
  std::vector<std::uint8_t>& units = SelectionToPlace().units;
  for (int u = 1; u < static_cast<int>(units.size()); ++u) {
    // Clears the two state bits and keeps the shift class, which is computed once when the dialogs
    // open.
    std::uint8_t state = units[u] & ~kUnitStateMask;
    if (!model::IsValidUnit(u)) {
      units[u] = state;
      continue;
    }
    if (model::IsPlacedHeader(model::GetUnitPlacementWord(u))) {
      state |= kUnitPlaced;
    } else if (IsUnitToPlace(u)) {
      state |= kUnitToPlace;
    }
    units[u] = state;
  }
}

// For groups the third total means something else: the placed and to-place units of the teachers
// who share a unit with the group. If its two teachers have 3 and 5 such units, slot 8 holds 8,
// and slots 9 to 11 stay 0.
void ComputeElementCounters() {
  SelectionToPlaceState& s = SelectionToPlace();
  const int rows = ShownRowCount();
  const int noGroup = model::ElementCountOfKind(model::kGroups);
  s.counters.assign(static_cast<std::size_t>(rows), ElementCounters{});
  std::vector<int> teacherUnits(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
  std::vector<std::set<int>> groupTeachers(static_cast<std::size_t>(rows));
  for (int u = 1; u < static_cast<int>(s.units.size()); ++u) {
    if (!model::IsValidUnit(u)) continue;
    const std::uint8_t state = s.units[u];
    const int kind = state & kUnitStateMask;
    std::set<int> elements = UnitElements(u, s.kind);
    // Units without a group are counted in the extra row, whose index is the group count.
    if (s.kind == model::kGroups && elements.empty()) elements.insert(noGroup);
    const int base = kind == kUnitPlaced ? kPlacedCounters : kind == kUnitToPlace ? kToPlaceCounters : kRemainingCounters;
    const std::set<int> teachers = s.kind == model::kGroups ? UnitElements(u, model::kTeachers) : std::set<int>{};
    for (int t : teachers) {
      if (kind != 0 && t >= 0 && t < static_cast<int>(teacherUnits.size())) ++teacherUnits[t];
    }
    for (int e : elements) {
      if (e < 0 || e >= rows) continue;
      if (s.kind != model::kGroups || base != kRemainingCounters) Count(s.counters[e], base, state);
      groupTeachers[e].insert(teachers.begin(), teachers.end());
    }
  }
  if (s.kind != model::kGroups) return;
  // Needs a second pass, because a teacher's total is complete only after the last unit has been
  // read.
  for (int g = 0; g < rows; ++g) {
    for (int t : groupTeachers[g]) s.counters[g][kRemainingCounters] += teacherUnits[t];
  }
}

namespace {

int& CommandAfter() {
  static int command = 0;
  return command;
}

}  // namespace

void IssueCommandAfterSelection() {
  // Reading the command also resets it to 0, so a second call posts nothing.
  const int command = std::exchange(CommandAfter(), 0);
  if (command == 0) return;
  platform::Message m;
  m.id = platform::Msg::Command;
  m.commandId = command;
  m.commandSource = platform::CommandSource::Menu;
  platform::PostMsg(services::ShellState().mainWindow, m);
}

void SetCommandAfterSelection(int command) { CommandAfter() = command; }

int RunSelectionToPlace(int kind) {
  SelectionToPlaceState& s = SelectionToPlace();
  s = SelectionToPlaceState{};
  s.elementsAtStart = model::SavePlacingSelectionCopy();
  model::TakeUndoSnapshot(kUndoSelectionToPlace, 0);
  model::RebuildUnitIndex();
  // One place more than the unit count lets unit numbers, which start at 1, index the vector
  // directly.
  s.units.assign(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsValidUnit(u)) s.units[u] = static_cast<std::uint8_t>(ShiftClass(u));
  }
  std::copy_n(model::PlacingCriteriaState().data(), model::kSelectionStateBytes, s.criteriaAtStart.begin());
  if (!LoadUnitSelectionBuffer()) return 0;
  model::SetAllUnitsOverride(false);
  ComputeUnitStates();
  int result = kind;
  // Results 0 to 4 name the next dialog; accepted (5) and cancelled (-1) both leave the loop.
  while (result >= 0 && result <= kUnitCriteriaKind) {
    s.kind = result;
    if (result == kUnitCriteriaKind) {
      std::copy_n(model::PlacingCriteriaState().data(), model::kSelectionStateBytes, s.criteriaAtDialog.begin());
      result = RunUnitSelectionDialog(platform::kNoWindow);
    } else {
      result = RunPlaceSelectionDialog(platform::kNoWindow);
    }
  }
  // The dialogs change the live selection, so cancelling alone undoes nothing: the copies are
  // restored only on a Yes, and with another answer the changes are kept and recorded.
  bool changed = Changed(s);
  if (result == kSelectionCancelled && changed &&
      services::AskYesNoById(kStrAbandonChanges, services::kStyleYesNo | services::kStyleQuestion) == platform::kAnswerYes) {
    model::RestorePlacingSelectionCopy(s.elementsAtStart);
    std::copy(s.criteriaAtStart.begin(), s.criteriaAtStart.end(), model::PlacingCriteriaState().begin());
    changed = false;
  }
  if (changed) RecordChanges(s);
  // Emptied after RecordChanges, which still needs the copies taken at the start.
  s = SelectionToPlaceState{};
  IssueCommandAfterSelection();
  return changed ? 1 : 0;
}

}  // namespace setup
