/*
 * Draws report grids, timetable row bands and cell fills on the print job's current page. A band
 * call draws its frame, hands the cells to the source's own callback or to the timetable fills,
 * and puts the grid lines on last. The timetable path takes the band as one day or one period,
 * walks the chosen columns and fills each cell by pattern or by colour. Spacing comes from the
 * job's character width, so the printer must be set up beforehand.
 */
#include "services/print_primitives.h"

#include <algorithm>

#include "platform/canvas.h"
#include "services/byte_fields.h"
#include "services/print_service.h"
#include "services/shell_state.h"

namespace services {
namespace {

// Row length of the pattern table whatever periodsPerDay is; the colour codes are packed by
// periodsPerDay instead.
constexpr int kFillTablePeriods = 48;
constexpr int kColourTableEntries = 64;

struct GridUnits {
  int eighth;
  int quarter;
};

// Both spacings come from one division, so a quarter is exactly two eighths even after truncation:
// a charWidth of 20 gives 2 and 4, not 2 and 5.
GridUnits Units() {
  const int eighth = PrintEngine().charWidth / 8;
  return {eighth, 2 * eighth};
}

void DrawPrintBox(int left, int top, int right, int bottom) {
  DrawPrintLine(left, top, right, top);
  DrawPrintLine(right, top, right, bottom);
  DrawPrintLine(right, bottom, left, bottom);
  DrawPrintLine(left, bottom, left, top);
}

// Codes 1 to 3 index the greys and 4 to 9 become hatches 0 to 5. The range is not checked here, so
// the code must have passed FillCellPattern's test.
platform::Brush PatternBrush(int pattern) {
  static constexpr platform::StockBrush kGreys[] = {platform::StockBrush::LightGrey, platform::StockBrush::Grey,
                                                    platform::StockBrush::DarkGrey};
  if (pattern < kFirstHatchPattern) return platform::StockBrushOf(kGreys[pattern - 1]);
  PrintJob& job = PrintEngine();
  const int hatch = pattern - kFirstHatchPattern;
  bool& made = job.hatchBrushMade[static_cast<std::size_t>(hatch)];
  if (!made) {
    made = true;
    ++job.brushesMade;
  }
  return platform::HatchBrush(static_cast<platform::Hatch>(hatch), 0);
}

// The position of a value in a list, or the end.
std::size_t PositionIn(const std::vector<int>& values, int value) {
  return static_cast<std::size_t>(std::find(values.begin(), values.end(), value) - values.begin());
}

// Either background bit selects the pattern table; colours are used when both are clear. Day 2,
// period 3 reads entry 2 x 48 + 3 = 99, and an entry past the end of the table leaves the cell
// blank.
void FillBandCell(int day, int period, const BandFillSource& source, platform::Rect rect) {
  if ((source.background & (kBackgroundNoTable | kBackgroundPatterns)) != 0) {
    const std::size_t at = static_cast<std::size_t>(day * kFillTablePeriods + period);
    const int pattern = at < source.fillTable.size() ? source.fillTable[at] & 0x0F : 0;
    if (pattern != 0) FillCellPattern(pattern, rect);
  } else {
    FillCellColour(day, period, source, rect);
  }
}

// The cells of a band of one day, the periods running across.
void FillDayBand(int x, int y, int cellWidth, int cellHeight, int step, int columns, int day, int firstPeriod, int style,
                 const BandFillSource& source, bool separator) {
  const GridUnits u = Units();
  const int morningEnd = source.afternoonStart - 1;  // the first afternoon period, from 0
  int left = x;
  for (std::size_t i = PositionIn(source.periods, firstPeriod), n = 0;
       i < source.periods.size() && n < static_cast<std::size_t>(columns); ++i, ++n, left += step) {
    const int period = source.periods[i];
    platform::Rect cell{left, y, left + cellWidth, y + cellHeight};
    // The line follows the last chosen morning period, the one whose successor is in the
    // afternoon. With afternoonStart 7, morningEnd is 6, so among periods 3, 5 and 8 it goes after
    // 5.
    const bool lastMorning =
        separator && period < morningEnd && i + 1 < source.periods.size() && source.periods[i + 1] >= morningEnd;
    if (lastMorning) {
      if (style == kGridBoxes) {
        DrawPrintLine(cell.right + u.eighth, cell.top - u.quarter, cell.right + u.eighth, cell.bottom + u.quarter);
      } else if (style == kGridFillsOnly) {
        DrawPrintLine(cell.right, cell.top, cell.right, cell.bottom);
      } else {
        // Here the separator sits a quarter inside the cell. The fill comes afterwards and would
        // cover the line, so the cell is cut back to it.
        DrawPrintLine(cell.right - u.quarter, cell.top, cell.right - u.quarter, cell.bottom);
        cell.right -= u.quarter;
      }
    }
    FillBandCell(day, period, source, cell);
  }
}

// The cells of a band of one period, the days running across.
void FillPeriodBand(int x, int y, int cellWidth, int cellHeight, int step, int columns, int firstDay, int period,
                    int style, const BandFillSource& source, bool separator) {
  const GridUnits u = Units();
  const std::size_t at = PositionIn(source.periods, period);
  const bool nextIsAfternoon =
      separator && at + 1 < source.periods.size() && source.periods[at + 1] == source.afternoonStart - 1;
  int bottom = y + cellHeight;
  // The separator runs under the whole band, so it is drawn once and not cell by cell. In the last
  // branch bottom moves up to the line, which shortens the fills below.
  if (nextIsAfternoon) {
    const int right = x + columns * step;
    if (style == kGridBoxes) {
      DrawPrintLine(x - u.eighth, bottom + u.eighth, right + u.quarter, bottom + u.eighth);
    } else if (style == kGridFillsOnly) {
      DrawPrintLine(x, bottom, right, bottom);
    } else {
      DrawPrintLine(x, bottom - u.quarter, right, bottom - u.quarter);
      bottom -= u.quarter;
    }
  }
  int left = x;
  for (std::size_t i = PositionIn(source.days, firstDay), n = 0;
       i < source.days.size() && n < static_cast<std::size_t>(columns); ++i, ++n, left += step) {
    FillBandCell(source.days[i], period, source, {left, y, left + cellWidth, bottom});
  }
}

}  // namespace

void DrawPrintGrid(int x, int y, int cellWidth, int cellHeight, int columns, int rows, int style, int firstPeriod,
                   int afternoonStart) {
  const GridUnits u = Units();
  const int right = x + cellWidth * columns;
  const int bottom = y + cellHeight * rows;
  // firstPeriod counts from 0 and afternoonStart from 1: values of 0 and 7 give row 6, the
  // seventh, with the break at its top edge.
  const int breakRow = firstPeriod < 0 ? -1 : afternoonStart - firstPeriod - 1;
  const bool hasBreak = breakRow >= 0 && breakRow < rows;
  if (style == kGridFramed) DrawPrintBox(x, y, right + 4 * u.eighth, bottom + 4 * u.eighth);
  if (style == kGridFramed || style == kGridLines) {
    for (int i = 0; i <= columns; ++i) {
      const int lineX = x + u.quarter + cellWidth * i;
      DrawPrintLine(lineX, y + u.quarter, lineX, bottom + u.quarter);
    }
    for (int i = 0; i <= rows; ++i) {
      const int lineY = y + u.quarter + cellHeight * i;
      const int strokes = hasBreak && i == breakRow ? 3 : 1;
      for (int k = 0; k < strokes; ++k) DrawPrintLine(x + u.quarter, lineY - k, right + u.quarter, lineY - k);
    }
    return;
  }
  if (style != kGridBoxes) return;
  DrawPrintBox(x, y, right + 3 * u.eighth, bottom + 3 * u.eighth);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const int left = x + u.quarter + cellWidth * i;
      const int top = y + u.quarter + cellHeight * j;
      DrawPrintBox(left, top, left + cellWidth - u.quarter, top + cellHeight - u.quarter);
    }
  }
  if (hasBreak) {
    // Both lines must fit in the gap between two rows of boxes. With a charWidth of 24 the gap is
    // 6, and they lie 4 and 2 above the break row's boxes.
    const int lineY = y + u.quarter + cellHeight * breakRow - 4 * u.eighth / 3;
    const int end = x + u.eighth + cellWidth * columns;
    DrawPrintLine(x + u.eighth, lineY, end, lineY);
    DrawPrintLine(x + u.eighth, lineY + u.quarter / 3, end, lineY + u.quarter / 3);
  }
}

