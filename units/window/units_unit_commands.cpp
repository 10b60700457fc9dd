// The commands of the units window that change units: deleting the cursor
// unit, taking chains out of place, the fix codes and their summary, the
// copies of a unit in chosen cells, the marks of a unit and of its entries,
// the last marks of chains, and the minimum days of the clusters of linked
// units.
#include <string>

#include "editors/days_hours.h"
#include "model/lists/unit_chain_edits.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "ui/tutorship_requests.h"
#include "units/links/minimum_days.h"
#include "units/units.h"
#include "units/window/units_commands.h"
#include "units/window/units_window.h"
#include "platform/menu.h"

namespace units {
namespace {

// Commands that change the cursor unit, its chain or the listed units, and then repaint, or
// reapply the selection when the set of units may have changed. The fix codes of chains go through
// UpdateChainFlagBits, where a mode says how the given code meets the one already there. The bulk
// fix and last mark commands ask first, then park the selection and take the undo snapshot before
// the first change. The check of minimum days walks the clusters with one shared work object and
// can end by selecting the cluster where the user stopped.
constexpr int kStrDeleteUnit = 45;
constexpr int kStrDetachFromChain = 154;
constexpr int kStrNotAllJ = 282;
constexpr int kStrUnitNumber = 878;
constexpr int kStrLeastDays = 391;
constexpr int kStrNoClusterTooWide = 393;
constexpr int kStrContinue = 118;
constexpr int kUndoDetach = 142;
constexpr int kUndoDeleteUnit = 146;
constexpr int kUndoFixSelection = 164;
constexpr int kUndoLastMarks = 186;
constexpr int kUndoClearLastMarks = 187;
constexpr int kCodeLinkedUnits = 18;
constexpr int kChangedMark = model::kUnitMarkM;

// Chain flag modes of UpdateChainFlagBits.
constexpr int kClearEqual = 0;
constexpr int kSetWhenNone = 1;
constexpr int kToggle = 2;
constexpr int kClearAny = 3;
constexpr int kAdd = 4;

bool Yes(int answer) { return answer == platform::kAnswerYes; }
bool AskNoFirst(int id) { return Yes(services::AskYesNoById(id, services::kStyleQuestion | services::kStyleSecondDefault)); }

// One bulk fix command: the question to ask, and the mode and code passed on for each unit.
struct SelectionFix {
  int command;
  int question;
  int mode;
  int code;
};
constexpr SelectionFix kSelectionFixes[] = {{1472, 35, kSetWhenNone, kFixUpper}, {1473, 36, kClearEqual, kFixUpper},
                                            {1475, 38, kSetWhenNone, kFixLower}, {1476, 39, kClearEqual, kFixLower},
                                            {1468, 116, kAdd, kFixJ}};

// Any id other than 1471 and 1474 falls through to kFixJ.
int CursorToggleCode(int id) { return id == 1471 ? kFixUpper : id == 1474 ? kFixLower : kFixJ; }

}  // namespace

// Invalid units stay in this list; ValidSelectedUnits leaves them out. Both return a copy of the
// numbers, so a loop over it does not depend on the live list, but the numbers go stale once units
// are inserted or deleted.
std::vector<int> SelectedUnits() {
  std::vector<int> units;
  const model::SelectionList& list = model::UnitSelectionList();
  for (int p = 0; p < list.count; ++p) units.push_back(model::SelectedItemAt(p));
  return units;
}

std::vector<int> ValidSelectedUnits() {
  std::vector<int> units;
  const model::SelectionList& list = model::UnitSelectionList();
  for (int p = 0; p < list.count; ++p) {
    const int unit = model::SelectedItemAt(p);
    if (model::IsUnitInvalid(unit) == 0) units.push_back(unit);
  }
  return units;
}

void DeleteCursorUnit(int) {
  const int unit = CursorUnit();
  if (!AskNoFirst(kStrDeleteUnit)) return;
  // The snapshot must still hold the unit, so it comes before the deletion.
  model::TakeUndoSnapshot(kUndoDeleteUnit, unit);
  model::DeleteUnit(unit);
  ReapplyUnitSelection();
}

void UnplaceWithIncompatibles(int) {
  if (UnplaceUnitWithRelated(CursorUnit()) == 1) RepaintUnitsPane();
}

void FindMeetingAtCursorUnit(int) {
  // The finder may be unset, and then the command does nothing. Only a result of 1 rebuilds the
  // selection; the other meeting commands follow the same rule.
  const auto& find = ui::TutorshipWindows().meetingFinderForUnit;
  if (find && find(UnitsWindow().window, CursorUnit()) == 1) ReapplyUnitSelection();
}

void FindMeetingAtChosenCell(int) {
  const auto& find = ui::TutorshipWindows().meetingFinderAtChosenCell;
  if (find && find(UnitsWindow().window) == 1) ReapplyUnitSelection();
}

void ClearMeetingSubjects(int) {
  const auto& clear = ui::TutorshipWindows().clearMeetingSubjects;
  if (clear && clear(UnitsWindow().window) == 1) ReapplyUnitSelection();
}

void OpenTeachingTeamsOfUnits(int id) {
  if (const auto& teams = ui::TutorshipWindows().teachingTeams) teams(id, true, kOpenUnitsCommand);
}

void DetachFromChain(int) {
  const int unit = CursorUnit();
  // A chain of one unit has nothing to be detached from, so it returns without asking.
  if (model::CountChainUnits(unit) < 2 || !AskNoFirst(kStrDetachFromChain)) return;
  model::TakeUndoSnapshot(kUndoDetach, unit);
  model::DetachUnitFromChain(unit);
  RepaintUnitsPane();
}

void ToggleCursorFixCode(int id) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  model::UpdateChainFlagBits(unit, kToggle, CursorToggleCode(id));
  RepaintUnitsPane();
}

