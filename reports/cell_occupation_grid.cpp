// The grid pane of the cell occupation window (ProgHorOcupCasillasCua): a
// row per period with its times, a column per day, in each class cell the
// shown lines with their figures; the totals under the grid. Painting the
// selected cell lists the details of its selected line.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "reports/cell_occupation.h"
#include "reports/period_day_pane.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_window_frame.h"
#include "services/shell_state.h"

namespace reports {
namespace {

using platform::Message;
using platform::WindowHandle;

// Paints the grid pane and turns clicks into a selected cell and line. A click stores the selected
// line in the shared cell occupation state, then moves the grid selection or invalidates the pane,
// and the drawing that follows reads that state. Drawing goes from the headings through the
// visible rows to the cells and their lines, and ends with the totals strip. Painting has a side
// effect: the selected class cell refills the detail lists, so a change of selected line must be
// followed by a repaint to reach them.
constexpr const char* kOccupationPaneClass = "ProgHorOcupCasillasCua";
constexpr int kOccupationCellLabelChars = 6;
constexpr int kFigureChars = 7;
constexpr unsigned kOccupationText = platform::kTextSingleLine | platform::kTextNoPrefix;

// One line of a class cell: its label, highlighted when it is the selected
// line of the selected cell, and its figure.
void PaintOccupationLine(platform::Canvas& canvas, const platform::Rect& cell, int cellIndex, int line, bool selectedLine,
                         bool noClass) {
  const int lh = OccupationLineHeight();
  const int cw = OccupationCharWidth();
  // The line number fixes the height inside the cell, so hidden lines leave their slot blank
  // instead of pulling the others up. OnClickOccupationPane relies on this when it turns a mouse
  // position into a line.
  const int top = cell.top + line * lh;
  const platform::ColourRef text = noClass ? 0 : platform::SystemColour(platform::SysColour::WindowText);
  platform::Rect label{cell.left, top, cell.left + kOccupationCellLabelChars * cw, top + lh};
  if (selectedLine) {
    canvas.FillRect(label, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
  } else {
    canvas.SetTextColour(text);
  }
  canvas.DrawText(label, OccupationLineLabel(line), kOccupationText | platform::kTextLeft);
  const int figure = CellOccupation().figures.Cell(cellIndex)[static_cast<std::size_t>(line)];
  platform::Rect number{cell.left + kFigureChars * cw, top, cell.right, top + lh};
  if (!noClass && IsOccupationFigureHighlighted(cellIndex, line)) {
    // The digits are measured so that the highlight covers the figure and not the rest of the
    // cell. The measure needs the list font to be selected in the canvas already.
    const int width = canvas.TextExtent(std::to_string(figure)).width;
    canvas.FillRect({number.left, top, number.left + width, top + lh},
                    platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    canvas.SetTextColour(platform::SystemColour(platform::SysColour::HighlightText));
  } else {
    canvas.SetTextColour(text);
  }
  canvas.DrawText(number, std::to_string(figure), kOccupationText | platform::kTextLeft);
}

void PaintOccupationCell(platform::Canvas& canvas, int day, int period, const platform::Rect& r, bool selected) {
  const bool noClass = IsNoClassPeriod(period);
  canvas.FillRect(r, platform::SolidBrush(noClass ? NoClassColour()
                                                  : platform::SystemColour(platform::SysColour::Window)));
  // A cell without class stays an empty box. If it is the selected one, the lists are not refilled
  // and keep their previous rows.
  if (!IsOccupationClassCell(day, period)) return;
  const CellOccupationState& s = CellOccupation();
  const int shown = ShownOccupationLines();
  // Figures are stored day after day: with 8 periods a day, day 2 and period 3 give cell 2 * 8 + 3
  // = 19. IsOccupationFigureHighlighted undoes this by division and remainder.
  const int cell = day * model::PeriodsPerDay() + period;
  if (selected) ShowOccupationDetails(day, period);
  for (int line = 0; line < kOccupationLines; ++line) {
    if ((shown & (1 << line)) != 0) PaintOccupationLine(canvas, r, cell, line, selected && line == s.selectedLine, noClass);
  }
}

void PaintOccupationTotals(platform::Canvas& canvas, const platform::Rect& client) {
  const int lh = OccupationLineHeight();
  // Multiplying before dividing keeps the quarter line: a line height of 16 gives a strip of 20
  // pixels.
  platform::Rect r{0, client.bottom - 5 * lh / 4, client.right, client.bottom};
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.DrawText(r, FormatOccupationTotals(CellOccupation().figures), kOccupationText | platform::kTextLeft | platform::kTextVCentre);
}

void PaintOccupationRowOn(platform::Canvas& canvas, int period, bool selected) {
  PaintPeriodRow(canvas, period, selected, services::ShellState().fonts.listFont, OccupationLineHeight(), PaintOccupationCell);
}

// A click on a cell selects it and the shown line under the mouse.
void OnClickOccupationPane(const Message& m) {
  CellOccupationState& s = CellOccupation();
  platform::GiveFocus(s.frame);
  const ReportGrid& g = CurrentReportGrid();
  int column = 0;
  int row = 0;
  if (!ReportGridCellAt(m.point, column, row)) return;
  const int slot = std::clamp((m.point.y - g.topMargin - row * g.cellHeight) / OccupationLineHeight(), 0, kOccupationLines - 1);
  s.selectedLine = NextShownOccupationLine((slot + kOccupationLines - 1) % kOccupationLines, 1, ShownOccupationLines());
  // The cell stays the same here but its line may have changed, so a repaint is asked for without
  // moving the selection.
  if (column == g.cursorColumn && row == g.cursorRow) {
    PaintOccupationGridRow(m.window, g.firstRow + row, true);
    return;
  }
  MoveGridSelection(m.window, column, row, PaintOccupationGridRow);
}

std::intptr_t ProgHorOcupCasillasCuaWndProc(const Message& m) {
  PeriodDayPane pane;
  pane.helpContext = kCellOccupationCommand;
  pane.clearsViewFlag = true;
  pane.layout = LayoutOccupationGrid;
  pane.paint = DrawOccupationPane;
  pane.click = OnClickOccupationPane;
  return PeriodDayPaneProcedure(m, pane);
}

}  // namespace

bool IsOccupationFigureHighlighted(int cell, int line) {
  const OccupationFigures& f = CellOccupation().figures;
  const int day = cell / model::PeriodsPerDay();
  const int period = cell % model::PeriodsPerDay();
  if (IsNoClassPeriod(period) || !IsOccupationClassCell(day, period)) return false;
  const int figure = f.Cell(cell)[static_cast<std::size_t>(line)];
  // A zero is never highlighted, even when it is the smallest figure of its shift.
  if (figure == 0) return false;
  const int shift = OccupationShiftOfPeriod(period);
  // Extremes are compared within the cell's own shift, and cells that tie are all highlighted.
  // Class and free figures are marked at both ends, meetings at the largest alone, and the
  // remaining lines not at all.
  const bool largest = (line == kClassLine || line == kMeetingLine || line == kFreeLine) && figure == f.Largest(shift)[static_cast<std::size_t>(line)];
  const bool smallest = (line == kClassLine || line == kFreeLine) && figure == f.Smallest(shift)[static_cast<std::size_t>(line)];
  return largest || smallest;
}

void DrawOccupationPane(platform::Canvas& canvas, const platform::Rect& client) {
  const ReportGrid& g = CurrentReportGrid();
  canvas.SelectFont(services::ShellState().fonts.listFont);
  DrawPeriodDayLines(canvas);
  PaintDayHeadings(canvas);
  // The cursor row counts from the first visible row, not from the first period. The totals come
  // after the rows so that their strip is painted on top.
  for (int r = 0; r < g.visibleRows; ++r) PaintOccupationRowOn(canvas, g.firstRow + r, r == g.cursorRow);
  PaintOccupationTotals(canvas, client);
}

bool RegisterOccupationGridPane() { return RegisterReportFrameClass(kOccupationPaneClass, ProgHorOcupCasillasCuaWndProc, ""); }

void LayoutOccupationGrid(WindowHandle pane) { FitPeriodDayGrid(pane, 10 * OccupationLineHeight() / 4); }

// The row arguments go unused because the whole pane is invalidated; that covers both the cell
// losing the selection and the one gaining it.
void PaintOccupationGridRow(WindowHandle pane, int, bool) { platform::InvalidateWindow(pane, false); }

}  // namespace reports
