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
#include "reports/marks_window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kOccupationPaneClass = "ProgHorOcupCasillasCua";
constexpr int kStrOccupationFirstDay = 521;  // "Lunes" ...
constexpr int kOccupationNoClassSlot = 7;
constexpr int kOccupationTip = 10;
constexpr int kOccupationCellLabelChars = 6;
constexpr int kFigureChars = 7;
constexpr unsigned kOccupationText = platform::kTextSingleLine | platform::kTextNoPrefix;

void PaintOccupationPeriodLabel(platform::Canvas& canvas, const ReportGrid& g, int period, int top) {
  const platform::Rect r{0, top + 1, g.leftMargin - 1, top + g.cellHeight};
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  const int lh = OccupationLineHeight();
  int y = top + lh / 2;
  for (const std::string& text : PeriodLabelLines(period)) {
    platform::Rect line{r.left, y, r.right, y + lh};
    canvas.DrawText(line, text, kOccupationText | platform::kTextCentre);
    y += lh;
  }
}

int OccupationCellBottom(int period, int top, int cellHeight) {
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  const bool shiftEnd = afternoon > 1 && afternoon <= model::PeriodsPerDay() && period == afternoon - 2;
  return top + cellHeight - (shiftEnd ? 1 : 0);
}

// One line of a class cell: its label, highlighted when it is the selected
// line of the selected cell, and its figure.
void PaintOccupationLine(platform::Canvas& canvas, const platform::Rect& cell, int cellIndex, int line, bool selectedLine,
                         bool noClass) {
  const int lh = OccupationLineHeight();
  const int cw = OccupationCharWidth();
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
  const bool noClass = IsNoClassOccupationPeriod(period);
  canvas.FillRect(r, platform::SolidBrush(noClass ? ui::ColourValue(kOccupationNoClassSlot)
                                                  : platform::SystemColour(platform::SysColour::Window)));
  if (!IsOccupationClassCell(day, period)) return;
  const CellOccupationState& s = CellOccupation();
  const int shown = ShownOccupationLines();
  const int cell = day * model::PeriodsPerDay() + period;
  if (selected) ShowOccupationDetails(day, period);
  for (int line = 0; line < kOccupationLines; ++line) {
    if ((shown & (1 << line)) != 0) PaintOccupationLine(canvas, r, cell, line, selected && line == s.selectedLine, noClass);
  }
}

void PaintOccupationHeadings(platform::Canvas& canvas, const ReportGrid& g) {
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int left = g.leftMargin + j * g.cellWidth;
    platform::Rect r{left, 0, left + g.cellWidth, g.topMargin - 1};
    canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    canvas.DrawText(r, services::LoadResString(kStrOccupationFirstDay + g.firstColumn + j),
                    kOccupationText | platform::kTextCentre | platform::kTextVCentre);
  }
}

void PaintOccupationTotals(platform::Canvas& canvas, const platform::Rect& client) {
  const int lh = OccupationLineHeight();
  platform::Rect r{0, client.bottom - 5 * lh / 4, client.right, client.bottom};
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.DrawText(r, FormatOccupationTotals(CellOccupation().figures), kOccupationText | platform::kTextLeft | platform::kTextVCentre);
}

void PaintOccupationRowOn(platform::Canvas& canvas, int period, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int visibleRow = period - g.firstRow;
  if (period < 0 || period >= g.RowCount() || visibleRow < 0 || visibleRow >= g.visibleRows) return;
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int top = g.topMargin + visibleRow * g.cellHeight;
  PaintOccupationPeriodLabel(canvas, g, period, top);
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int left = g.leftMargin + j * g.cellWidth;
    const platform::Rect r{left + 1, top + 1, left + g.cellWidth, OccupationCellBottom(period, top, g.cellHeight)};
    PaintOccupationCell(canvas, g.firstColumn + j, period, r, selected && j == g.cursorColumn);
  }
}

void OnPaintOccupationPane(WindowHandle pane) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(pane, info);
  DrawOccupationPane(canvas, platform::ClientRect(pane));
  platform::EndPaint(pane, info);
}

