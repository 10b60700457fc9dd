// The window of "Total huecos" (ProgHorTotHue): the classes, gaps and
// limits of groups, rooms and teachers per cell of the visible days and
// periods, a totals column and a totals row, and the teachers' gap
// statistics under the grid; the largest teacher gap count stands out.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/window.h"
#include "reports/day_hour_scroll.h"
#include "reports/gap_totals.h"
#include "reports/report_window_frame.h"
#include "runs/gap_statistics.h"
#include "runs/panel_surface.h"
#include "services/command_table.h"
#include "services/help.h"
#include "services/main_window_command.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kGapTotalsClass = "ProgHorTotHue";
constexpr int kStrGapTotalsCaption = 545;
constexpr int kGapHighlightStyle = 1;
constexpr int kGapWindowStyle = 0;

// Pixel sizes that OnSizeGapTotals derives from the fixed font; painting and scrolling rely on
// them, so a size message has to come before the first useful painting.
struct GapTotalsLayout {
  int cw = 8;
  int lh = 16;
  int leftMargin = 0;
  int topMargin = 0;
  int columnWidth = 0;
  int rowHeight = 0;
};

struct GapTotalsWindowState {
  GapTotalsLayout layout;
  DayHourScroll scroll;
};

GapTotalsWindowState& GapWindow() {
  static GapTotalsWindowState state;
  return state;
}

// Creation, message handling and closing all take their description from here, so they agree on
// the class, placement record and command.
ReportWindowSpec GapTotalsSpec() {
  ReportWindowSpec spec;
  spec.className = kGapTotalsClass;
  spec.caption = services::LoadResString(kStrGapTotalsCaption);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleVScroll | platform::kStyleHScroll;
  spec.placementRecord = kGapTotalsPlacementRecord;
  spec.command = kGapTotalsCommand;
  spec.accelerators = "Menu_Imp";
  return spec;
}

// Derives the layout from the font, then works out how many periods and days fit beside the
// totals, and last passes the result to the scroll bars. Painting reads only what is stored here.
void OnSizeGapTotals(WindowHandle w) {
  GapTotalsWindowState& s = GapWindow();
  GapTotalsLayout& l = s.layout;
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  // At least 1, because DrawStatisticsLine divides by both sizes and the row and column sizes
  // below are divisors too.
  l.cw = std::max(1, fonts.fixedCharWidth);
  l.lh = std::max(1, fonts.fixedLineHeight);
  l.leftMargin = 4 * l.cw;
  l.topMargin = 3 * l.lh / 2;
  l.columnWidth = 10 * l.cw + 2;
  // Three kind lines and half a line of spacing.
  l.rowHeight = 7 * l.lh / 2;
  const platform::Rect client = platform::ClientRect(w);
  // A smaller client is laid out at this floor, so a part of the grid then lies outside it.
  const int width = std::max(client.right, 14 * l.cw + 4 * l.columnWidth);
  const int height = std::max(client.bottom, 20 * l.lh);
  const int bar = platform::ScrollBarThickness();
  DayHourScroll& sc = s.scroll;
  sc.visiblePeriods = model::PeriodsPerDay();
  // The + 1 keeps room for the week's row. With 10 periods, rows of 56, a top margin of 24, a bar
  // of 16 and height 500, 632 exceeds 476, and 460 / 56 - 1 leaves 7 periods.
  if ((sc.visiblePeriods + 1) * l.rowHeight + bar > height - l.topMargin) {
    sc.visiblePeriods = std::max(1, (height - l.topMargin - bar) / l.rowHeight - 1);
  }
  sc.visibleDays = model::DayCount();
  // The 14 characters are kept for the totals column. With 8-pixel characters, five days, a bar of
  // 16 and width 500, 426 exceeds 356, and 340 / 82 leaves 4 days.
  if (sc.visibleDays * l.columnWidth + bar > width - l.leftMargin - 14 * l.cw) {
    sc.visibleDays = std::max(1, (width - l.leftMargin - bar - 14 * l.cw) / l.columnWidth);
  }
  SetDayHourScrollBars(w, sc);
}

