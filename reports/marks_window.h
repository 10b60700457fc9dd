#pragma once
// "?,!,N no respetadas por casillas..." (ProgHorIntAdmNoes): the work window
// that shows, for every cell of the week, the classes standing where their
// teacher marked the cell "?", "!" or "N" (fixed and central ones counted
// apart) with the week's totals; below a splitter the teachers of the
// selected cell. The figures are those of the timetable when it opened or
// when fixed classes were shown or hidden.

#include "platform/canvas.h"
#include "platform/types.h"
#include "reports/marks_statistics.h"

namespace reports {

constexpr int kMarksCommand = 1118;
constexpr int kMarksPlacementRecord = 33;
constexpr int kMarksWindowKind = 33;
constexpr int kMarksTeacherList = 26;
constexpr int kMarksSplitBar = 99;

struct MarksWindowState {
  platform::WindowHandle frame = platform::kNoWindow;
  platform::WindowHandle pane = platform::kNoWindow;
  platform::WindowHandle list = platform::kNoWindow;
  MarksStatistics statistics;
  int listedCell = -1;  // the cell whose teachers the list shows
  int splitter = 0;     // the grid pane's height
};
MarksWindowState& MarksWindow();

// The command: the statistics and the window; kNoWindow when nothing opened.
platform::WindowHandle OpenMarksNotRespectedWindow();
// Whether a command of the window's menu or keys reaches an action.
bool MarksCommandBuilt(int id);
// The teachers of the cell in the list, "?" first, then "!", then "N", in
// display order; nothing when the cell is listed already.
void FillMarkTeachersList(int cell);

// The grid pane: its class, its layout in its size, and one period row
// painted (selected or not).
bool RegisterMarksGridPane();
void LayoutMarksGrid(platform::WindowHandle pane);
void PaintMarksGridRow(platform::WindowHandle pane, int period, bool selected);

// "Imprimir...": the grid on pages of bands of periods, every day across.
void PrintMarksGrid(platform::WindowHandle owner);

}  // namespace reports