void DrawPrintGridRow(int x, int y, int cellWidth, int bandHeight, int columns, int style, int part, int firstDay,
                      int firstPeriod, const BandFillSource& source) {
  const GridUnits u = Units();
  // The shift applies to every part, so the calls for successive rows must pass y values one
  // bandHeight apart for the pieces to join.
  y += PrintEngine().lineHeight / 4;
  const int bottom = y + bandHeight;
  const int right = x + cellWidth * columns;
  const bool closing = part == kBandClosing;
  const bool following = part == kBandFollowing;
  if (style == kGridFramed) {
    // The frame closes under the last row only: the rows above leave their
    // sides open downwards for the next row.
    const int frame = 4 * u.eighth;
    // The closing call needs the last row's own y and height; the line then lands where that row's
    // sides ended.
    if (closing) {
      DrawPrintLine(x, bottom + frame, right + frame, bottom + frame);
      return;
    }
    if (!following) DrawPrintLine(x, y, right + frame, y);
    // The row above has drawn its sides down to its bottom + frame, so a following row takes over
    // from there.
    const int sideTop = following ? y + frame : y;
    DrawPrintLine(x, sideTop, x, bottom + frame);
    DrawPrintLine(right + frame, sideTop, right + frame, bottom + frame);
  }
  if (style == kGridBoxes) {
    const int frame = 3 * u.eighth;
    DrawPrintLine(x, bottom + frame, right + frame, bottom + frame);
    if (closing) return;
    if (!following) DrawPrintLine(x, y, right + frame, y);
    DrawPrintLine(x, y, x, bottom + frame);
    DrawPrintLine(right + frame, y, right + frame, bottom + frame);
  }
  if (closing) return;
  // Fills go before the grid lines so that they cannot cover them. The callback replaces the shift
  // separator as well as the fills.
  if (source.fillCells) {
    source.fillCells(x + u.quarter, y + u.quarter, cellWidth, bandHeight, cellWidth, columns, style);
  } else {
    FillTimetableBandCells(x + u.quarter, y + u.quarter, cellWidth, bandHeight, cellWidth, columns, firstDay, firstPeriod,
                           style, source);
  }
  if (style == kGridBoxes) {
    for (int i = 0; i < columns; ++i) {
      const int left = x + u.quarter + cellWidth * i;
      DrawPrintBox(left, y + u.quarter, left + cellWidth - u.quarter, y + bandHeight);
    }
    return;
  }
  if (style == kGridFillsOnly) return;
  for (int i = 0; i <= columns; ++i) {
    const int lineX = x + u.quarter + cellWidth * i;
    DrawPrintLine(lineX, y + u.quarter, lineX, bottom + u.quarter);
  }
  if (!following) DrawPrintLine(x + u.quarter, y + u.quarter, right + u.quarter, y + u.quarter);
  DrawPrintLine(x + u.quarter, bottom + u.quarter, right + u.quarter, bottom + u.quarter);
}