void DrawCellText(platform::Canvas& canvas, const std::string& text, int x, int y, int width, int height, unsigned align) {
  platform::Rect r{x, y, x + width, y + height};
  canvas.DrawText(r, text, align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

void DrawGapNumber(platform::Canvas& canvas, int value, int x, int y, int width, int height) {
  // The number is drawn unsigned, so a negative value is raised to 0 first; the cast would turn it
  // into a huge figure.
  ui::DrawNumberLeft(canvas, {x, y, x + width, y + height}, static_cast<std::uint32_t>(std::max(value, 0)));
}

void DrawStatisticsLine(platform::Canvas& canvas, const GapTotalsLayout& l, const DayHourScroll& sc, int width) {
  const int y = sc.visiblePeriods * l.rowHeight + 4 * l.cw + l.lh;
  // Centres a width of three day columns under the grid, or starts at the left edge when the grid
  // is narrower.
  const int x = std::max(0, (sc.visibleDays * l.columnWidth + l.leftMargin + 3 * l.cw / 2 - 3 * l.columnWidth) / 2);
  runs::CanvasPanelSurface surface(canvas, l.cw, l.lh, width);
  // The surface counts in characters and lines, so the pixel position is cut down to whole ones: x
  // = 100 with 8-pixel characters becomes column 12.
  runs::DrawGapStatistics(surface, x / l.cw, y / l.lh, runs::kGapSlotCurrent);
}

// Draws one kind's line of one period. The row counts from the top of the window, and the first
// visible period is added to reach the tables, while the vertical place uses the row alone.
void DrawKindRow(platform::Canvas& canvas, const GapTotalsLayout& l, const DayHourScroll& sc, int row, int kind, int totalsX) {
  const GapTotals& t = GapTotalsTables();
  const int period = sc.firstPeriod + row;
  const int y = l.topMargin + l.lh / 4 + row * l.rowHeight + kind * l.lh;
  DrawCellText(canvas, GapTotalsLabel(2 * kind, 2), 0, y, 2 * l.cw, l.lh, platform::kTextLeft);
  for (int i = 0; i < sc.visibleDays; ++i) {
    const int day = sc.firstDay + i;
    for (int column = 0; column < kGapColumns; ++column) {
      // The columns lie 3.25 characters apart: with 8-pixel characters they start at 0, 26 and 52,
      // and the last ends at 76 within a day of 82.
      const int x = l.leftMargin + 1 + i * l.columnWidth + column * 13 * l.cw / 4;
      if (model::IsNoClassCell(day, period)) {
        DrawCellText(canvas, "-", x, y, 3 * l.cw, l.lh, platform::kTextCentre);
        continue;
      }
      const int value = t.At(kind, column, day, period);
      // Every teacher gap cell that ties for the largest count is marked. Without any gap the
      // maximum stays -1, which no count equals, so zeros are not highlighted.
      const bool highlight = kind == 2 && column == 1 && value == t.maxTeacherGap;
      if (highlight) services::SetSystemColours(canvas, kGapHighlightStyle);
      DrawGapNumber(canvas, value, x, y, 3 * l.cw, l.lh);
      // The window colours are put back at once, or the following figures would be drawn
      // highlighted too.
      if (highlight) services::SetSystemColours(canvas, kGapWindowStyle);
    }
  }
  for (int column = 0; column < kGapColumns; ++column) {
    // The sum covers all days of the week, including those scrolled out of view, so it can exceed
    // what the visible cells add up to.
    DrawGapNumber(canvas, t.PeriodTotal(kind, column, period), totalsX + column * 17 * l.cw / 4 + 1, y, 4 * l.cw, l.lh);
  }
}

void DrawHeadingsAndWeekRow(platform::Canvas& canvas, const GapTotalsLayout& l, const DayHourScroll& sc, int totalsX) {
  const GapTotals& t = GapTotalsTables();
  for (int i = 0; i < sc.visibleDays; ++i) {
    for (int column = 0; column < kGapColumns; ++column) {
      // The same horizontal offsets as in DrawKindRow, which keep each head above its figures.
      DrawCellText(canvas, GapTotalsLabel(6 + 3 * column, 3), l.leftMargin + 1 + i * l.columnWidth + column * 13 * l.cw / 4,
                   l.lh / 2, 3 * l.cw, l.lh, platform::kTextLeft);
    }
  }
  DrawCellText(canvas, GapTotalsLabel(15, 7), totalsX + 3 * l.cw, l.lh / 2, 8 * l.cw, l.lh, platform::kTextLeft);
  // The week's row follows directly after the visible periods, wherever the window is scrolled,
  // and still shows the sums of the whole week.
  const int rows = std::min(sc.visiblePeriods, model::PeriodsPerDay());
  for (int kind = 0; kind < kGapKinds; ++kind) {
    const int y = l.topMargin + l.lh / 4 + rows * l.rowHeight + kind * l.lh;
    for (int column = 0; column < kGapColumns; ++column) {
      DrawGapNumber(canvas, t.PeriodTotal(kind, column, kWeekTotal), totalsX + column * 17 * l.cw / 4 + 1, y, 4 * l.cw, l.lh);
    }
  }
}

}  // namespace

// Needs the layout of the last size message and the built tables. The font and colours are chosen
// first because the drawing helpers use whatever the canvas holds; the grids come before the
// figures written into them.
void DrawGapTotalsWindow(platform::Canvas& canvas, int width) {
  const GapTotalsWindowState& s = GapWindow();
  const GapTotalsLayout& l = s.layout;
  const DayHourScroll& sc = s.scroll;
  if (GapTotalsTables().grid.empty()) return;
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kGapWindowStyle);
  DrawStatisticsLine(canvas, l, sc, width);
  ui::DrawDayHourGrid(canvas, l.leftMargin, l.topMargin, l.columnWidth, l.rowHeight, sc.visibleDays, sc.visiblePeriods,
                      sc.firstDay, sc.firstPeriod);
  const int totalsX = l.leftMargin + sc.visibleDays * l.columnWidth + 3 * l.cw / 2;
  // One row more than the day grid, for the week's sums.
  ui::DrawDayHourGrid(canvas, totalsX, l.topMargin, 13 * l.cw + 2, l.rowHeight, 1, sc.visiblePeriods + 1, ui::kGridNoDays,
                      ui::kGridNoPeriods);
  // The second condition ends the rows at the last period in use, even if the scroll position and
  // visible count together reach beyond it.
  for (int row = 0; row < sc.visiblePeriods && sc.firstPeriod + row < model::PeriodsPerDay(); ++row) {
    for (int kind = 0; kind < kGapKinds; ++kind) DrawKindRow(canvas, l, sc, row, kind, totalsX);
  }
  DrawHeadingsAndWeekRow(canvas, l, sc, totalsX);
}

