// The row bands of a printed listing.
#include "print/listing_rows.h"

#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "print/list_backgrounds.h"
#include "print/listing_settings.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace print {
namespace {

// The parameter counts periods from 1 and ListingCellPeriod from 0, hence the minus 1: a value of
// 7 makes period 6, the seventh, the first of the afternoon.
bool ListingCellInAfternoon(int cell) { return ListingCellPeriod(cell) >= model::ParameterWord(model::kFirstAfternoonOffset) - 1; }

// The thick separators of a band's inner columns.
void DrawListingSeparators(int x, int y, int cellWidth, int bandHeight, int columns, int style, int index, int first) {
  const services::PrintJob& job = services::PrintEngine();
  const int eighth = job.charWidth / 8;
  const int quarter = 2 * eighth;
  const int top = y + job.lineHeight / 4;
  // Starts at 1 because the strip's left edge is no inner column, even where a day changes between
  // two strips.
  for (int i = 1; i < columns; ++i) {
    if (ListingColumnBreak(index, first, columns, i) == kNoColumnBreak) continue;
    if (style == services::kGridBoxes) {
      const int lineX = x + eighth + cellWidth * i;
      services::DrawPrintLine(lineX, top + quarter, lineX, top + bandHeight + quarter);
      continue;
    }
    const int lineX = x + quarter + cellWidth * i;
    // Outside the box style, two lines lie one and two line widths left of the boundary.
    // FillListingColumns cuts its shading by the same 2 * lineWidth, so the two must change
    // together.
    for (int k = 1; k <= 2; ++k) {
      services::DrawPrintLine(lineX - k * job.lineWidth, top + quarter, lineX - k * job.lineWidth, top + bandHeight + quarter);
    }
  }
}

}  // namespace


void DrawListingRowGrid(int x, int y, int cellWidth, int bandHeight, int columns, int style, int part, int index,
                        int first, int shading) {
  services::BandFillSource source;
  source.fillCells = [index, first, shading](int fx, int fy, int cw, int ch, int step, int visible, int st) {
    FillListingColumns(fx, fy, cw, ch, step, visible, index, first, st, shading);
  };
  services::DrawPrintGridRow(x, y, cellWidth, bandHeight, columns, style, part, -1, -1, source);
  if (part == services::kBandClosing || style == services::kGridFillsOnly) return;
  // Drawn after the grid row so that the cell fills cannot cover the thick lines.
  DrawListingSeparators(x, y, cellWidth, bandHeight, columns, style, index, first);
}

void FillListingColumns(int x, int y, int cellWidth, int cellHeight, int step, int visible, int index, int first,
                        int style, int shading) {
  // A negative shading switches the fill off in every mode, although with column or day shading
  // its value is otherwise unused.
  if (index < 0 || first < 0 || shading < 0) return;
  const std::vector<int> cells = ListingColumns(index);
  const int mode = Listing().Shading();
  const int lineWidth = services::PrintEngine().lineWidth;
  int shade = -1;
  int previousDay = -1;
  int left = x;
  // Counts from column 0, not from `first`, so the alternation carries on across strips: with
  // column shading, a strip starting at column 5 begins with shade 5, the second background, just
  // after shade 4 ended the strip before.
  for (int shown = 0; shown < static_cast<int>(cells.size()) && shown < first + visible; ++shown) {
    const int day = ListingCellDay(cells[static_cast<std::size_t>(shown)]);
    if (mode == kShadeColumns || (mode == kShadeDays && day != previousDay)) ++shade;
    if (mode != kShadeColumns && mode != kShadeDays) shade = shading;
    previousDay = day;
    if (shown < first) continue;
    platform::Rect cell{left, y, left + cellWidth, y + cellHeight};
    // Asks about the boundary to the right of this cell. For the strip's last column the number
    // equals `visible`, which gives no break, so that cell keeps its full width.
    const bool separatorFollows = ListingColumnBreak(index, first, visible, shown - first + 1) != kNoColumnBreak;
    if (separatorFollows && style != services::kGridBoxes && style != services::kGridFillsOnly) cell.right -= 2 * lineWidth;
    FillAlternateShade(shade, cell);
    left += step;
  }
}

void FillAlternateShade(int shade, platform::Rect rect) {
  platform::Canvas* page = services::PrintEngine().page;
  if (page == nullptr || shade < 0) return;
  page->FillRect({rect.left + 1, rect.top + 1, rect.right, rect.bottom}, platform::SolidBrush(ListBackground(shade % 2)));
}

int ListingColumnBreak(int index, int first, int visible, int column) {
  const ListingValues& v = Listing();
  // By period each column is another day, so no boundary stands out. Column 0 is accepted and
  // compared with the last column of the strip before.
  if (v.mode == kListingByPeriod || column < 0 || column >= visible) return kNoColumnBreak;
  const std::vector<int> cells = ListingColumns(index);
  const int shown = first + column;
  if (shown < 1 || shown >= static_cast<int>(cells.size())) return kNoColumnBreak;
  const int previous = cells[static_cast<std::size_t>(shown - 1)];
  const int cell = cells[static_cast<std::size_t>(shown)];
  // The day is tested first, so a boundary where both day and shift change counts as a day break.
  // The shift test below sees just the step from morning to afternoon, not the return to morning
  // on the next day.
  if (v.Option(kListingDaySeparator) && ListingCellDay(cell) != ListingCellDay(previous)) return kDayColumnBreak;
  const bool twoShifts = model::DayTables().dayHalfCount > 1;
  if (v.Option(kListingShiftSeparator) && twoShifts && !ListingCellInAfternoon(previous) && ListingCellInAfternoon(cell)) return kShiftColumnBreak;
  return kNoColumnBreak;
}

}  // namespace print
