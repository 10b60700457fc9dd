// The grid pane of the marks window (ProgHorIntAdmNoesCuadro): a row per
// period with its times, a column per day, in each cell a line per mark with
// classes; the selected row also draws the day names above the grid and the
// week's totals below it, and lists the teachers of the selected cell.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "reports/marks_window.h"
#include "reports/period_day_pane.h"
#include "reports/report_grid.h"
#include "reports/report_grid_window.h"
#include "reports/report_window_frame.h"
#include "services/shell_state.h"

namespace reports {
namespace {

using platform::Message;
using platform::WindowHandle;

constexpr const char* kMarksPaneClass = "ProgHorIntAdmNoesCuadro";
constexpr int kTotalsLineChars = 80;
constexpr unsigned kMarksText = platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

// At least 1, so text rectangles and cell heights built from it keep a positive size even when the
// shell's font height is 0.
int MarksLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
int MarksCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

// Handed to PaintPeriodRow as the painter of a single cell. Selection colours win over the
// no-class colour, and the background is filled before the index is checked, so a cell without
// statistics is still painted, just without text.
void PaintMarkCell(platform::Canvas& canvas, int day, int period, const platform::Rect& r, bool selected) {
  platform::ColourRef back = platform::SystemColour(platform::SysColour::Window);
  platform::ColourRef text = platform::SystemColour(platform::SysColour::WindowText);
  if (selected) {
    back = platform::SystemColour(platform::SysColour::Highlight);
    text = platform::SystemColour(platform::SysColour::HighlightText);
  } else if (IsNoClassPeriod(period)) {
    back = NoClassColour();
    text = 0;
  }
  canvas.FillRect(r, platform::SolidBrush(back));
  canvas.SetTextColour(text);
  const MarksStatistics& s = MarksWindow().statistics;
  // Cells are numbered day after day, as in BuildMarksStatistics: with 12 periods per day, day 2
  // and period 3 give cell 27.
  const int cell = day * model::PeriodsPerDay() + period;
  if (cell < 0 || cell >= s.cellCount) return;
  const int lh = MarksLineHeight();
  // Half a line is left free above the first mark; MarkCellLines returns one line per mark that
  // has classes, so the later ones move up when an earlier mark is absent.
  int y = r.top + lh / 2;
  for (const std::string& line : MarkCellLines(s.cells[static_cast<std::size_t>(cell)])) {
    platform::Rect at{r.left, y, r.right, y + lh};
    canvas.DrawText(at, line, kMarksText);
    y += lh;
  }
}

// The week's totals under the grid.
void PaintMarksTotals(platform::Canvas& canvas, const ReportGrid& g) {
  // Near the end of the day fewer periods remain than rows fit: with 12 periods, 6 visible rows
  // and first row 8, this gives 4, and the totals stand right under the last drawn row.
  const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  const int top = g.topMargin + rows * g.cellHeight + MarksLineHeight() + 2;
  platform::Rect r{g.leftMargin, top, g.leftMargin + kTotalsLineChars * MarksCharWidth(), top + MarksLineHeight()};
  // The strip has a fixed width and is cleared first, so a shorter text leaves no rest of a longer
  // one drawn before.
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.DrawText(r, MarksTotalsLine(MarksWindow().statistics, FixedMarksHidden()), platform::kTextLeft | platform::kTextSingleLine);
}

// Common path of the full paint and the single-row repaint. Periods outside the grid or scrolled
// out of view draw nothing. Painting a row as selected also refreshes what depends on the
// selection: the day names, the totals and the teacher list.
void PaintMarksRowOn(platform::Canvas& canvas, int period, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int visibleRow = period - g.firstRow;
  if (period < 0 || period >= g.RowCount() || visibleRow < 0 || visibleRow >= g.visibleRows) return;
  PaintPeriodRow(canvas, period, selected, services::ShellState().fonts.boldFont, MarksLineHeight(), PaintMarkCell);
  if (!selected) return;
  PaintDayHeadings(canvas);
  PaintMarksTotals(canvas, g);
  // The day is the cursor's column plus the columns scrolled away. FillMarkTeachersList returns at
  // once for the cell it already lists, so repainting the same selection doesn't rebuild the list.
  FillMarkTeachersList((g.firstColumn + g.cursorColumn) * model::PeriodsPerDay() + period);
}

void PaintMarksPane(platform::Canvas& canvas, const platform::Rect&) {
  const ReportGrid& g = CurrentReportGrid();
  DrawPeriodDayLines(canvas);
  // The loop can run past the last period when the view has room to spare; PaintMarksRowOn drops
  // those rows.
  for (int r = 0; r < g.visibleRows; ++r) PaintMarksRowOn(canvas, g.firstRow + r, r == g.cursorRow);
}

// Describes this pane to the shared PeriodDayPaneProcedure on each message. The description holds
// no state between messages; the state lives in MarksWindow and CurrentReportGrid.
std::intptr_t ProgHorIntAdmNoesCuadroWndProc(const Message& m) {
  PeriodDayPane pane;
  pane.helpContext = kMarksCommand;
  pane.layout = LayoutMarksGrid;
  pane.paint = PaintMarksPane;
  pane.click = [](const Message& click) { ClickGridPane(click, MarksWindow().frame, PaintMarksGridRow); };
  return PeriodDayPaneProcedure(m, pane);
}

}  // namespace

bool RegisterMarksGridPane() { return RegisterReportFrameClass(kMarksPaneClass, ProgHorIntAdmNoesCuadroWndProc, ""); }

void LayoutMarksGrid(WindowHandle pane) { FitPeriodDayGrid(pane, 3 * MarksLineHeight()); }

// Paints straight on the window's canvas instead of waiting for a paint message, so the cursor
// code can redraw single rows when a key or click moves the selection.
void PaintMarksGridRow(WindowHandle pane, int period, bool selected) {
  platform::Canvas canvas = platform::WindowCanvas(pane);
  PaintMarksRowOn(canvas, period, selected);
}

}  // namespace reports