void FillTimetableBandCells(int x, int y, int cellWidth, int cellHeight, int step, int columns, int firstDay,
                            int firstPeriod, int style, const BandFillSource& source) {
  if (firstDay < 0 || firstPeriod < 0) return;
  // A band that starts in the afternoon has no change of shift to mark. An afternoonStart of 0
  // also turns the separator off, since no period from 0 up is below -1.
  const bool separator = source.twoShifts && source.markShiftSeparator && firstPeriod < source.afternoonStart - 1;
  if (source.periodsAcross) {
    FillDayBand(x, y, cellWidth, cellHeight, step, columns, firstDay, firstPeriod, style, source, separator);
  } else {
    FillPeriodBand(x, y, cellWidth, cellHeight, step, columns, firstDay, firstPeriod, style, source, separator);
  }
}

// The four-bit table value can reach 15; codes of 10 and above are dropped here along with 0, and
// PatternBrush relies on that.
void FillCellPattern(int pattern, platform::Rect rect) {
  platform::Canvas* page = PrintEngine().page;
  if (page == nullptr || pattern <= 0 || pattern >= kFirstHatchPattern + kHatchPatternCount) return;
  page->FillRect({rect.left + 1, rect.top + 1, rect.right, rect.bottom}, PatternBrush(pattern));
  page->SetBackMode(platform::BackMode::Transparent);
}

void FillCellColour(int day, int period, const BandFillSource& source, platform::Rect rect) {
  platform::Canvas* page = PrintEngine().page;
  if (page == nullptr || source.cellCodes.empty()) return;
  const std::size_t at = static_cast<std::size_t>(day * source.periodsPerDay + period);
  if (at >= source.cellCodes.size() || source.cellCodes[at] > kLastCellCode) return;
  // Bits 0-1 choose one of four tables and the code wraps within it: background 2 with code 70
  // gives 2 x 64 + 6 = 134, read from byte 536. The highest entry is 255, so colourTables must
  // hold 1024 bytes.
  const std::size_t entry =
      static_cast<std::size_t>((source.background & 3) * kColourTableEntries + (source.cellCodes[at] & (kColourTableEntries - 1)));
  const platform::ColourRef colour = ReadU32(ShellState().colourTables.data() + 4 * entry);
  page->FillRect({rect.left + 1, rect.top + 1, rect.right, rect.bottom}, platform::SolidBrush(colour & 0xFFFFFF));
}

}  // namespace services
