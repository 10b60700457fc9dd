// The grid pane of the marks window (ProgHorIntAdmNoesCuadro): a row per
// period with its times, a column per day, in each cell a line per mark with
// classes; the selected row also draws the day names above the grid and the
// week's totals below it, and lists the teachers of the selected cell.
#include <algorithm>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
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

constexpr const char* kMarksPaneClass = "ProgHorIntAdmNoesCuadro";
constexpr int kStrFirstDayName = 521;  // "Lunes" ...
constexpr int kNoClassColourSlot = 7;
constexpr int kMarksTip = 10;
constexpr int kTotalsLineChars = 80;
constexpr unsigned kMarksText = platform::kTextCentre | platform::kTextSingleLine | platform::kTextNoPrefix;

int MarksLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
int MarksCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

// A period whose second label is '-' holds no classes.
bool IsNoClassPeriod(int period) { return model::Parameters()[model::kPeriodLabel2Offset + period] == '-'; }

void PaintPeriodLabel(platform::Canvas& canvas, const ReportGrid& g, int period, int top) {
  const platform::Rect r{0, top + 1, g.leftMargin - 1, top + g.cellHeight};
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  const int lh = MarksLineHeight();
  int y = top + lh / 2;
  for (const std::string& text : PeriodLabelLines(period)) {
    platform::Rect line{r.left, y, r.right, y + lh};
    canvas.DrawText(line, text, kMarksText);
    y += lh;
  }
}

// The bottom of the row's cells: a pixel higher at the morning's last period
// of a day with two shifts, so that the line between them shows.
int CellBottom(int period, int top, int cellHeight) {
  const int afternoon = model::ParameterWord(model::kFirstAfternoonOffset);
  const bool shiftEnd = afternoon > 1 && afternoon <= model::PeriodsPerDay() && period == afternoon - 2;
  return top + cellHeight - (shiftEnd ? 1 : 0);
}

void PaintMarkCell(platform::Canvas& canvas, int cell, const platform::Rect& r, bool selected, bool noClass) {
  platform::ColourRef back = platform::SystemColour(platform::SysColour::Window);
  platform::ColourRef text = platform::SystemColour(platform::SysColour::WindowText);
  if (selected) {
    back = platform::SystemColour(platform::SysColour::Highlight);
    text = platform::SystemColour(platform::SysColour::HighlightText);
  } else if (noClass) {
    back = ui::ColourValue(kNoClassColourSlot);
    text = 0;
  }
  canvas.FillRect(r, platform::SolidBrush(back));
  canvas.SetTextColour(text);
  const MarksStatistics& s = MarksWindow().statistics;
  if (cell < 0 || cell >= s.cellCount) return;
  const int lh = MarksLineHeight();
  int y = r.top + lh / 2;
  for (const std::string& line : MarkCellLines(s.cells[static_cast<std::size_t>(cell)])) {
    platform::Rect at{r.left, y, r.right, y + lh};
    canvas.DrawText(at, line, kMarksText);
    y += lh;
  }
}

// The day names over the visible columns and the week's totals under the grid.
void PaintMarksFrame(platform::Canvas& canvas, const ReportGrid& g) {
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int left = g.leftMargin + j * g.cellWidth;
    platform::Rect r{left, 0, left + g.cellWidth, g.topMargin - 1};
    canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    canvas.DrawText(r, services::LoadResString(kStrFirstDayName + g.firstColumn + j), kMarksText | platform::kTextVCentre);
  }
  const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  const int top = g.topMargin + rows * g.cellHeight + MarksLineHeight() + 2;
  platform::Rect r{g.leftMargin, top, g.leftMargin + kTotalsLineChars * MarksCharWidth(), top + MarksLineHeight()};
  canvas.FillRect(r, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
  canvas.DrawText(r, MarksTotalsLine(MarksWindow().statistics, FixedMarksHidden()), platform::kTextLeft | platform::kTextSingleLine);
}