void FixSelectedUnits(int id) {
  for (const SelectionFix& fix : kSelectionFixes) {
    if (fix.command != id) continue;
    // The kAdd row, command 1468, needs a double confirmation; the others ask once with No as the
    // default.
    const bool asked = fix.mode == kAdd ? Yes(services::AskTwiceById(fix.question)) : AskNoFirst(fix.question);
    if (!asked) return;
    ParkUnitsSelection();
    model::TakeUndoSnapshot(kUndoFixSelection, 0);
    for (int unit : ValidSelectedUnits()) model::UpdateChainFlagBits(unit, fix.mode, fix.code);
    RepaintUnitsPane();
  }
}

// All or nothing: one valid unit whose fix code is not 3 stops the command before the question.
// Codes 3, 3 and 1 give the error and change no unit. Invalid units are passed over both in this
// check and in the clearing.
void UnfixJSelectedUnits(int) {
  const model::SelectionList& list = model::UnitSelectionList();
  for (int p = 0; p < list.count; ++p) {
    const int unit = model::SelectedItemAt(p);
    if (model::IsUnitInvalid(unit) == 0 && model::GetUnitFixCode(unit) != 3) {
      services::ShowErrorById(kStrNotAllJ);
      RepaintCursorRow();
      return;
    }
  }
  if (!Yes(services::AskTwiceById(117))) return;
  for (int unit : ValidSelectedUnits()) model::UpdateChainFlagBits(unit, kClearAny, 0);
  RepaintUnitsPane();
}

// The mark changes the data: the save question must know of it.
void ToggleChangedMark(int) {
  const model::Words record = model::UnitRelationRecordAt(CursorUnit());
  // The exclusive or flips this mark alone and keeps the other bits of the word.
  model::SetWordAt(record, 0, model::WordAt(record, 0) ^ kChangedMark);
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintCursorRow();
}

void ShowFixedSummary(int) { ShowFixedUnitsSummary(UnitsWindow().window); }

void DuplicateInChosenCells(int) {
  // The fix code is settled before the cells are chosen; the copies are made later, when the days
  // and hours window calls PlaceCursorUnitInChosenCells.
  if (ValidCursorUnit() == 0 || !AskChosenCellsFixCode(UnitsWindow().window)) return;
  editors::OpenDaysHoursWindow(editors::kDaysHoursDuplicateUnit, 0, PlaceCursorUnitInChosenCells);
}

void SetFollowingFixCode(int id) {
  constexpr int kCodes[] = {kFixUpper, kFixLower, kFixJ};
  // The remainder picks the code: 0 gives kFixUpper, 1 kFixLower and 2 kFixJ, so a parameter of 4
  // also gives kFixLower.
  const int code = kCodes[platform::CommandParameter(id) % 3];
  int& current = UnitsWindow().placementFixCode;
  // Choosing the code already in force turns it off.
  current = current == code ? kFixNone : code;
  UpdateUnitsMenuChecks();
}

