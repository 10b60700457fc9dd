#pragma once
// The painter of every day-by-period grid of an element or of a cell
// choice: the data window's preference and timetable panes, the days-and-
// hours window, the cell-preference popups and the unit grids. Each cell is
// filled by its colour index and shows its mark; in two-line mode the
// element's classes are listed above the mark.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/types.h"

namespace ui {

// Painting modes.
constexpr int kGridDaysHours = 0;
constexpr int kGridPreferencePane = 1;
constexpr int kGridElementMarks = 2;
constexpr int kGridUnitChain = 3;
constexpr int kGridHighlightedCell = 4;
constexpr int kGridTimetablePane = 125;

// Colour indexes beside 0..7 of the active colour set.
constexpr int kColourLightBlue = 251;
constexpr int kColourGreen = 252;
constexpr int kColourRed = 253;
constexpr int kColourSelection = 254;
constexpr int kColourWindow = 255;

// The shared grid view and what the painter reads of its callers.
struct WeekGridView {
  int left = 0;
  int top = 0;
  int cellWidth = 24;
  int cellHeight = 16;
  int days = 0;          // visible day columns
  int firstDay = 0;
  int firstPeriod = 0;
  int rows = 0;          // visible periods
  int cursorDay = 0;     // the cursor, as offsets from firstDay and firstPeriod
  int cursorPeriod = 0;
  int lineHeight = 16;
  bool twoLines = false;
  bool singleElementWindow = false;
  int kind = 0;          // the current element
  int element = -1;
  const std::uint8_t* paneGrid = nullptr;    // mode 1: the pane's AvailabilityGrid
  const std::uint8_t* paneCounts = nullptr;  // mode 1: its CellCountGrid, multiple groups
  int daysHoursMode = 0;
  int highlightedCell = -1;  // mode 4: day * 256 + period
  int runIndicator = 0;      // preference pane: (cell + 1), negative going backwards
};
WeekGridView& WeekGrid();

// Moves the cursor to the cell (clamped into the week) and scrolls the view
// so that it shows; returns the new first visible period.
int SetDayHourCursor(int day, int period);
// Repaints the band of the window that holds the list cursor row (nothing
// when there is none); over the units window, with its preference on, the
// whole work window as well.
void InvalidateCursorRow(platform::WindowHandle window);

// Mode 3: the cells of a unit's chain.
struct UnitChainCell {
  int cell = 254;  // day * periods + period, 254 not placed
  int unit = 0;
  const std::uint16_t* fixedWord = nullptr;
};
struct UnitChainCells {
  int count = 0;
  const UnitChainCell* cells = nullptr;
  int day = 0;  // the unit being edited
  int period = 0;
};

int CellColourIndex(int day, int period, int mode, const std::uint8_t* data);
// Paints the visible grid; data as the mode reads it (mode 1 and 2 a byte
// per cell, mode 3 UnitChainCells). Returns the units drawn in two-line
// mode, 0 otherwise.
int PaintElementWeekGrid(platform::Canvas& canvas, int mode, const void* data);
// The preference pane with the run of marked periods of its run indicator.
void PaintPreferenceRun(platform::Canvas& canvas);

}  // namespace ui