void PaintMarksRowOn(platform::Canvas& canvas, int period, bool selected) {
  const ReportGrid& g = CurrentReportGrid();
  const int visibleRow = period - g.firstRow;
  if (period < 0 || period >= g.RowCount() || visibleRow < 0 || visibleRow >= g.visibleRows) return;
  canvas.SelectFont(services::ShellState().fonts.boldFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int top = g.topMargin + visibleRow * g.cellHeight;
  PaintPeriodLabel(canvas, g, period, top);
  const int periods = model::PeriodsPerDay();
  for (int j = 0; j < g.visibleColumns && g.firstColumn + j < g.ColumnCount(); ++j) {
    const int left = g.leftMargin + j * g.cellWidth;
    const platform::Rect r{left + 1, top + 1, left + g.cellWidth, CellBottom(period, top, g.cellHeight)};
    PaintMarkCell(canvas, (g.firstColumn + j) * periods + period, r, selected && j == g.cursorColumn, IsNoClassPeriod(period));
  }
  if (!selected) return;
  PaintMarksFrame(canvas, g);
  FillMarkTeachersList((g.firstColumn + g.cursorColumn) * periods + period);
}

void OnPaintMarksPane(WindowHandle pane) {
  const ReportGrid& g = CurrentReportGrid();
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(pane, info);
  ui::DrawDayHourGrid(canvas, g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn),
                      std::min(g.visibleRows, g.RowCount() - g.firstRow), g.firstColumn, g.firstRow);
  for (int r = 0; r < g.visibleRows; ++r) PaintMarksRowOn(canvas, g.firstRow + r, r == g.cursorRow);
  platform::EndPaint(pane, info);
}

void OnClickMarksPane(const Message& m) {
  platform::GiveFocus(MarksWindow().frame);
  const ReportGrid& g = CurrentReportGrid();
  if (m.point.x < g.leftMargin || m.point.y < g.topMargin || g.cellWidth < 1 || g.cellHeight < 1) return;
  const int column = (m.point.x - g.leftMargin) / g.cellWidth;
  const int row = (m.point.y - g.topMargin) / g.cellHeight;
  if (column >= g.visibleColumns || row >= g.visibleRows || g.firstColumn + column >= g.ColumnCount()) return;
  MoveGridSelection(m.window, column, row, PaintMarksGridRow);
}

std::intptr_t ProgHorIntAdmNoesCuadroWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintMarksPane(m.window); return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnClickMarksPane(m); return 0;
    case Msg::RightButtonDown:
      if (ui::HoverTipShown().empty()) ui::ShowInfoTip(m.window, kMarksTip, 0, m.point.x, m.point.y, 0);
      return 0;
    case Msg::SetFocus:
      services::ShellState().helpContextId = kMarksCommand;
      return platform::DefaultProcedure(m);
    case Msg::Size: LayoutMarksGrid(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace

std::vector<std::string> PeriodLabelLines(int period) {
  const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * period);
  if (start == 0) return {std::to_string(period + 1)};
  char first[8] = {};
  char second[8] = {};
  model::FormatMinutesBlank(start, first);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), second);
  return {first, second};
}

bool RegisterMarksGridPane() {
  if (platform::WindowClassRegistered(kMarksPaneClass)) return true;
  platform::WindowClass c;
  c.name = kMarksPaneClass;
  c.procedure = ProgHorIntAdmNoesCuadroWndProc;
  return platform::RegisterWindowClass(c);
}

void LayoutMarksGrid(WindowHandle pane) {
  ReportGrid& g = CurrentReportGrid();
  const platform::Rect client = platform::ClientRect(pane);
  const int bar = platform::ScrollBarThickness();
  const int rows = (client.bottom - g.topMargin - 3 * MarksLineHeight() - bar) / std::max(g.cellHeight, 1);
  const int columns = (client.right - g.leftMargin - bar) / std::max(g.cellWidth, 1);
  g.visibleRows = std::clamp(rows, 1, std::max(g.RowCount(), 1));
  g.visibleColumns = std::clamp(columns, 1, std::max(g.ColumnCount(), 1));
  SetGridScrollRanges();
  if (g.cursorRow < 0) g.cursorRow = 0;
  platform::InvalidateWindow(pane);
}

void PaintMarksGridRow(WindowHandle pane, int period, bool selected) {
  platform::Canvas canvas = platform::WindowCanvas(pane);
  PaintMarksRowOn(canvas, period, selected);
}

}  // namespace reports
