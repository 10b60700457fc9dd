#pragma once
// What the files of the distribution window call of each other.
#include <cstdint>
#include <string>

#include "departments/distribution_window_state.h"
#include "platform/message.h"
#include "platform/types.h"

namespace platform {
class Canvas;
}

namespace departments {

// ---- Layout (distribution_layout.cpp).
// Resets list sizes out of their bounds (row heights, column widths).
void ClampDistributionListSizes();
// The row height and column width of a list from the preferences.
int ListRowHeight(int listId);
int ListColumnWidth(int listId);
void SetListRowHeight(int listId, int height);
void SetListColumnWidth(int listId, int width);
// Lays the children out over the client area and writes the bars back.
void LayoutDistributionWindow();
void OnDistributionMouseMove(const platform::Message& m);
void OnDistributionLeftButtonUp(const platform::Message& m);
// A scroll message of a grid's scroll bar.
void OnDistributionHScroll(const platform::Message& m);
// Moves the first visible column of a grid (clamped), repaints it.
void ScrollGridToColumn(int grid, int column);
// Moves a bar by a pixel step, clamped as a drag would be; relays out.
void NudgeDistributionBar(int bar, int step);
// Whether a bar nudge of that direction stays within the bar's bounds.
bool BarCanMove(int bar, int step);

// ---- Lists (distribution_lists.cpp).
void FillPickList();
void BuildDepartmentLists();
void BuildNoDepartmentList();
void BuildForeignSubjectList();
void RebuildAllLists();
void SetDistributionScrollRanges();
void StoreDepartmentSelection();
void RepaintDistributionLists();
void OnPickListSelectionChange();
// The row key of a list item (and the department of a level row).
struct RowKey {
  int key = -1;
  int department = -1;
};
RowKey RowKeyAt(platform::WindowHandle list, int item);
// Departments selected in the pick list, as a 64-bit set.
std::uint64_t ChosenDepartments();

// ---- Painting (distribution_row_painter.cpp).
void DrawDistributionItem(const platform::DrawItemInfo& item);
// The subject goes to static 300 and becomes the current subject.
void ShowCurrentSubject(int subject);
// The colour-table index of the department.
int DepartmentColourIndex(int department);
// The colour-table index a subject or teacher is painted with: its data
// colour slot when the data colours of its kind are on, else that of its
// department; -1 for an element that does not exist.
int ElementColourIndex(int kind, int element);

// ---- Cursor (distribution_cursor.cpp).
struct CellPair {
  int pair = -1;
  int subject = -1;
  int teacher = -1;
  int unassigned = -1;
  bool HoldsPair() const { return pair >= 0 && subject >= 0 && (teacher > 0 || unassigned > 0); }
};
CellPair PairAtCell(int listId, int row, int column);
// The width of a grid's row header and of one of its cells, in pixels.
int GridRowHeaderWidth(int grid);
int GridCellWidth(int grid);
// A click at x over one of the grid's visible cells puts the cursor column
// there; true when it did.
bool PutCursorColumnAt(int grid, int x);
// The grid whose list has the focus, -1 none.
int GetFocusedGrid();
// The pair at the cursor of the focused grid (lists 26, 28, 32, rows after the first).
CellPair CursorCell();
void InstallGridFilters(platform::WindowHandle list, int grid);
void InstallPickListFilter(platform::WindowHandle list);
void UpdateMoveState();

// ---- Cursor notes (distribution_cursor_notes.cpp).
void ShowCursorNotes();

// ---- Searches (distribution_searches.cpp).
// Every grid with a row of the key (an owner word with its department, and
// a subject or a note item) puts its cursor there; the lists repaint.
void GoToPairCell(int owner, int item);

// ---- Refresh (distribution_refresh.cpp).
// After a change of pairs: modified, sorted, orphan notes removed, lists rebuilt.
void RefreshAfterPairChange();
void RefreshAndGoTo(int owner, int subject);

// ---- Commands (distribution_commands.cpp).
void RunDistributionCommand(const platform::Message& m);
// Whether a command of the window's menus reaches an action.
bool DistributionCommandBuilt(int id);
void UpdateDistributionMenu(platform::MenuHandle menu);
void CheckDistributionViewItems();
void MoveFocusInOrder(bool forward);

// ---- Window (distribution_window.cpp).
// The table made consistent with the model before it is shown or printed:
// pairs recounted, their departments those of their teachers, damaged pairs
// and notes reported, the counters sized, the table sorted, duplicate and
// orphan notes removed (with their report).
void PrepareDistributionData(model::DistributionScratch& scratch);
// The header above the pick list, "Depto:Horas-Sobran".
void PaintDistributionHeader(platform::Canvas& canvas);
void CloseDistributionFrame();
void ReopenDistributionWindow();

}  // namespace departments