namespace {

void OnPaintGapTotals(WindowHandle w) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(w, info);
  // With an empty area nothing is drawn, but the painting is still begun and ended, as the
  // platform expects of each paint message.
  if (info.area.right > info.area.left && info.area.bottom > info.area.top) DrawGapTotalsWindow(canvas, platform::ClientRect(w).right);
  platform::EndPaint(w, info);
}

using GapHandler = void (*)(WindowHandle w, int id);
// Both running a command and GapTotalsCommandBuilt look in this table, so an entry added here is
// known to both.
constexpr services::CommandHandler<GapHandler> kGapTotalsCommands[] = {
    {1000, [](WindowHandle w, int) { PrintGapTotals(w); }},
    {1059, [](WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, ReportCloseMessage()); }},
    {services::kHelpCommand, [](WindowHandle w, int) { services::ShowContextHelp(w); }},
    {999, [](WindowHandle, int id) { services::PostMainWindowCommand(id); }},
};

// The id goes in twice: once to find the entry and once as the argument its handler receives.
void OnGapTotalsCommand(WindowHandle w, int id) { services::RunCommandHandler(kGapTotalsCommands, id, w, id); }

// The shared report frame sees each message first, then the scrolling, and only what both leave
// reaches the switch. A message that either of them takes never gets to the cases below.
std::intptr_t ProgHorTotHueWndProc(const Message& m) {
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, GapTotalsSpec(), result)) return result;
  if (HandleDayHourScroll(m, GapWindow().scroll)) return 0;
  switch (m.id) {
    case Msg::Size: OnSizeGapTotals(m.window); return 0;
    case Msg::Paint: OnPaintGapTotals(m.window); return 0;
    case Msg::Command: OnGapTotalsCommand(m.window, m.commandId); return 0;
    case Msg::Close: CloseReportWindow(m.window, GapTotalsSpec()); return 0;
    case Msg::Destroy:
      ForgetReportWindow();
      // The tables live as long as the window, and this call also releases the preference totals.
      FreeTotalsTables();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterGapTotalsClass() {
  return RegisterReportFrameClass(kGapTotalsClass, ProgHorTotHueWndProc, "Menu_Imp");
}

}  // namespace

WindowHandle OpenGapTotalsWindow() {
  // The class is registered first, so a failure there returns before any tables are built.
  if (!RegisterGapTotalsClass() || !BuildGapTotals()) return platform::kNoWindow;
  // Drops the layout and scroll position of an earlier window. It must happen before the creation,
  // during which a size message can already fill the new state.
  GapWindow() = GapTotalsWindowState{};
  const WindowHandle w = CreateReportWindow(GapTotalsSpec());
  // With no window left to release the tables on its destruction, they are freed here.
  if (w == platform::kNoWindow) FreeTotalsTables();
  return w;
}

bool GapTotalsCommandBuilt(int id) { return services::FindCommandHandler(kGapTotalsCommands, id) != nullptr; }

}  // namespace reports