void ToggleFixedTeacher(int) {
  const CursorItem item = ItemAtCursor();
  if (item.kind != model::kItemTeacher || item.value <= 0) return;
  // An entry's words run room, subject, teacher, and the fixed bits are kept in the subject word:
  // one word back from the teacher here, one word forward from the room in ToggleFixedRoom.
  const model::Words word1 = const_cast<model::Words>(item.address) - model::kWordBytes;
  model::SetWordAt(word1, 0, model::WordAt(word1, 0) ^ model::kEntryTeacherFixed);
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintCursorRow();
}

void ToggleFixedRoom(int) {
  if (ValidCursorUnit() == 0) return;
  const CursorItem item = ItemAtCursor();
  if (item.kind != model::kItemRoom) return;
  const model::Words word1 = const_cast<model::Words>(item.address) + model::kWordBytes;
  const int word = model::WordAt(word1, 0);
  // An empty room can only lose the bit: value 0 clears it whatever its state, while room 12
  // without the bit gets it.
  const bool clear = (word & model::kEntryRoomFixed) != 0 || item.value == 0;
  model::SetWordAt(word1, 0, clear ? word & ~model::kEntryRoomFixed : word | model::kEntryRoomFixed);
  model::Model().modifiedFlags |= kUnitsChanged;
  RepaintCursorRow();
}

void ToggleLastMark(int) {
  const int unit = ValidCursorUnit();
  if (unit == 0) return;
  ToggleChainLastMark(unit);
  RepaintUnitsPane();
}

void LastMarksOfSelection(int id) {
  const bool set = id == 1492;
  if (!AskNoFirst(set ? 112 : 113)) return;
  ParkUnitsSelection();
  model::TakeUndoSnapshot(set ? kUndoLastMarks : kUndoClearLastMarks, 0);
  for (int unit : ValidSelectedUnits()) {
    // Clearing first gives the toggle a known start, so it can only set the mark. Toggling alone
    // would take the mark off chains that had it, and two listed units of one chain would cancel
    // each other.
    model::ClearChainLastMarks(unit);
    if (set) ToggleChainLastMark(unit);
  }
  RepaintUnitsPane();
}

void ShowUnitMinimumDays(int) {
  const int unit = CursorUnit();
  if (unit == 0) return;
  // A new work object, so no cluster counts as already reached.
  MinimumDaysWork work(model::UnitCount());
  DayCounts counts{};
  MinimumDaysOfCluster(work, unit, counts, kShowMinimumDays);
}

void CheckMinimumDays(int) {
  const int units = model::UnitCount();
  const int days = model::DayCount();
  MinimumDaysWork work(units);
  int stoppedAt = 0;
  bool exceeded = false;
  for (int unit = 1; unit <= units && stoppedAt == 0; ++unit) {
    // Units reached through an earlier cluster are skipped, so a cluster is computed once, from
    // its lowest valid unit. If 2, 5 and 9 are linked, 2 does the work and 5 and 9 are passed
    // over.
    if (model::IsUnitInvalid(unit) != 0 || work.reached[static_cast<std::size_t>(unit)] != 0) continue;
    DayCounts counts{};
    // The days are in the low 16 bits of the result.
    const int least = MinimumDaysOfCluster(work, unit, counts, kSilentMinimumDays) & 0xFFFF;
    if (least <= days) continue;
    exceeded = true;
    const std::string text = services::LoadResString(kStrUnitNumber) + ": " + std::to_string(unit) + "\n" +
                             services::LoadResString(kStrLeastDays) + std::to_string(least);
    // Any answer but yes stops the loop here. Units start at 1, which leaves 0 free to mean not
    // stopped.
    if (!Yes(services::AskYesNoWithLines(kStrContinue, services::kStyleQuestion, 0, text))) stoppedAt = unit;
  }
  if (!exceeded) {
    std::string text = services::LoadResString(kStrNoClusterTooWide);
    // The first 5 in the loaded text stands for the days of the week and is replaced by the real
    // count, so 6 days puts a 6 there. One character is replaced, which fits counts of one digit.
    const std::size_t five = text.find('5');
    if (five != std::string::npos) text[five] = static_cast<char>('0' + days);
    services::ShowNoticeText(text);
    return;
  }
  // With yes to every warning there is no cluster to show, and the selection stays as it was.
  if (stoppedAt == 0) return;
  // The cursor is stored before the new criterion changes the list, so the history keeps the place
  // the user came from.
  model::StoreCursorInHistory();
  AddUnitCriterion(0, kCodeLinkedUnits, stoppedAt);
}

}  // namespace units
