#pragma once
// The horizontal form of the timetable editor ("Edición horizontal",
// ProgHorEdiHorhor): the weeks of every subject, group, room and teacher in
// four stacked grids (ProgHorVerEdihor), one row per element and one column
// per shown period of each day, over a found-element row. It shares the
// editor's state, moves, searches and unit commands; HorizontalLayoutMode
// (1-6) tells the shared routines which form is open.
#include <array>
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/types.h"

namespace views {

// The layout settings of the form, at their ProgramPreferences offsets.
constexpr int kPrefHorizontalLayoutMode = 107;   // byte: the mode at the last closing
constexpr int kPrefHorizontalGridBounds = 210;   // three 16-bit values
constexpr int kPrefHorizontalCellWidth = 216;    // 16-bit, 0 not set
constexpr int kPrefHorizontalCellHeight = 218;   // 16-bit, 0 not set
constexpr int kLayoutCustom = 6;
constexpr int kLayoutStandard = 5;

bool RegisterHorizontalEditorClasses();
bool RegisterHorizontalGridClass();

// ---- Layout.
// Lays the children out at the client size (status bar excluded) with the
// given shown-period count.
void LayoutHorizontalEditor(platform::WindowHandle window, int width, int height, int shownCount);
void RelayoutHorizontalEditor();
// Places the four kind grids from the top, with their bars and side boxes;
// returns the y below them.
int StackHorizontalGrids();
int HorizontalGridBound(int k);
void SetHorizontalGridBound(int k, int value);
// A grid's bottom bound k (0 subjects, 1 groups, 2 rooms) clamped between
// its neighbours so that every grid keeps a row.
int ClampHorizontalGridBound(int k, int value);
// Whether grid k keeps two rows when its bound rises one cell, and whether
// the next grid does when it falls one cell.
bool CanRaiseHorizontalGridBound(int k);
bool CanLowerHorizontalGridBound(int k);
// The saved cell size; a value below 1 reads as not set (0).
int SavedHorizontalCellWidth();
int SavedHorizontalCellHeight();

// ---- The view.
bool KindPinned(int kind);
// What the painters show, brought up to date before the grids are
// repainted: the cursor unit, the other kinds' rows following it, the first
// visible rows, the "Quedan" text, the end of the one-time preference view.
void UpdateHorizontalView();
// Scrolls the columns so that the first visible column is `first` (clamped).
void ScrollHorizontalColumns(int first);
// The grid window of a kind (0-3) or of the found-element row (4).
platform::WindowHandle HorizontalGrid(int index);

// ---- Grids.
// (row << 16 | column) of the cell under the point of grid 0-4, counted from
// the first visible row and column; 0xFFFF when outside.
int HorizontalGridCellAtPoint(platform::Point point, int grid);
// Paints grid 0-4 (window: the grid's window, which a capture pass compares).
void PaintHorizontalGrid(int index, platform::Canvas& dc, platform::WindowHandle window);
// The two-character label of an element in a cell (code page 1252).
std::string ShortElementLabel(const std::uint8_t* record, int kind);

}  // namespace views
