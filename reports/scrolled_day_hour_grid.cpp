/*
 * Draws a day-by-period grid with its labels on a canvas scrolled by rows. Callers give positions
 * in unscrolled coordinates: DrawScrolledLine subtracts the current row offset from both ends of a
 * line, and the labels go through DrawScrolledRowText. The grid chooses its pen first and restores
 * it at the end if it was changed.
 */
#include "reports/scrolled_day_hour_grid.h"

#include <string>

#include "model/model.h"
#include "reports/preferences_report_window.h"
#include "services/shell_state.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

constexpr unsigned kScrolledGridText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextNoClip;

std::string PeriodCharacter(int offset, int period) {
  return std::string(1, static_cast<char>(model::Parameters()[offset + period]));
}

}  // namespace

void DrawScrolledLine(platform::Canvas& canvas, int x1, int y1, int x2, int y2) {
  const int shift = ScrolledRowOffset();
  canvas.MoveTo({x1, y1 - shift});
  canvas.LineTo({x2, y2 - shift});
}

void DrawScrolledDayHourGrid(platform::Canvas& canvas, int x, int y, int width, int height, int columns, int rows,
                             int firstDay, int firstPeriod) {
  const bool contrast = ui::SelectContrastPen(canvas);
  const int cw = services::ShellState().fonts.fixedCharWidth;
  const int lh = services::ShellState().fonts.fixedLineHeight;
  const int bottom = y + height * rows;
  const int right = x + width * columns;
  // One line more than there are columns closes the grid on the right; that last line gets no day
  // number, nor does a column past the end of the week.
  for (int i = 0; i <= columns; ++i) {
    const int lx = x + width * i;
    DrawScrolledLine(canvas, lx, y, lx, bottom);
    if (firstDay > kScrolledGridNoDays && i < columns && firstDay + i < model::DayCount()) {
      // Centres one character under the column: a width of 30 and a character of 8 give an indent
      // of 11.
      const int left = lx + (width - cw) / 2;
      DrawScrolledRowText(canvas, std::string(1, static_cast<char>('1' + firstDay + i)), {left, bottom + 1, left + 2 * cw, bottom + 1 + 2 * lh},
                          kScrolledGridText);
    }
  }
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  for (int j = 0; j <= rows; ++j) {
    const int ly = y + height * j;
    DrawScrolledLine(canvas, x, ly, right, ly);
    const int period = firstPeriod + j;
    if (firstPeriod == kScrolledGridNoPeriods || j >= rows || period < 0 || period >= model::PeriodsPerDay()) continue;
    // The afternoon parameter counts periods from 1, so a value of 6 matches period 5; a second
    // line one pixel higher makes the border above it thicker.
    if (period + 1 == afternoon) DrawScrolledLine(canvas, x, ly - 1, right, ly - 1);
    // The first-day argument can also switch off the left labels; the right ones, read from a
    // second label table, are still drawn.
    if (firstDay != kScrolledGridNoLeftLabels) {
      DrawScrolledRowText(canvas, PeriodCharacter(model::kPeriodLabelOffset, period), {x - cw - 1, ly, x - 1, ly + height},
                          kScrolledGridText | platform::kTextRight | platform::kTextVCentre);
    }
    DrawScrolledRowText(canvas, PeriodCharacter(model::kPeriodLabel2Offset, period), {right + 1, ly, right + 1 + cw, ly + height},
                        kScrolledGridText | platform::kTextVCentre);
  }
  if (contrast) ui::RestoreContrastPen(canvas);
}

}  // namespace reports
