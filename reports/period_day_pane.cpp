/*
 * Paints a week as a grid of periods by days and answers the messages of the pane that holds it.
 * Positions come from the shared report grid (margins, cell size, first visible row and column),
 * so the layout has to set that grid before anything is painted. PeriodDayPaneProcedure handles
 * scrolling, focus and the tip itself, and passes painting, clicks and resizing to the callbacks
 * of the PeriodDayPane. The painting functions work on absolute days and periods and turn them
 * into visible positions, while the content of each cell is left to a painter supplied by the
 * caller.
 */
#include "reports/period_day_pane.h"

#include <algorithm>

#include "model/model.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

constexpr int kStrWeekDayName = 521;  // "Lunes" ...
constexpr int kWeekPaneTip = 10;
constexpr int kNoClassColourSlot = 7;
constexpr unsigned kWeekLabelText = platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

void PaintPeriodLabel(platform::Canvas& canvas, int period, int top, int lineHeight) {
  const ReportGrid& g = CurrentReportGrid();
  // The pixels left out at the top and right keep the fill off the grid lines.
  const platform::Rect r{0, top + 1, g.leftMargin - 1, top + g.cellHeight};
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  int y = top + lineHeight / 2;
  for (const std::string& text : PeriodLabelLines(period)) {
    platform::Rect line{r.left, y, r.right, y + lineHeight};
    canvas.DrawText(line, text, kWeekLabelText);
    y += lineHeight;
  }
}

// The first afternoon period is stored counting from 1 while period counts from 0, hence the 2:
// with 8 stored, period 6 is the morning's last, and a cell at top 100 with height 40 ends at 139
// instead of 140. A stored value outside 2 to the periods per day means no shift boundary.
int PeriodCellBottom(int period, int top, int cellHeight) {
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  const bool shiftEnd = afternoon > 1 && afternoon <= model::PeriodsPerDay() && period == afternoon - 2;
  return top + cellHeight - (shiftEnd ? 1 : 0);
}

// The callback receives the whole client area, not just the part that needs repainting. It draws
// between BeginPaint and EndPaint, which must stay paired.
void PaintPeriodDayPane(platform::WindowHandle pane, const PeriodDayPane& spec) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(pane, info);
  spec.paint(canvas, platform::ClientRect(pane));
  platform::EndPaint(pane, info);
}

}  // namespace

std::vector<std::string> PeriodLabelLines(int period) {
  // The times are two-byte words, hence 2 * period: period 2 lies 4 bytes in. A start of 0 counts
  // as no time, and the row then has one label line instead of two.
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  if (start == 0) return {std::to_string(period + 1)};
  char first[8] = {};
  char second[8] = {};
  model::FormatMinutesBlank(start, first);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), second);
  return {first, second};
}

bool IsNoClassPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == '-'; }

platform::ColourRef NoClassColour() { return ui::ColourValue(kNoClassColourSlot); }

void PaintDayHeadings(platform::Canvas& canvas) {
  const ReportGrid& g = CurrentReportGrid();
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  // Stops at the last day even when the pane has room for more: with 7 columns, the first at 3 and
  // 5 visible, only four are drawn.
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int left = g.leftMargin + j * g.cellWidth;
    platform::Rect r{left, 0, left + g.cellWidth, g.topMargin - 1};
    canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    // The day names have consecutive string ids, so column 2 loads 523.
    canvas.DrawText(r, services::LoadResString(kStrWeekDayName + g.firstColumn + j), kWeekLabelText | platform::kTextVCentre);
  }
}

void PaintPeriodRow(platform::Canvas& canvas, int period, bool selected, const platform::Font& font, int lineHeight,
                    const PeriodCellPainter& cell) {
  const ReportGrid& g = CurrentReportGrid();
  const int visibleRow = period - g.firstRow;
  // A row scrolled out of view is ignored, so a caller can ask for a repaint of any period without
  // checking first.
  if (period < 0 || period >= g.RowCount() || visibleRow < 0 || visibleRow >= g.visibleRows) return;
  canvas.SelectFont(font);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int top = g.topMargin + visibleRow * g.cellHeight;
  PaintPeriodLabel(canvas, period, top, lineHeight);
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int left = g.leftMargin + j * g.cellWidth;
    const platform::Rect r{left + 1, top + 1, left + g.cellWidth, PeriodCellBottom(period, top, g.cellHeight)};
    // cursorColumn is compared with the visible column j, not with the absolute day, whereas the
    // painter is given the absolute day.
    cell(canvas, g.firstColumn + j, period, r, selected && j == g.cursorColumn);
  }
}

void DrawPeriodDayLines(platform::Canvas& canvas) {
  const ReportGrid& g = CurrentReportGrid();
  // The counts are cut to the rows and columns that exist from the first visible one, so no lines
  // are drawn beyond the last day or period.
  ui::DrawDayHourGrid(canvas, g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn),
                      std::min(g.visibleRows, g.RowCount() - g.firstRow), g.firstColumn, g.firstRow);
}

void FitPeriodDayGrid(platform::WindowHandle pane, int spareHeight) {
  FitGridToPane(pane, 0, spareHeight);
  ReportGrid& g = CurrentReportGrid();
  if (g.cursorRow < 0) g.cursorRow = 0;
}

std::intptr_t PeriodDayPaneProcedure(const platform::Message& m, const PeriodDayPane& pane) {
  switch (m.id) {
    case platform::Msg::Paint: PaintPeriodDayPane(m.window, pane); return 0;
    case platform::Msg::VScroll:
    case platform::Msg::HScroll: ScrollGridPane(m); return 0;
    case platform::Msg::LeftButtonDown:
    // The second press of a quick pair arrives as a double click; treating it as a click keeps it
    // from being lost.
    case platform::Msg::LeftButtonDoubleClick: pane.click(m); return 0;
    case platform::Msg::RightButtonDown:
      if (ui::HoverTipShown().empty()) ui::ShowInfoTip(m.window, kWeekPaneTip, 0, m.point.x, m.point.y, 0);
      return 0;
    case platform::Msg::SetFocus:
      services::ShellState().helpContextId = pane.helpContext;
      // Clears bit 0 and keeps the others, so flags of 5 become 4. The message still goes on to
      // the default procedure.
      if (pane.clearsViewFlag) services::ShellState().viewFlags &= static_cast<std::uint8_t>(~1u);
      return platform::DefaultProcedure(m);
    case platform::Msg::Size: pane.layout(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace reports