// A click on a cell selects it and the shown line under the mouse.
void OnClickOccupationPane(const Message& m) {
  CellOccupationState& s = CellOccupation();
  platform::GiveFocus(s.frame);
  const ReportGrid& g = CurrentReportGrid();
  if (m.point.x < g.leftMargin || m.point.y < g.topMargin || g.cellWidth < 1 || g.cellHeight < 1) return;
  const int column = (m.point.x - g.leftMargin) / g.cellWidth;
  const int row = (m.point.y - g.topMargin) / g.cellHeight;
  if (column >= g.visibleColumns || row >= g.visibleRows || g.firstColumn + column >= g.ColumnCount()) return;
  const int slot = std::clamp((m.point.y - g.topMargin - row * g.cellHeight) / OccupationLineHeight(), 0, kOccupationLines - 1);
  s.selectedLine = NextShownOccupationLine((slot + kOccupationLines - 1) % kOccupationLines, 1, ShownOccupationLines());
  if (column == g.cursorColumn && row == g.cursorRow) {
    PaintOccupationGridRow(m.window, g.firstRow + row, true);
    return;
  }
  MoveGridSelection(m.window, column, row, PaintOccupationGridRow);
}

std::intptr_t ProgHorOcupCasillasCuaWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintOccupationPane(m.window); return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnClickOccupationPane(m); return 0;
    case Msg::RightButtonDown:
      if (ui::HoverTipShown().empty()) ui::ShowInfoTip(m.window, kOccupationTip, 0, m.point.x, m.point.y, 0);
      return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kCellOccupationCommand;
      services::ShellState().viewFlags &= static_cast<std::uint8_t>(~1u);
      return platform::DefaultProcedure(m);
    case Msg::Size: LayoutOccupationGrid(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

bool IsOccupationFigureHighlighted(int cell, int line) {
  const OccupationFigures& f = CellOccupation().figures;
  const int day = cell / model::PeriodsPerDay();
  const int period = cell % model::PeriodsPerDay();
  if (IsNoClassOccupationPeriod(period) || !IsOccupationClassCell(day, period)) return false;
  const int figure = f.Cell(cell)[static_cast<std::size_t>(line)];
  if (figure == 0) return false;
  const int shift = OccupationShiftOfPeriod(period);
  const bool largest = (line == kClassLine || line == kMeetingLine || line == kFreeLine) && figure == f.Largest(shift)[static_cast<std::size_t>(line)];
  const bool smallest = (line == kClassLine || line == kFreeLine) && figure == f.Smallest(shift)[static_cast<std::size_t>(line)];
  return largest || smallest;
}

void DrawOccupationPane(platform::Canvas& canvas, const platform::Rect& client) {
  const ReportGrid& g = CurrentReportGrid();
  canvas.SelectFont(services::ShellState().fonts.listFont);
  ui::DrawDayHourGrid(canvas, g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn),
                      std::min(g.visibleRows, g.RowCount() - g.firstRow), g.firstColumn, g.firstRow);
  PaintOccupationHeadings(canvas, g);
  for (int r = 0; r < g.visibleRows; ++r) PaintOccupationRowOn(canvas, g.firstRow + r, r == g.cursorRow);
  PaintOccupationTotals(canvas, client);
}

bool RegisterOccupationGridPane() {
  if (platform::WindowClassRegistered(kOccupationPaneClass)) return true;
  platform::WindowClass c;
  c.name = kOccupationPaneClass;
  c.procedure = ProgHorOcupCasillasCuaWndProc;
  return platform::RegisterWindowClass(c);
}

void LayoutOccupationGrid(WindowHandle pane) {
  ReportGrid& g = CurrentReportGrid();
  const platform::Rect client = platform::WindowRect(pane);
  const int bar = platform::ScrollBarThickness();
  const int rows = (client.Height() - g.topMargin - 10 * OccupationLineHeight() / 4 - bar) / std::max(g.cellHeight, 1);
  const int columns = (client.Width() - g.leftMargin - bar) / std::max(g.cellWidth, 1);
  g.visibleRows = std::clamp(rows, 1, std::max(g.RowCount(), 1));
  g.visibleColumns = std::clamp(columns, 1, std::max(g.ColumnCount(), 1));
  SetGridScrollRanges();
  if (g.cursorRow < 0) g.cursorRow = 0;
  platform::InvalidateWindow(pane);
}

void PaintOccupationGridRow(WindowHandle pane, int, bool) { platform::InvalidateWindow(pane, false); }

}  // namespace reports
