#pragma once
// The layout of the timetable editor's panes, its splitter bars, and the
// routines that keep the scroll position, the cursor and the current cell
// consistent. The view-position routines also serve the column forms (the
// horizontal editor and the room assignment window): with a nonzero
// HorizontalLayoutMode they work in columns of days x shown periods.
#include <array>
#include <optional>
#include <utility>

#include "platform/message.h"
#include "platform/types.h"

namespace views {

// The layout settings, at their ProgramPreferences offsets.
constexpr int kPrefListPaneBounds = 300;  // four 16-bit values
constexpr int kPrefEditorSplitY = 204;    // 16-bit
constexpr std::array<int, 4> kDefaultPaneBounds = {84, 254, 424, 512};
constexpr std::array<int, 4> kMinimumPaneWidths = {84, 170, 170, 88};

// 0 while the editor is open; 1..6 the horizontal form; 10 the room
// assignment window.
int& HorizontalLayoutMode();

// Columns of the column forms: first visible column, cursor offset, visible
// and total columns.
struct ColumnView {
  int firstColumn = 0;
  int cursorOffset = 0;
  int visibleColumns = 1;
  int totalColumns = 0;
};
ColumnView& Columns();
// True while the horizontal form of the editor is open (modes 1-6).
bool HorizontalFormOpen();
// The first column a scroll message of the column bar asks for: a line is
// one column, a page or an end a week's days, the thumb its position;
// unclamped; nothing for other codes.
std::optional<int> ColumnScrollTarget(const platform::Message& m);

// The shown periods of the model header (a count of 0 reads as every period).
int ShownPeriodCount();
int ShownPeriod(int index);
int ShownIndexOfPeriod(int period);
int CellOfColumn(int column);
int CurrentCellFromView();
int ScrollViewToCell(int day, int period);
void SyncGridScrollBars();
void RepaintUnitsPane();

// The allowed x range of vertical bar 0..2.
std::pair<int, int> ListBarLimits(int bar);
// The highest and the lowest place of the horizontal bar between the lists
// and the grids of the open editor.
std::pair<int, int> EditorSplitLimits();
int ListPaneBound(int i);
void SetListPaneBound(int i, int value);

void LayoutEditorPanes(platform::WindowHandle window, int width, int height, int shownCount, bool keepSplit);
// Lays the editor out again at its client size, keeping the split.
void RelayoutEditor();

}  // namespace views
