#pragma once
// The report grid in its pane: how many rows and columns fit, the header
// buttons over the visible columns, the move of the selected cell, the tip
// of a cell, and the cell size of the tutorship grids kept in the
// preferences.
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace reports {

constexpr int kCornerButtonId = 100;
constexpr int kFirstHeaderButtonId = 101;  // + the column of the kind's list
constexpr int kGridLabelChars = 11;        // the label column, in character widths
constexpr int kCellTipChars = 30;

// Recomputes the visible rows and columns for a client area of the pane (at
// least 1, at most the counts), the scroll ranges, and the header buttons.
void LayoutReportGrid(int clientWidth, int clientHeight);
// The corner button (texts[0]) and a hidden header button per column of
// the kind's list (texts[n + 1]) made in the pane.
void CreateColumnHeaderButtons(platform::WindowHandle pane, const std::vector<std::string>& texts);
// The buttons of the visible shown columns moved over them, side by side
// from the left margin, and shown; every other column's button hidden.
void PositionColumnHeaderButtons(platform::WindowHandle pane);

// Paints one row of the grid (its position), selected or not.
using GridRowPainter = std::function<void(platform::WindowHandle pane, int row, bool selected)>;
// Moves the selected cell to a column and row relative to the first ones:
// nothing while no row is selected or when the row lies past the last one;
// else the old row is painted unselected and the new one selected.
void MoveGridSelection(platform::WindowHandle pane, int column, int row, const GridRowPainter& paint);
// The keys of the grid windows: Page Up and Page Down scroll a page, Home
// and End (without Ctrl, which their menu commands take) go to the first
// and last visible row, the arrows move the selected cell and scroll a line
// at the edges. False for any other key.
bool MoveGridCursorByKey(platform::WindowHandle pane, int key, const GridRowPainter& paint, int modifiers = 0);

// The pane painted: its visible rows, the selected one last, since its
// painting draws the headers and totals too.
// Then, when given, what the window draws over them.
using GridCanvasRowPainter = std::function<void(platform::Canvas& canvas, int row, bool selected)>;
void PaintReportGridPane(platform::WindowHandle pane, const GridCanvasRowPainter& paint,
                         const std::function<void(platform::Canvas& canvas)>& after = {});
// The visible column and row of the cell at a point of the pane; false
// outside the cells.
bool ReportGridCellAt(platform::Point point, int& column, int& row);
// The start of a row's painting in the grid's bold screen font: the grid
// lines of the row (with the selected row those of the header band too);
// the row's key and top, key -1 for a row past the last.
struct GridRowStart {
  int key = -1;
  int top = 0;
};
GridRowStart BeginGridRowPaint(platform::Canvas& canvas, int row, bool selected);
// The menu states every grid window keeps: the cell size commands
// 1532-1535 within the bounds, the colour commands 1732-1734 with a colour
// table, the scroll commands by the pane's bars; the bar redrawn.
struct GridCellBounds {
  int minWidth = 0;
  int maxWidth = 0;
  int minHeight = 0;
  int maxHeight = 0;
};
void UpdateGridWindowMenu(platform::WindowHandle window, const GridCellBounds& bounds, bool colourTable);

// The tip of a cell: the element's description and the name of the
// condition of the column (an index into the kind's list) at the point of
// the owner; nothing for an element without a description.
void ShowReportCellTip(platform::WindowHandle owner, int element, int column, int x, int y);

// The cell size of the tutorship grids in the preferences kept within 30 to
// 40 character widths and 1 to 2 lines (else 30 widths, 1.5 lines), and
// made the grid's geometry, from one character width at the left.
void ClampGridCellSize();

}  // namespace reports
