#pragma once
// "Total huecos": per cell of the week, how many groups, rooms and teachers
// have a class there, a gap there, or the free period that borders their
// classes of the half day (the limits); their sums per period and over the
// week; and the work window that shows them with the teachers' gap
// statistics and prints them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace reports {

constexpr int kGapTotalsCommand = 1145;
constexpr int kGapTotalsPlacementRecord = 17;
constexpr int kGapKinds = 3;    // groups, rooms, teachers
constexpr int kGapColumns = 3;  // classes, gaps, limits
constexpr int kWeekTotal = 48;  // the entry of the period sums that holds the week's

struct GapTotals {
  std::vector<std::int16_t> grid;      // [kind][column][day 0..6][period 0..47]
  std::vector<std::int16_t> byPeriod;  // [kind][column][period 0..47, 48 the week]
  int maxTeacherGap = -1;              // the largest teacher gap count of a cell, -1 none

  int At(int kind, int column, int day, int period) const {
    return grid[static_cast<std::size_t>(((kind * kGapColumns + column) * 7 + day) * 48 + period)];
  }
  int PeriodTotal(int kind, int column, int period) const {
    return byPeriod[static_cast<std::size_t>((kind * kGapColumns + column) * 49 + period)];
  }
};

const GapTotals& GapTotalsTables();

// Counts the cells from the placements as they stand (the working timetable
// built and freed again) and refreshes the teachers' gap statistics; false
// when the working timetable could not be built.
bool BuildGapTotals();
// The command: builds the tables and opens the window.
platform::WindowHandle OpenGapTotalsWindow();
// Whether a command of the window's menu or keys reaches an action.
bool GapTotalsCommandBuilt(int id);
// A piece of "GrAuPrClaHueLímTotales" by code points: the kind labels, the
// column heads and "Totales".
std::string GapTotalsLabel(int from, int count);
// Frees the tables of both totals windows.
void FreeTotalsTables();

// Paints the open window's figures on the canvas of the given width.
void DrawGapTotalsWindow(platform::Canvas& canvas, int width);

// "Impresión..." of the window: the grid on pages of adjacent columns.
void PrintGapTotals(platform::WindowHandle owner);

}  // namespace reports
