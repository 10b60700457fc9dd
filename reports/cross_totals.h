#pragma once
// "Totales de...": the classes that join each element of a row kind with each
// element of a column kind, counted over the blocks (each entry weighs its
// subject's weekly sessions) or over the valid units (each entry weighs 1),
// with row, column and grand totals; or, by levels, the classes of each
// teacher by the first and second levels of the subjects, groups or rooms
// taught. The row and column keys (the elements or levels shown, in display
// order) live in the report grid; the counts and totals here. The window
// that shows them sorts, selects, searches, prints and resizes its cells.
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/menu.h"
#include "platform/types.h"
#include "reports/report_grid_layout.h"
#include "ui/work_window_kinds.h"

namespace reports {

constexpr int kCrossTotalsCommand = 1189;      // + 4096 x column kind + 16384 x row kind
constexpr int kLevelTotalsCommand = 2602;      // + 4096 x column kind
constexpr int kCrossTotalsWindowKind = ui::kCrossTotalsWindowKind;  // also its placement record
constexpr int kCrossSourceBlocks = 4;
constexpr int kCrossSourceUnits = 6;
constexpr int kLevelStride = 128;              // two counts for each of 64 levels
constexpr int kShownLevels = 63;               // levels 0..62 are columns

// Preferences of the window (offsets in the ProgramPreferences).
constexpr int kPrefCrossCellWidth = 60;        // signed 16-bit pixels
constexpr int kPrefCrossCellHeight = 62;
constexpr int kPrefLevelView = 75;             // bits 3-4
constexpr int kPrefCrossColourTable = 120;     // 0..3, 4 none
constexpr int kPrefCrossSort = 124;
// Sort flags: columns by total and descending, rows by total and descending.
constexpr std::uint8_t kSortColumnsByTotal = 0x01;
constexpr std::uint8_t kSortColumnsDescending = 0x02;
constexpr std::uint8_t kSortRowsByTotal = 0x10;
constexpr std::uint8_t kSortRowsDescending = 0x20;
constexpr int kSortRows = 16;                  // SortCrossKeys's axis
constexpr int kSortColumns = 1;
// Level views: both levels added, the first only, the second only, both side by side.
constexpr int kLevelViewMask = 0x18;
constexpr int kLevelViewBoth = 0;
constexpr int kLevelViewFirst = 8;
constexpr int kLevelViewSecond = 16;
constexpr int kLevelViewSideBySide = 24;
constexpr int kNoColourTable = 4;

// Paints a visible row of the grid pane on the canvas.
using CrossRowPainter = void (*)(platform::Canvas& dc, int row, bool selected);

// What the main window sets before opening the window. A window that shows
// counts of its own in this grid gives its row painter; the scrolling, the
// keys, the type-ahead and the selection moves then paint with it.
struct CrossTotalsSettings {
  int rowKind = 3;
  int columnKind = 1;   // by levels: the kind whose levels are counted
  bool byLevels = false;
  int source = kCrossSourceUnits;
  CrossRowPainter paintRow = nullptr;  // none: the cross totals' own rows
};
CrossTotalsSettings& CrossSettings();
// The kinds of a "Totales de..." command (1189 + 4096 x column kind + 16384
// x row kind, or 2602 + 4096 x column kind by levels); the source is chosen
// when the window opens.
CrossTotalsSettings CrossSettingsOfCommand(int command);

// The counts. Pairs: table[row element x stride + column element], totals by
// element. Levels: table[teacher x 128 + 2L] counts first level L and
// [teacher x 128 + 2L + 1] second level L; rowTotals[2 x teacher] and
// [2 x teacher + 1], columnTotals[2L] and [2L + 1].
struct CrossTotalsTables {
  int stride = 0;
  std::vector<std::uint16_t> table;
  std::vector<int> rowTotals;
  std::vector<int> columnTotals;
  int grandTotal = 0;
  int firstLevelTotal = 0;
  int secondLevelTotal = 0;
};
CrossTotalsTables& CrossTables();

// Counts the classes of the settings' source into fresh tables and sets the
// report grid's keys to every row element and every column element (levels
// 0..62). False, with "No hay memoria" said and nothing kept, when the
// tables cannot be made.
bool FillCrossTotals();
// The level view of the preferences (kLevelView*).
int CrossLevelView();
// The count shown for a row key and a column key: the pair's count, or by
// the level view the first, the second or both levels' counts added.
int CrossCellValue(int rowKey, int columnKey);
// A row's (axis kSortRows) or a column's (kSortColumns) total as sorted and shown.
int CrossKeyTotal(int axis, int key);
// Orders the row or the column keys by the sort flags: by total (equal
// totals by display order) or by display order, ascending or descending.
void SortCrossKeys(int axis);
// The totals summed again over the shown rows and columns only.
void RecomputeCrossTotals();
// Releases the keys and the counts.
void FreeCrossTotalsTables();

// The window. Opening asks for blocks or units (nothing opens when
// cancelled), counts, and shows the grid sorted by the saved order.
platform::WindowHandle OpenCrossTotalsWindow();
// Registers at start-up the row order that the element lists of the
// cross-totals window (list ids 111 to 114) follow while it is open.
void RegisterCrossTotalsRowOrder();
// Whether a command of the window's menu or keys reaches an action.
bool CrossTotalsCommandBuilt(int command);
// The saved cell size kept within 2 to 7 character widths and 1 to 2 lines
// of the screen font (else 4 widths and 1.5 lines) and made the grid's
// geometry below the column headers and right of the row labels.
void ApplyCrossGridCellSize();
// The grid's cells of the size given, below the column headers (5 lines)
// and right of the row labels (10.5 character widths).
void SetCrossGridCells(int width, int height);
// The rows and columns that fit in the pane, the scroll ranges, a repaint.
void LayoutCrossTotalsGrid();
// The colour slot of a visible cell by its value (6 to 63), or -1 outside
// the grid or without a colour table; rows past the row kind's elements
// take slot 7.
int CrossCellColourIndex(int column, int row);
// Paints a visible row (on the pane's own canvas when none is given) with
// the settings' row painter; the cross totals' own selected row also paints
// the column headers, the totals and the header fields of the window.
void PaintCrossTotalsRow(platform::Canvas* canvas, platform::WindowHandle pane, int row, bool selected);
// That painter over the pane in the form the cursor moves call.
GridRowPainter CrossPanePainter(platform::WindowHandle pane);
// Moves the selected cell to a visible column and row (nothing without a
// selection or past the last row).
void MoveCrossGridSelection(platform::WindowHandle pane, int column, int row);
// "Impresión...": the title, the printer set-up for report kind 9 and the
// pages; a grid wider than the page asks before printing adjacent pages.
void PrintCrossTotals(platform::WindowHandle owner);
// The kind names in the menu: the two order menus and the items of the rows
// and of the columns.
void NameCrossTotalsMenuItems();
// Inserts the kind's name before the first ".", tab or the end of the item's text.
void InsertKindNameInMenuItem(platform::MenuHandle menu, platform::MenuItemRef item, int kind);

}  // namespace reports
