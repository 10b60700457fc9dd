#pragma once
// A grid of the week's cells (days in columns, periods in rows) drawn in an
// owner-drawn list of one item, with a cursor cell, a scroll bar for the
// periods that do not fit, and the cell marks of an element's preferences:
// the element dialog's preference grid and the cell-choosing dialogs share
// it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kCellGridList = 621;
constexpr int kCellGridScrollBar = 622;

struct CellGrid {
  platform::WindowHandle dialog = platform::kNoWindow;
  int listId = kCellGridList;
  int scrollBarId = kCellGridScrollBar;
  bool cursorShown = true;
  int cursorDay = 0;
  int cursorRow = 0;   // visible row
  int topPeriod = 0;   // first visible period
  int leftMargin = 0;
  int columnWidth = 1;
  int topMargin = 0;
  int rowHeight = 1;
  int visibleRows = 1;
};

// Lays the grid out in its list when the dialog opens: one item as high as
// the list, a left margin of 12 average characters, the day columns sharing
// the width less 22 characters, rows one text line + 3 high, the cursor at
// the top-left cell, and the scroll bar's range (disabled when every period
// fits). keys, when given, sees the list's keys first. A dialog with more
// than one grid names each grid's list and scroll bar.
void PrepareCellGrid(CellGrid& grid, platform::WindowHandle dialog, platform::ControlKeyFilter keys,
                     int listId = kCellGridList, int scrollBarId = kCellGridScrollBar);
int CursorPeriod(const CellGrid& grid);
// Moves the cursor to (day, visible row), stopping at the first and last
// day and scrolling one period when the row passes the top or bottom edge.
void MoveCellGridCursor(CellGrid& grid, int day, int row);
// The arrows; true when the key was one of them.
bool MoveCellGridCursorByKey(CellGrid& grid, int key);
// The day and period under the pointer; false outside the cells.
bool CellGridCellAtPointer(const CellGrid& grid, int& day, int& period);
// Moves the cursor to the cell under the pointer; false outside the cells.
bool MoveCellGridCursorToPointer(CellGrid& grid);
// The scroll bar moved: a period per line, the visible rows per page and
// for its top and bottom ends.
void ScrollCellGrid(CellGrid& grid, const platform::Message& message);
void RepaintCellGrid(const CellGrid& grid);

// The first and last period of the half of the day that holds the period.
void HalfDayOfPeriod(int period, int& first, int& last);
// The periods of the morning (half 0) or the afternoon (half 1); false when
// the day has no such half.
bool HalfDayPeriods(int half, int& first, int& last);

// How a cell is drawn: its text, its fill and the colour of its text
// (none: the window's text colour); the cursor cell is highlighted.
struct CellLook {
  std::string text;
  platform::ColourRef fill = 0;
  std::optional<platform::ColourRef> ink;
};
using CellLookFunction = std::function<CellLook(int day, int period)>;
// Paints the heading centred over the columns, "Tipo" over the type column,
// each visible period's number, ")" and times at the left and its hour-type
// digits at the right, the cells, and the lines with the double line after
// the morning.
void PaintCellGrid(const platform::DrawItemInfo& item, const CellGrid& grid, const std::string& heading,
                   const CellLookFunction& look);

// Colour index (0..7) of the colour table that the display state of the
// kind selects (bits 4-6 of the kind's display byte).
platform::ColourRef CellGridColour(int kind, int index);
// A cell filled with colour `index` of that table; on its first colour,
// the cursor's, the text is written in the table's cursor text colour, as
// the timetable editor writes on it.
CellLook CellGridLook(int kind, int index, std::string text);

// The label of a period's row: its number, ")" and its start and end times
// (a blank before a one-digit hour).
std::string PeriodRowLabel(int period);
// The cells of a day-hour grid across a list: they begin twelve character
// widths from the left, or further right when a period label and the
// period's character after it need more in the canvas's font, and share the
// width left of ten character widths kept for the hour types at the right.
struct DayHourColumns {
  int left = 0;
  int cellWidth = 1;
};
DayHourColumns FitDayHourColumns(const platform::Canvas& canvas, int charWidth, int listWidth);
// The text of a period's hour types: digit k + 1 at place k, trailing blanks
// removed.
std::string PeriodTypeDigits(int period);

}  // namespace ui
