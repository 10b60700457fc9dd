// The distribution window's commands of this file: the prints of "Archivo",
// the searches and note jumps of "Buscar y Posición", "Editar color
// cursor..." and "Editar notas...", each with its enabling rule.
#include <vector>

#include "departments/department_print.h"
#include "departments/departments.h"
#include "departments/distribution_commands.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_prints.h"
#include "departments/distribution_searches.h"
#include "departments/distribution_texts.h"
#include "departments/notes_dialogs.h"
#include "model/model.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace departments {
namespace {

// Binds the printing, searching and note commands to their ids and appends them to the window's
// table. Searches and the notes dialog hand back a packed note key, which GoToNoteKey turns into a
// cursor move. The prints work on the window's grids, and one handler serves three of them by
// looking at the command id.
constexpr int kUndoEditNotes = 211;
constexpr int kStrDepartmentGridTitle = 4924;  // "Impresión de departamentos"

bool NotesGridFocused() {
  const int grid = GetFocusedGrid();
  return grid == kGrid26 || grid == kGrid32;
}

// The combined view has its teacher rows in grid 26, the separate view in grid 32.
bool TeacherRowsFocused() { return GetFocusedGrid() == (CombinedView() ? kGrid26 : kGrid32); }

void GoToNoteKey(int key) {
  // The low 16 bits are the first argument and the high 16 the second: 0x000C0005 goes to (5, 12).
  // -1 means no note; the mask after the shift drops the sign bits of other negative keys.
  if (key != -1) GoToPairCell(key & 0xFFFF, (key >> 16) & 0xFFFF);
}

void EditNotes(int) {
  // Taken before the dialog runs, so the snapshot holds the notes as they were before editing.
  model::TakeUndoSnapshot(kUndoEditNotes, -1);
  const int key = RunNotesDialog();
  ShowCursorNotes();
  RepaintDistributionLists();
  // The jump comes last, after the lists have been repainted.
  GoToNoteKey(key);
}

void SearchNotes(int) {
  // Remembered before the search, then given the focus again once the cursor has moved.
  const platform::WindowHandle grid = platform::FocusedWindow();
  GoToNoteKey(SearchNotesInGrid());
  if (grid != platform::kNoWindow) platform::GiveFocus(grid);
}

// The general print of a grid as the department print, or its hours.
void PrintGridAsDepartments(int id) {
  std::uint32_t& flags = services::ShellState().programFlags;
  // The flag outlives the command, so 2546 and 2560 clear it; otherwise an earlier hours print
  // would carry over into them.
  flags = id == 2579 ? flags | kHoursPrintFlag : flags & ~kHoursPrintFlag;
  if (id == 2560 && CombinedView()) return;
  const int title = id == 2560 ? kStrTeacherPrintTitle : id == 2579 ? kStrHoursPrintTitle : kStrDepartmentPrintTitle;
  // 2560 prints the teacher grid 32; 2546 and 2579 both print grid 26 and differ in title and
  // hours flag.
  PrintGridAsDepartmentPrint(DistributionWindow().grids[id == 2560 ? kGrid32 : kGrid26], title);
}

}  // namespace

void AddFindingAndPrintCommands(std::vector<Command>& commands) {
  // 1347 calls one function for both roles: argument 0 as the test, 1 as the command. 2520 and
  // 2521 share GoToAdjacentNote, which is bound directly and so receives the id.
  const std::vector<Command> added = {
      {2540, [](int) { PrintDepartmentTotalsCommand(); }, kNoMove, {}},
      {2541, [](int) { PrintGridCommand(kStrDepartmentGridTitle); }, kNoMove | kChosen, {}},
      {2542, [](int) { PrintGridCommand(kStrTeacherGridTitle); }, kNoMove | kChosen | kNotCombined, {}},
      {2543, [](int) { PrintForeignSubjectsCommand(); }, kNoMove | kChosen, {}},
      {2544, [](int) { PrintNoDepartmentGridCommand(); }, kNoMove | kChosen, {}},
      {2545, [](int) { PrintGridNotesCommand(); }, kNoMove | kChosen, {}},
      {2546, PrintGridAsDepartments, kNoMove | kChosen, {}},
      {2560, PrintGridAsDepartments, kNoMove | kChosen | kNotCombined, {}},
      {2579, PrintGridAsDepartments, kNoMove | kChosen, {}},
      {2519, [](int) { SearchSubjectInGrid(); }, kGridFocus, {}},
      {2522, [](int) { SearchTeacherInGrid(); }, kOwnTest, TeacherRowsFocused},
      {2558, SearchNotes, kNoMove | kNotesOfChosen | kOwnTest, [] { return model::DistributionTableUsed() && NotesGridFocused(); }},
      {2520, GoToAdjacentNote, kOwnTest, NotesGridFocused},
      {2521, GoToAdjacentNote, kOwnTest, NotesGridFocused},
      {1347, [](int) { MoveCursorToRowEnd(1); }, kOwnTest, [] { return MoveCursorToRowEnd(0) == 1; }},
      {1732, EditCursorColour, kNoMove | kOwnTest, [] { return CursorColourSlot() >= 0; }},
      {2547, EditNotes, kNoMove | kChosen, {}},
  };
  commands.insert(commands.end(), added.begin(), added.end());
}

}  // namespace departments
