// The commands of the distribution window that change the distribution, with
// their enabling rules; they join the window's command table.
#include <algorithm>

#include "departments/distribution_commands.h"
#include "departments/distribution_editing.h"
#include "departments/distribution_parts.h"
#include "editors/editors.h"
#include "model/model.h"
#include "platform/window.h"

namespace departments {
namespace {

// Ties command ids to handlers, flags and enabling tests, and appends them to the window's table.
// The small predicates read the cursor cell, the focused grid or the model on each call and change
// nothing, so they can serve as tests. A handler that changes pairs ends in the window's refresh,
// while hours and automatic notes only mark the data modified and repaint the lists.
bool CellHoldsPair() { return CursorCell().HoldsPair(); }
bool CellNamesSubject() { return CursorSubject() >= 0; }
bool PairsExist() { return model::DistributionPairCount() > 0; }
bool BlocksExist() { return model::BlockCount() > 0; }

// Teacher 0 in a pair means a copy without teacher, so the cell must name a teacher above 0 as
// well as a pair.
bool TeacherCell() {
  const int grid = GetFocusedGrid();
  if (grid != kGrid26 && grid != kGrid32) return false;
  const CellPair cell = CursorCell();
  return cell.pair >= 0 && cell.teacher > 0;
}

// In list 30 a subject row is enough, because CursorSubject reads the subject from the row key and
// no pair is needed.
bool OwnDepartmentSubject() {
  return CellHoldsPair() || (GetFocusedGrid() == kGrid30 && CellNamesSubject());
}

bool CursorNoteExists() { return FindCursorNote() >= 0; }

// The commands that end in the window's refresh when they changed pairs.
void WithRefresh(int (*command)()) {
  // A result of 0 (cancelled or nothing changed) leaves the window as it is.
  if (command() > 0) RefreshAfterPairChange();
}

void EditTeacherHours(int) {
  const DistributionWindowState& w = DistributionWindow();
  constexpr int kStatedHoursField = 140;
  // A negative current teacher is passed as element 0. The lists are repainted afterwards whatever
  // the edit gave.
  editors::EditFieldBySelection(w.window, model::kTeachers, kStatedHoursField, std::max(w.currentTeacher, 0));
  RepaintDistributionLists();
}

void SetHoursToAssigned(int) {
  if (SetStatedHoursToAssigned() == 0) return;
  model::MarkDataModified();
  RepaintDistributionLists();
}

void AutomaticNotes(int id) {
  // 2556 adds the origin notes; the other id bound here, 2557, adds the block split notes.
  if ((id == 2556 ? AddOriginNotes() : AddBlockSplitNotes()) == 0) return;
  model::MarkDataModified();
  RepaintDistributionLists();
}

}  // namespace

void AddEditingCommands(std::vector<Command>& commands) {
  // Rows with kOwnTest carry a test in the fourth column, the others leave it empty. 2534 is the
  // one kOwnTest row without kNoMove: its test also passes while moveSource is 0 or more, so the
  // same command can drop a pending move. 2512 and 2513 call one function with ask 0 as test and
  // ask 1 as command.
  const std::vector<Command> editing = {
      {2509, RemoveTeacherAtCursor, kNoMove | kOwnTest, TeacherCell},
      {2510, RemoveTeachersOfDepartments, kNoMove | kOwnTest, ChosenDepartmentsHaveAssignedHours},
      {2524, RemoveTeachersOfChosenTeachers, kNoMove | kOwnTest, PairsExist},
      {2511, DeletePairAtCursor, kNoMove | kOwnTest, CellHoldsPair},
      {2512, [](int) { if (DeleteSubjectsOfDepartments(1, 0) > 0) RefreshAfterPairChange(); }, kNoMove | kOwnTest,
       [] { return DeleteSubjectsOfDepartments(0, 0) > 0; }},
      {2513, [](int) { if (DeleteSubjectsOfDepartments(1, 1) > 0) RefreshAfterPairChange(); }, kNoMove | kOwnTest,
       [] { return DeleteSubjectsOfDepartments(0, 1) > 0; }},
      {2523, [](int) { WithRefresh(DeleteChosenSubjects); }, kNoMove | kOwnTest, PairsExist},
      {2515, DeleteCursorNote, kNoMove | kOwnTest, CursorNoteExists},
      {2555, [](int) { WithRefresh(SetUnassignedCopiesCommand); }, kNoMove, {}},
      {2504, [](int) { WithRefresh(AddPairsFromBlocks); }, kNoMove | kOwnTest, BlocksExist},
      {2514, DuplicatePairAtCursor, kNoMove | kOwnTest, CellNamesSubject},
      {2517, ChangeTeacherAtCursor, kNoMove | kOwnTest, CellHoldsPair},
      {2525, ChangeTeacherAtCursor, kNoMove | kOwnTest, CellHoldsPair},
      {2518, ChangeDepartmentAtCursor, kNoMove | kOwnTest, CellHoldsPair},
      {2559, ChangeOwnDepartmentOfSubject, kNoMove | kOwnTest, OwnDepartmentSubject},
      {2550, ReturnSubjectsToOwnDepartment, kNoMove | kOwnTest, PairsExist},
      {2552, MoveUnassignedSubjects, kNoMove | kOwnTest, PairsExist},
      {2505, EditTeacherHours, kNoMove, {}},
      {2563, SetHoursToAssigned, kAlways, {}},
      {2534, MoveCursorPair, kOwnTest, [] { return DistributionWindow().moveSource >= 0 || CellHoldsPair(); }},
      {2535, MoveCursorPair, kNoMove | kOwnTest, CellHoldsPair},
      {2556, AutomaticNotes, kNoMove | kOwnTest, PairsExist},
      {2557, AutomaticNotes, kNoMove | kOwnTest, [] { return PairsExist() && BlocksExist(); }},
  };
  commands.insert(commands.end(), editing.begin(), editing.end());
}

}  // namespace departments
