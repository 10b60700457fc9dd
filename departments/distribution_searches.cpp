// The cursor commands of the distribution grids that go to a named place:
// the end of the row, the next cell of a chosen subject, the row of a chosen
// teacher, the next or previous note, the cell of a pair's key and the
// heading of a department; and the colour slot of the element under the
// cursor for "Editar color cursor...".
#include <algorithm>
#include <climits>

#include "departments/distribution_cells.h"
#include "departments/distribution_note_places.h"
#include "departments/distribution_parts.h"
#include "departments/distribution_searches.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/program_preferences.h"
#include "ui/colour_schemes.h"
#include "ui/element_chooser.h"
#include "ui/owner_draw.h"

namespace departments {
namespace {

constexpr int kStrDataNotFound = 181;  // "No se ha encontrado el dato"
constexpr int kPrefColourAssociation = 134;  // per kind: bits 2-3 the table of the data colours
constexpr int kNextNoteCommand = 2521;

platform::WindowHandle Grid(int grid) { return DistributionWindow().grids[grid]; }

// The subject cells of a grid row (none for headings and totals).
std::vector<RowCell> CellsOfRow(const RowKey& key) {
  // Covers an empty or missing row, so callers can take the size of the result without checking
  // the key first.
  if (key.key < 0) return {};
  if (key.key < kLevelRowBase) return TeacherRowCells(key.key);
  if (key.key < kHeadingRowBase) return LevelRowCells(key.department, key.key - kLevelRowBase, DistributionWindow().scratch);
  return {};
}

bool ColumnVisible(int grid, int column) {
  const GridView& v = DistributionWindow().views[grid];
  // The range leaves out its end: firstColumn 3 with 5 visible columns shows 3 to 7.
  return column >= v.firstColumn && column < v.firstColumn + v.visibleColumns;
}

// Scrolls the grid so that the column shows, by the scroll bar's own path.
void ShowColumn(int grid, int column) {
  if (ColumnVisible(grid, column)) return;
  const GridView& v = DistributionWindow().views[grid];
  // The count less one is the distance from the first to the last visible column, held at 0 for a
  // grid too narrow to show any.
  ScrollGridToColumn(grid, services::ScrollToShow(v.firstColumn, std::max(v.visibleColumns - 1, 0), column));
}

void PutCursor(int grid, int row, int column) {
  platform::SetListCurrent(Grid(grid), row);
  // A column of -1 moves only the row and leaves the cursor column where it was. The foreign
  // subjects list has no cursor column, so it too gets just the row.
  if (column >= 0 && grid != kGrid30) {
    DistributionWindow().views[grid].cursorColumn = column;
    ShowColumn(grid, column);
  }
  platform::InvalidateWindow(Grid(grid));
}

int ChooseToSearch(int kind, int markMode) {
  // The context applies to this one dialog and is put back to 0, as the chooser's state is shared
  // with its other users.
  ui::ElementChooser().context = ui::kContextSearchBackwards;
  const int chosen = ui::ChooseElement(DistributionWindow().window, model::RememberedElements()[kind], markMode, kind, 0, 0);
  ui::ElementChooser().context = 0;
  return chosen;
}

// The column of the subject's cell in a row of grids 0-2 or, in the
// foreign subjects list, 0 for the subject's own row; -1 none.
int SubjectColumn(int grid, const RowKey& key, int subject) {
  if (grid == kGrid30) return key.key == subject ? 0 : -1;
  return CellOfSubject(CellsOfRow(key), subject);
}

struct NoteTarget {
  int row = -1;
  int column = -1;  // -1: a one-cell row, the cursor column stays
};

// The note places of a row ordered by column, with a note.
std::vector<NotePlace> NotedPlaces(int grid, const RowKey& key) {
  std::vector<NotePlace> places = NotePlacesOfRow(key, grid == kGrid26);
  // Places without a note go first, so that callers can treat every place left as a hit.
  std::erase_if(places, [](const NotePlace& p) { return model::FindNote(p.owner, p.item) < 0; });
  std::sort(places.begin(), places.end(), [](const NotePlace& a, const NotePlace& b) { return a.column < b.column; });
  return places;
}

// Looks along the start row strictly beyond the cursor column, then through whole rows. With notes
// in columns 1, 2 and 5 and the cursor at 2, next finds 5 and previous finds 1. An empty target,
// row -1, means there is none up to the end of the list.
NoteTarget FindAdjacentNote(int grid, int row, int column, bool next) {
  const platform::WindowHandle list = Grid(grid);
  const int count = platform::ListCount(list);
  for (int r = row; r >= 0 && r < count; r += next ? 1 : -1) {
    const RowKey key = RowKeyAt(list, r);
    const bool oneCell = key.key >= kHeadingRowBase;
    std::vector<NotePlace> places = NotedPlaces(grid, key);
    // Turned round so that the first hit is the one nearest to the cursor when going back.
    if (!next) std::reverse(places.begin(), places.end());
    for (const NotePlace& p : places) {
      if (oneCell) {
        // A heading or total row has no columns to compare, so it counts only when it is not the
        // row the search began in; otherwise the search would stay there for ever.
        if (r != row) return {r, -1};
      } else if (next ? p.column > column : p.column < column) {
        return {r, p.column};
      }
    }
    // From the second row on any column counts, so the limit is set below the first or above the
    // last possible one.
    column = next ? -1 : INT_MAX;
  }
  return {};
}

int ColourTableOf(int kind) {
  const std::uint8_t bit = kind == model::kSubjects ? kSubjectDataColoursBit : kTeacherDataColoursBit;
  if (!services::pref::AnyBit(kPrefViewBits, bit)) return BackgroundTable();
  // A preference byte of 9 (binary 1001), for example, gives table 2.
  return (services::pref::Byte(kPrefColourAssociation + kind) >> 2) & 3;
}

int SlotWithTable(int kind, int element) {
  const int slot = ElementColourIndex(kind, element);
  // Packs the table above the six bits of the slot: slot 10 in table 2 becomes 10 + 128 = 138.
  // EditCursorColour takes the two apart again with >> 6 and & 63.
  return slot < 0 ? -1 : (slot & 63) | ColourTableOf(kind) << 6;
}

}  // namespace

// With act 0 it only tells whether the command would change anything, 1 or 0; otherwise it also
// makes the move. Both uses share the same tests, so the answer and the action cannot differ.
int MoveCursorToRowEnd(int act) {
  const int grid = GetFocusedGrid();
  if (grid < 0) return 0;
  const int row = platform::ListCurrent(Grid(grid));
  if (row < 0) return 0;
  const RowKey key = RowKeyAt(Grid(grid), row);
  GridView& v = DistributionWindow().views[grid];
  if (grid == kGrid30) {
    if (key.key < 0 || key.key >= kForeignHeadingRow) return 0;
    model::DistributionScratch& scratch = DistributionWindow().scratch;
    model::SubjectSpread(key.key, scratch, -1, nullptr);
    // The row has one cell for each department with copies, so their number less one is the last
    // cell, and -1 means that there are none. Here the row is only scrolled, as it has no cursor
    // cell.
    const int last = static_cast<int>(std::count_if(scratch.copies.begin(), scratch.copies.begin() + model::kDepartmentSlots,
                                                    [](std::int16_t c) { return c != 0; })) - 1;
    if (last < 0 || ColumnVisible(grid, last)) return 0;
    if (act == 0) return 1;
    ShowColumn(grid, last);
    platform::InvalidateWindow(Grid(grid));
    return 1;
  }
  const int last = static_cast<int>(CellsOfRow(key).size()) - 1;
  // Nothing to do only if the cursor is on the last cell and that cell is in view; a cursor
  // scrolled out of sight still counts as work.
  if (last < 0 || (v.cursorColumn == last && ColumnVisible(grid, last))) return 0;
  if (act == 0) return 1;
  PutCursor(grid, row, last);
  ShowCursorNotes();
  return 1;
}

void SearchSubjectInGrid() {
  const int grid = GetFocusedGrid();
  if (grid < 0) return;
  const platform::WindowHandle list = Grid(grid);
  const int subject = ChooseToSearch(model::kSubjects, ui::kChooseAny);
  if (subject >= 0) {
    const bool backwards = ui::ChooserPreference(ui::kBackwardsSubjects);
    int row = platform::ListCurrent(list);
    int column = DistributionWindow().views[grid].cursorColumn;
    if (row < 0) {
      row = 0;
      column = -1;
    }
    const int step = backwards ? -1 : 1;
    // A subject has a single row in this list, so the search first steps off the current one; in
    // the other grids the current row is searched too, beyond the cursor.
    if (grid == kGrid30) row += step;
    NoteTarget found;
    for (int r = row; r >= 0 && r < platform::ListCount(list) && found.row < 0; r += step) {
      const int at = SubjectColumn(grid, RowKeyAt(list, r), subject);
      // Only the first row compares with the cursor column: from column 3 forwards, a hit at 3 is
      // passed over and one at 4 is taken. After it the limit lets every column through.
      if (at >= 0 && (grid == kGrid30 || (backwards ? at < column : at > column))) found = {r, at};
      column = backwards ? INT_MAX : -1;
    }
    if (found.row < 0) services::ShowNoticeById(kStrDataNotFound);
    else PutCursor(grid, found.row, found.column);
  }
  // Reached after a cancelled dialog as well, so the keyboard always returns to the grid.
  platform::GiveFocus(list);
}

void SearchTeacherInGrid() {
  // The teacher rows are in one grid or the other depending on the view, and the command works
  // only while that grid has the focus.
  const int grid = CombinedView() ? kGrid26 : kGrid32;
  if (GetFocusedGrid() != grid) return;
  const platform::WindowHandle list = Grid(grid);
  const int teacher = ChooseToSearch(model::kTeachers, ui::kChooseAnyButNone);
  if (teacher > 0) {
    const int step = ui::ChooserPreference(ui::kBackwardsOthers) ? -1 : 1;
    int found = -1;
    // Starts one row past the current one, so repeating the search does not find the same row
    // again. With no current row, -1, a forward search begins at row 0.
    for (int r = platform::ListCurrent(list) + step; r >= 0 && r < platform::ListCount(list); r += step) {
      if (RowKeyAt(list, r).key == teacher) {
        found = r;
        break;
      }
    }
    if (found < 0) services::ShowNoticeById(kStrDataNotFound);
    else PutCursor(grid, found, -1);
  }
  platform::GiveFocus(list);
}

void GoToAdjacentNote(int command) {
  const int grid = GetFocusedGrid();
  if (grid != kGrid26 && grid != kGrid32) return;
  int row = platform::ListCurrent(Grid(grid));
  int column = DistributionWindow().views[grid].cursorColumn;
  if (row < 0) {
    row = 0;
    column = -1;
  }
  // Any command other than the next-note one searches backwards.
  const NoteTarget target = FindAdjacentNote(grid, row, column, command == kNextNoteCommand);
  if (target.row < 0) {
    services::ShowNoticeById(kStrDataNotFound);
  } else {
    PutCursor(grid, target.row, target.column);
    ShowCursorNotes();
  }
  platform::GiveFocus(Grid(grid));
}

// Puts the cursor of each grid on the row and cell of a pair or note, every grid for itself; one
// without a match keeps its cursor. Rows are tried from the bottom up, so a heading is taken only
// if no row below it matched.
void GoToPairCell(int owner, int item) {
  const bool subjectItem = item >= 0 && item < model::ElementCount(model::kCountSubjects);
  const int ownDepartment = subjectItem ? model::OwnDepartmentOf(item) : -1;
  const int department = model::OwnerDepartment(owner);
  for (int grid : {kGrid30, kGrid32, kGrid28, kGrid26}) {
    if (grid == kGrid32 && CombinedView()) continue;
    const platform::WindowHandle list = Grid(grid);
    for (int row = platform::ListCount(list) - 1; row >= 0; --row) {
      const RowKey key = RowKeyAt(list, row);
      int column = -1;
      if (grid == kGrid30) {
        if (key.key != item) continue;
      } else if (key.key < kLevelRowBase) {
        if (owner != TeacherOwnerWord(key.key)) continue;
        const std::vector<RowCell> cells = TeacherRowCells(key.key);
        // The teacher row's own note sits one past the last cell, where the empty cursor mark is
        // drawn. A subject the teacher no longer has falls back to cell 0, so the cursor still
        // lands on the right teacher.
        column = item == model::kTeacherRowNote ? static_cast<int>(cells.size()) : std::max(CellOfSubject(cells, item), 0);
      } else if (key.key < kHeadingRowBase) {
        const int level = key.key - kLevelRowBase;
        // This grid also accepts the subject's own department, so that a pair given to another
        // department is found there too.
        const bool ofDepartment = key.department == department || (grid == kGrid28 && key.department == ownDepartment);
        if (item >= model::kHeadingNote || !ofDepartment) continue;
        const std::vector<RowCell> cells = CellsOfRow(key);
        if (item == model::kLevelNoteBase + level) column = static_cast<int>(cells.size());
        else if (subjectItem) column = CellOfSubject(cells, item);
        // The level belongs to the department but lacks the subject, so the search goes on to the
        // rows above.
        if (column < 0) continue;
      } else {
        // Takes the department out of a heading or total key alike, which needs the row bases to
        // lie whole hundreds apart and departments to stay below 100: a key 105 above the heading
        // base gives 5.
        const int d = (key.key - kHeadingRowBase) % 100;
        const bool heading = key.key < kTotalRowBase;
        const bool matches = heading ? d == department || (grid == kGrid28 && d == ownDepartment)
                                     : d == department && item == (key.key < kTeachersTotalRowBase ? model::kDepartmentTotalNote
                                                                                                   : model::kTeachersTotalNote);
        if (!matches) continue;
        column = 0;
      }
      PutCursor(grid, row, column);
      break;
    }
  }
  RepaintDistributionLists();
}

void ScrollGridsToDepartment(int department) {
  if (department < 0 || department > model::kFictitiousLevel) return;
  for (int grid : {kGrid32, kGrid28, kGrid26}) {
    if (grid == kGrid32 && CombinedView()) continue;
    const platform::WindowHandle list = Grid(grid);
    for (int row = 0; row < platform::ListCount(list); ++row) {
      // Only the scroll position changes; the current row and the cursor column stay, and a grid
      // without this heading is left as it is.
      if (RowKeyAt(list, row).key == kHeadingRowBase + department) {
        platform::SetListTopIndex(list, row);
        break;
      }
    }
  }
  RepaintDistributionLists();
}

int CursorColourSlot() {
  const int grid = GetFocusedGrid();
  if (grid < 0) return -1;
  const platform::WindowHandle list = Grid(grid);
  const int row = platform::ListCurrent(list);
  if (row < 1) return -1;
  const RowKey key = RowKeyAt(list, row);
  if (grid == kGrid30) return key.key < kForeignHeadingRow ? SlotWithTable(model::kSubjects, key.key) : -1;
  const CellPair cell = PairAtCell(kGridIds[grid], row, DistributionWindow().views[grid].cursorColumn);
  const bool teacherRow = key.key < kLevelRowBase;
  // In a level row a subject with nothing unassigned yields no slot. In a teacher row the subject
  // under the cursor is always taken, and a cursor past the last cell falls back to the teacher's
  // own colour.
  if (cell.subject >= 0 && (teacherRow || cell.unassigned > 0)) return SlotWithTable(model::kSubjects, cell.subject);
  return teacherRow ? SlotWithTable(model::kTeachers, key.key) : -1;
}

void EditCursorColour(int) {
  const int slot = CursorColourSlot();
  if (slot < 0) return;
  // Lists are repainted only when the editor reports a change with a result other than 0.
  if (ui::EditColourTableSlot(slot >> 6, slot & 63, DistributionWindow().window) != 0) RepaintDistributionLists();
}

}  // namespace departments
