// The groups of the listed units reshaped: groups of different levels or
// courses separated, the groups an entry shares written into it, and chosen
// groups deleted.
#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/group_separation.h"
#include "model/model.h"
#include "model/relations/multiple_groups.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/element_selection.h"
#include "units/dialogs/join_option_dialogs.h"
#include "units/links/unit_item_removal.h"
#include "units/links/unit_words.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kStrShowRooms = 182;
constexpr int kStrShowGroupsInPlace = 284;
constexpr int kStrDifferentiateGroups = 4238;
constexpr int kStrGroupsToDelete = 509;           // "Elija grupos para borrar"
constexpr int kStrDeleteEntriesOfGroups = 327;
constexpr int kCmdSeparateByCourse = 1290;
constexpr int kUndoSeparateByLevel = 124;
constexpr int kUndoSeparateByCourse = 125;
constexpr int kUndoDifferentiate = 123;
constexpr int kUndoDeleteGroups = 102;
constexpr int kHideRoomsByte = 82;
constexpr int kGroupsAtEndByte = 83;

// Rewrites every valid listed unit that the edit changes.
template <class Edit>
void EditListedUnits(Edit edit) {
  // The edit works on a copy of the unit's words and answers whether it changed them; on false
  // nothing is written back. Callers park the selection and take the undo snapshot before coming
  // here, and reapply the selection afterwards.
  for (int unit : ValidSelectedUnits()) {
    UnitWords words = ReadUnitWords(unit);
    if (edit(words)) WriteUnitWords(unit, words);
  }
  model::Model().modifiedFlags |= kUnitsChanged;
}

bool IsChosenGroup(int group) {
  // The range is tested before the array is read, so a group number outside it counts as not
  // chosen.
  return group >= 0 && group < model::kElementMarkArraySize && (model::ElementMarkArray()[group] & ui::kMarkChosen) != 0;
}

// The chosen groups leave the unit; with whole runs, a run whose groups
// were all chosen goes with them (a unit keeps at least its last run).
bool DeleteChosenGroups(UnitWords& words, bool wholeRuns) {
  // The copy is needed when the first pass empties the unit. Take a unit with one run holding only
  // group 3, with 3 chosen and whole runs asked for: no entry is left, so the copy comes back and
  // the second pass takes out group 3 but keeps the run.
  const UnitWords whole = words;
  const bool changed = RemoveGroupsFromRuns(words, IsChosenGroup, wholeRuns);
  if (words.entries.empty()) {
    words = whole;
    RemoveGroupsFromRuns(words, IsChosenGroup, false);
  }
  return changed;
}

}  // namespace

// Both separating commands call this before they ask or change anything. Either preference bit
// being set shows its message and stops the command.
bool ItemsShownInPlace() {
  if (services::pref::AnyBit(kHideRoomsByte, 1)) {
    services::ShowErrorById(kStrShowRooms);
    return false;
  }
  if (services::pref::AnyBit(kGroupsAtEndByte, 1)) {
    services::ShowErrorById(kStrShowGroupsInPlace);
    return false;
  }
  return true;
}

void SeparateGroupsOfSelection(int id) {
  if (!ItemsShownInPlace()) return;
  const bool byCourse = id == kCmdSeparateByCourse;
  ParkUnitsSelection();
  // The snapshot has to come before the separation, or undo would bring back the units already
  // separated.
  model::TakeUndoSnapshot(byCourse ? kUndoSeparateByCourse : kUndoSeparateByLevel, 0);
  const std::vector<int> units = ValidSelectedUnits();
  if (model::SeparateBlockGroups(kListKindUnits, byCourse ? model::kSeparateByCourse : model::kSeparateByLevel, units) > 0) {
    model::Model().modifiedFlags |= kUnitsChanged;
  }
  ReapplyUnitSelection();
}

void DifferentiateGroups(int) {
  if (!ItemsShownInPlace()) return;
  const int options = AskThreeOptions(UnitsWindow().window);
  // A negative answer means no options were given, and nothing has been touched yet.
  if (options < 0) return;
  // The extra question comes up only with the confirm bit among the options, and its second button
  // is the default.
  if ((options & kOptionConfirm) != 0 &&
      services::AskYesNoById(kStrDifferentiateGroups, services::kStyleQuestion | services::kStyleSecondDefault) != platform::kAnswerYes) {
    return;
  }
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDifferentiate, 0);
  EditListedUnits([options](UnitWords& words) { return DifferentiateEntries(words, options); });
  ReapplyUnitSelection();
}

void DeleteGroupsFromSelection(int) {
  services::ShellState().dialogPurposeCode = 0;
  if ((ui::RunHazSelImpresion(UnitsWindow().window, services::LoadResString(kStrGroupsToDelete), ui::kOfferAll, model::kGroups) & 0xFFFF) < 1) {
    return;
  }
  const int answer = services::AskYesNoCancelById(kStrDeleteEntriesOfGroups, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(kUndoDeleteGroups, 0);
  // Yes also removes the runs whose groups were all chosen; No takes out just the groups. Cancel
  // has already left without a snapshot.
  const bool wholeRuns = answer == platform::kAnswerYes;
  EditListedUnits([wholeRuns](UnitWords& words) { return DeleteChosenGroups(words, wholeRuns); });
  ReapplyUnitSelection();
}

}  // namespace units
