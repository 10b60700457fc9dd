#pragma once
// The frame and pane that every work window over the report grid shares
// (the substitution totals, the tutorships and common teachers, the cross
// totals and the teachers by groups): the pane made below the frame's header
// lines and kept filling the frame, the visible rows and columns fitted to
// the pane, the cell geometry, the cursor's row and column keys, the move to
// the cell of two keys, the click, and the pane's paint and scroll bars.
// A window passes in its pane, its row painter and what it keeps beside the
// cells (the totals below and to the right).
#include <cstdint>
#include <functional>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"
#include "reports/report_grid_layout.h"

namespace reports {

// The formats of a cell's one line of text: centred, or from the left.
constexpr unsigned kGridCellCentred = platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr unsigned kGridCellLeft = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;

// Paints a visible row (relative to the first row shown), selected or not,
// on the canvas given, or on the pane's own canvas when there is none.
using GridPaneRowPainter = std::function<void(platform::Canvas* canvas, int row, bool selected)>;
// The same painter in the form the cursor moves call: an absolute row.
GridRowPainter AbsoluteRowPainter(const GridPaneRowPainter& paint);

// The grid pane (child kGridPaneId, bordered, both scroll bars) made in the
// frame from `top` down; placed again over the frame's client size.
void CreateGridPane(platform::WindowHandle frame, const char* className, int top);
void PlaceGridPane(platform::WindowHandle frame, int top, platform::Size client);

// The header fields of a grid frame in the window's colours.
std::intptr_t GridHeaderColours(const platform::Message& m);

// The cell size a grid window keeps in the preferences (signed 16-bit
// pixels at the two offsets) made to lie within its bounds: a width or a
// height outside them becomes its default, or, where the window clamps
// (default 0), the nearer bound; the size is written back and returned.
struct SavedGridCellSize {
  int widthPreference = 0;
  int heightPreference = 0;
  GridCellBounds bounds;
  int defaultWidth = 0;
  int defaultHeight = 0;
};
platform::Size KeepSavedGridCellSize(const SavedGridCellSize& saved);

// The size commands 1532-1535: the saved cell a pixel wider, narrower,
// taller or shorter, within the bounds; the environment marked changed.
void StepGridCellSize(int command, int widthPreference, int heightPreference, const GridCellBounds& bounds);

// The grid's margins from the grid font (the row labels 10.5 characters,
// the column heads 5 lines) and its cell size.
void SetGridCells(int charWidth, int lineHeight, int cellWidth, int cellHeight);
// The visible rows and columns that fit the pane's window (its scroll bars
// included) beside `spareWidth` and above `spareHeight` pixels (what the
// window paints after the cells) less a scroll bar's thickness each way, at
// least 1 and at most the counts; the scroll ranges set and the pane
// repainted.
void FitGridToPane(platform::WindowHandle pane, int spareWidth, int spareHeight);

// The keys of the cursor's row and column; -1 when there is none.
int GridCursorRowKey();
int GridCursorColumnKey();
// The type-ahead over the rows: from the row after the cursor's, wrapping,
// the first other row whose element of `kind` has an abbreviation beginning
// with the typed character (both upper-cased); its key, or -1.
int TypeAheadGridRowKey(int kind, int character);
// The cursor to the cell of the two keys: the pane and the frame repainted
// when the grid scrolled to show it, else the cursor moved over the rows.
void GoToGridKeys(platform::WindowHandle pane, int rowKey, int columnKey, const GridRowPainter& paint);
// A click on the pane: the focus to `focus`, the cursor to the cell under
// the pointer.
void ClickGridPane(const platform::Message& m, platform::WindowHandle focus, const GridRowPainter& paint);

// The pane's own messages: a new size lays the grid out with `layout`, the
// paint paints the visible rows, the scroll bars scroll. False for any other.
bool HandleGridPaneMessage(const platform::Message& m, const std::function<void()>& layout, const GridPaneRowPainter& paint);

}  // namespace reports
