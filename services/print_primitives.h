#pragma once
// The grids and fills of printed reports and timetables, drawn on the print
// job's page with its pen (DrawPrintLine): the cell grid of a report or of a
// days-by-periods table, the row band of a printed timetable with its cell
// fills, and the fill of one cell by pattern or by colour. They read no
// school data: the caller hands in the afternoon start, the fill table and
// the chosen days and periods.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/types.h"

namespace services {

// Grid styles: an outer frame round the lines, plain lines, each cell a box
// of its own, fills without lines.
constexpr int kGridFramed = 0;
constexpr int kGridLines = 1;
constexpr int kGridBoxes = 2;
constexpr int kGridFillsOnly = 3;
// Band parts: the first row (with its top line), a following row, the
// closing line under the last row.
constexpr int kBandFirst = 1;
constexpr int kBandFollowing = 2;
constexpr int kBandClosing = 3;

// Pattern codes of the fill table: 0 none, 1-3 greys, 4-9 black hatchings,
// 10 and above hollow.
constexpr int kFirstHatchPattern = 4;
constexpr int kHatchPatternCount = 6;
// A cell code above this fills nothing.
constexpr int kLastCellCode = 254;

// The background choice of the printed timetables (bits 0-1 the colour
// table, bit 2 no table, bit 7 pattern fills).
constexpr int kBackgroundNoTable = 0x04;
constexpr int kBackgroundPatterns = 0x80;

// What a timetable band's fills need to know of the timetable.
struct BandFillSource {
  int background = kBackgroundNoTable;      // the background choice
  int periodsPerDay = 0;
  int afternoonStart = 0;                   // first afternoon period (from 1; 0: no afternoon)
  bool twoShifts = false;                   // the timetable has morning and afternoon
  bool markShiftSeparator = false;          // "Marcar separación mañana y tarde"
  bool periodsAcross = false;               // "Horas en columna"
  std::vector<int> days;                    // the chosen days, in order
  std::vector<int> periods;                 // the chosen periods, in order
  std::span<const std::uint8_t> fillTable;  // the pattern code of each day x 48 + period
  std::span<const std::uint8_t> cellCodes;  // the colour code of each day x periods + period; empty: none
  // When set, fills the band's cells instead (left, top, cell width, cell
  // height, step, columns, style), as the listings shade their columns.
  std::function<void(int x, int y, int cellWidth, int cellHeight, int step, int columns, int style)> fillCells;
};

// The cell grid from (x, y): columns x rows cells. firstPeriod is the first
// printed period of a days-by-periods table (-1: no morning/afternoon line);
// the line above the first afternoon row is drawn thick.
void DrawPrintGrid(int x, int y, int cellWidth, int cellHeight, int columns, int rows, int style, int firstPeriod,
                   int afternoonStart);
// One row band of a printed timetable: its frame and lines by style and
// part, and the fills of its cells from the first day and period.
void DrawPrintGridRow(int x, int y, int cellWidth, int bandHeight, int columns, int style, int part, int firstDay,
                      int firstPeriod, const BandFillSource& source);
// The fills of a band's cells and the line between morning and afternoon.
void FillTimetableBandCells(int x, int y, int cellWidth, int cellHeight, int step, int columns, int firstDay,
                            int firstPeriod, int style, const BandFillSource& source);
void FillCellPattern(int pattern, platform::Rect rect);
void FillCellColour(int day, int period, const BandFillSource& source, platform::Rect rect);

}  // namespace services
