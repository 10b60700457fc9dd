// The window ProgHorAulNec of "Aulas pendientes de asignar y disponibles":
// two day-by-period grids side by side (ProgHorHorAul, ids 1 and 2), the
// classes still without a real room and the free considered rooms of each
// cell; they scroll their periods together.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/control_styles.h"
#include "platform/window.h"
#include "reports/report_window_frame.h"
#include "reports/rooms_needed.h"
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

constexpr const char* kNeededFrameClass = "ProgHorAulNec";
constexpr const char* kNeededGridClass = "ProgHorHorAul";
constexpr int kStrCaption = 547;       // "Aulas pendientes de asignar y disponibles"
constexpr int kStrFirstGridTitle = 548;  // "Aulas pendientes", then "Aulas disponibles"
constexpr int kPendingGrid = 1;
constexpr int kFreeGrid = 2;
constexpr int kHighlightStyle = 1;
constexpr int kWindowStyle = 0;
constexpr int kGridMargin = 7;

struct RoomsNeededLayout {
  int cw = 8;
  int lh = 16;
  int cellWidth = 0;
  int cellHeight = 0;
  int titleBand = 0;
  int visibleRows = 1;
  int firstPeriod = 0;
};

// The one layout shared by the frame, both grids and the drawing code. It is reset when the window
// is opened and recomputed when the frame changes size.
RoomsNeededLayout& Layout() {
  static RoomsNeededLayout layout;
  return layout;
}

ReportWindowSpec RoomsNeededSpec() {
  ReportWindowSpec spec;
  spec.className = kNeededFrameClass;
  spec.caption = services::LoadResString(kStrCaption);
  spec.style = platform::kStyleOverlappedWindow;
  spec.placementRecord = kRoomsNeededPlacementRecord;
  spec.command = kRoomsNeededCommand;
  spec.accelerators = "Menu_Imp";
  return spec;
}

// The highest value the first period can take: 8 periods with 5 visible rows give 3. It is 0 when
// every period fits, which also hides the scroll bar and stops the keys from scrolling.
int NeededPeriodRange() { return std::max(model::PeriodsPerDay() - Layout().visibleRows, 0); }

// The smallest free minus pending over the class cells of the week.
int TightestBalance() {
  // Starts at the largest difference two 16-bit counts can have, so the first class cell replaces
  // it or equals it. It is left as it is when the week has no class cell, and then no cell is
  // compared with it.
  int least = 65535;
  for (int day = 0; day < model::DayCount(); ++day) {
    for (int period = 0; period < model::PeriodsPerDay(); ++period) {
      if (model::IsNoClassCell(day, period)) continue;
      const int cell = day * model::PeriodsPerDay() + period;
      least = std::min(least, FreeRoomsAt(cell) - PendingClassesAt(cell));
    }
  }
  return least;
}

// The pending grid marks the cells with fewer free rooms than pending classes. The free grid marks
// those whose balance equals the week's smallest, ties included, even when no cell is short. With
// balances of 2 (5 free, 3 pending) and -3 (1 free, 4 pending), the second cell is marked in both
// grids; with balances of 2 and 4 only the first is marked, and only in the free grid.
bool Highlighted(int grid, int cell, int tightest) {
  const int pending = PendingClassesAt(cell);
  const int free = FreeRoomsAt(cell);
  return grid == kPendingGrid ? free < pending : free - pending == tightest;
}

void DrawCell(platform::Canvas& canvas, int grid, int day, int period, const platform::Rect& box, int tightest) {
  platform::Rect r = box;
  if (model::IsNoClassCell(day, period)) {
    canvas.DrawText(r, "-", platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
    return;
  }
  const int cell = day * model::PeriodsPerDay() + period;
  const bool highlight = Highlighted(grid, cell, tightest);
  if (highlight) {
    canvas.FillRect(box, platform::SolidBrush(platform::SystemColour(platform::SysColour::Highlight)));
    services::SetSystemColours(canvas, kHighlightStyle);
  }
  const int value = grid == kPendingGrid ? PendingClassesAt(cell) : FreeRoomsAt(cell);
  ui::DrawNumberCentredSigned(canvas, box, value);
  // The canvas is shared by the cells drawn after this one, so the window colours must come back
  // or they would be written in the highlight colours.
  if (highlight) services::SetSystemColours(canvas, kWindowStyle);
}

// ---- Frame layout.

void ResetCellSize(RoomsNeededLayout& l) {
  const services::ScreenFontSet& fonts = services::ShellState().fonts;
  // Font sizes of at least 1 keep the cell sizes above zero, and with them the totals ScaleCells
  // divides by.
  l.cw = std::max(1, fonts.fixedCharWidth);
  l.lh = std::max(1, fonts.fixedLineHeight);
  // A short week has room for cells of 5 characters; from 6 days on they start at 4. The extra
  // pixel is for the grid line.
  l.cellWidth = (model::DayCount() < 6 ? 5 : 4) * l.cw + 1;
  l.cellHeight = l.lh + 3;
  l.titleBand = 3 * l.lh / 2;
}

// Enlarges the cells in proportion to the client area and never shrinks them below their starting
// size. It multiplies the size it is given, so ResetCellSize must run first or each resize would
// enlarge the result of the last one. With characters of 8 and 5 days the cell is 41 wide and 2 *
// 8 * 41 = 656 are needed; a client 820 wide gives 41 * 820 / 656 = 51.
void ScaleCells(RoomsNeededLayout& l, int clientWidth, int height) {
  const int needed = 2 * (model::DayCount() + 3) * l.cellWidth;
  if (clientWidth >= needed) {
    l.cellWidth = static_cast<int>(static_cast<long long>(l.cellWidth) * clientWidth / needed);
    if (l.cellWidth > 8 * l.cw) l.cellWidth = 10 * l.cw;
  }
  // Two rows are added to the periods as spare height. With lines of 16 and 8 periods this is 10 *
  // 19 + 24 = 214, so a height of 428 doubles the cell from 19 to 38, under the limit of 3 lines,
  // 48.
  const int tall = (model::PeriodsPerDay() + 2) * l.cellHeight + l.titleBand;
  if (tall < height) l.cellHeight = std::min(static_cast<int>(static_cast<long long>(l.cellHeight) * height / tall), 3 * l.lh);
}

// Centres each grid in its half of the client and in the height below the titles. When periods are
// left out the width includes the scroll bar, so that the bar does not cover the last day. A grid
// larger than its space starts at the edge instead of at a negative offset.
void PlaceGrids(WindowHandle frame, const RoomsNeededLayout& l, const platform::Rect& client) {
  const bool scrolled = l.visibleRows < model::PeriodsPerDay();
  const int width = l.cellWidth * model::DayCount() + (scrolled ? platform::ScrollBarThickness() : 0) + 2 * l.cw + kGridMargin;
  const int height = l.cellHeight * l.visibleRows + l.lh + kGridMargin;
  const int half = client.right / 2;
  const int y = l.titleBand + std::max(0, (client.bottom - l.titleBand - height) / 2);
  for (const int id : {kPendingGrid, kFreeGrid}) {
    const int x = (id == kPendingGrid ? 0 : half) + std::max(0, (half - width) / 2);
    platform::MoveWindowTo(platform::ChildById(frame, id), {x, y, x + width, y + height});
  }
}

// The order matters: the cell size decides how many rows fit, the rows decide how far the grids
// can scroll, and the grids' own size handler reads both when they are moved, so PlaceGrids comes
// last.
void OnSizeNeededFrame(WindowHandle frame) {
  RoomsNeededLayout& l = Layout();
  ResetCellSize(l);
  const platform::Rect client = platform::ClientRect(frame);
  // A very low window is treated as 16 lines high, so the grids keep a usable number of rows and
  // are cut off by the window instead.
  const int height = std::max(client.bottom, 16 * l.lh);
  ScaleCells(l, client.right, height);
  // One row is given up for the line of day numbers under the grid. A height of 428 with a title
  // band of 24 and cells of 38 gives 397 / 38 = 10, less 1 is 9, which is then limited to the 8
  // periods of the day.
  const int rows = (height - l.titleBand - kGridMargin) / std::max(1, l.cellHeight) - 1;
  l.visibleRows = std::clamp(rows, 1, std::max(1, model::PeriodsPerDay()));
  // A taller window shows more rows and can scroll less, so a first period that was valid before
  // may now be too high and is pulled back.
  l.firstPeriod = std::clamp(l.firstPeriod, 0, NeededPeriodRange());
  PlaceGrids(frame, l, client);
}

void OnPaintNeededFrame(WindowHandle frame) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(frame, info);
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kWindowStyle);
  canvas.SetBackMode(platform::BackMode::Transparent);
  const platform::Rect client = platform::ClientRect(frame);
  const int half = client.right / 2;
  // The frame paints just the two titles, each centred over its half; the grids are child windows
  // that paint themselves.
  for (int i = 0; i < 2; ++i) {
    platform::Rect r{i * half, 0, (i + 1) * half, Layout().titleBand};
    canvas.DrawText(r, services::LoadResString(kStrFirstGridTitle + i),
                    platform::kTextCentre | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
  }
  platform::EndPaint(frame, info);
}

// ---- Grids.

// Moves the first period of both grids; they repaint when it changed.
void ScrollGridsTo(WindowHandle grid, int first) {
  // Either grid may be passed, since it only serves to find the frame. The position is kept once
  // in the layout and copied to both scroll bars, which is what keeps the two grids on the same
  // periods.
  RoomsNeededLayout& l = Layout();
  first = std::clamp(first, 0, NeededPeriodRange());
  if (first == l.firstPeriod) return;
  l.firstPeriod = first;
  const WindowHandle frame = platform::ParentOf(grid);
  for (const int id : {kPendingGrid, kFreeGrid}) {
    const WindowHandle child = platform::ChildById(frame, id);
    platform::SetScrollBarPosition(child, platform::ScrollBarKind::Vertical, first);
    platform::InvalidateWindow(child);
  }
}

void OnNeededGridScroll(const Message& m) {
  const RoomsNeededLayout& l = Layout();
  // Targets may fall outside the range, because ScrollGridsTo limits them: a page down from 0 with
  // 5 rows visible and 8 periods asks for 5 and gets 3.
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ScrollGridsTo(m.window, l.firstPeriod - 1); break;
    case platform::ScrollCode::LineDown: ScrollGridsTo(m.window, l.firstPeriod + 1); break;
    case platform::ScrollCode::PageUp: ScrollGridsTo(m.window, l.firstPeriod - l.visibleRows); break;
    case platform::ScrollCode::PageDown: ScrollGridsTo(m.window, l.firstPeriod + l.visibleRows); break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: ScrollGridsTo(m.window, m.scrollPosition); break;
    default: break;
  }
}

// The bar shows only while some periods do not fit.
void OnSizeNeededGrid(WindowHandle grid) {
  platform::ScrollBarState bar;
  // The bar counts first periods, not periods, so its last position is the one that brings the
  // final period into view.
  bar.maximum = NeededPeriodRange();
  bar.position = Layout().firstPeriod;
  platform::SetScrollBar(grid, platform::ScrollBarKind::Vertical, bar);
  platform::ShowWindowScrollBar(grid, platform::ScrollBarKind::Vertical, bar.maximum > 0);
}

void OnPaintNeededGrid(WindowHandle grid) {
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(grid, info);
  if (info.area.right > info.area.left && info.area.bottom > info.area.top) {
    // The child window's id doubles as the grid number, so one window procedure serves both grids.
    DrawRoomsNeededGrid(canvas, platform::WindowId(grid));
  }
  platform::EndPaint(grid, info);
}

std::intptr_t ProgHorHorAulWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintNeededGrid(m.window); return 0;
    case Msg::Size: OnSizeNeededGrid(m.window); return 0;
    case Msg::VScroll: OnNeededGridScroll(m); return 0;
    case Msg::Activate:
    case Msg::SetFocus:
      // Whichever grid becomes active clears the lowest view flag and makes this command the help
      // context, before the default handling goes on.
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kRoomsNeededCommand;
      return platform::DefaultProcedure(m);
    default: return platform::DefaultProcedure(m);
  }
}

// ---- Frame.

void CreateNeededGrids(WindowHandle frame) {
  for (const int id : {kPendingGrid, kFreeGrid}) {
    platform::WindowSpec spec;
    spec.className = kNeededGridClass;
    spec.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll;
    // A provisional size; the frame's size handler gives the grids their real place.
    spec.rect = {0, 0, 10, 10};
    spec.parent = frame;
    spec.id = id;
    platform::CreateAppWindow(spec);
  }
}

// Up, Down and the wheel scroll the grids by a period when they do not
// show every period.
bool OnFrameScrollKey(const Message& m) {
  int step = 0;
  if (m.id == Msg::KeyDown && m.key == platform::key::kUp) step = -1;
  if (m.id == Msg::KeyDown && m.key == platform::key::kDown) step = 1;
  if (m.id == Msg::MouseWheel) step = m.wheelDelta > 0 ? -1 : 1;
  if (step == 0) return false;
  // The key or wheel turn counts as handled even when every period fits and nothing moves, so it
  // does not go on to the frame's other handling.
  if (NeededPeriodRange() > 0) ScrollGridsTo(platform::ChildById(m.window, kPendingGrid), Layout().firstPeriod + step);
  return true;
}

using NeededHandler = void (*)(int id, WindowHandle frame);
// Both the dispatch of the frame's commands and RoomsNeededCommandBuilt search this table, so an
// entry added here is run and reported as built at once.
constexpr services::CommandHandler<NeededHandler> kRoomsNeededCommands[] = {
    {1000, [](int, WindowHandle frame) { PrintRoomsNeeded(frame); }},
    {1059, [](int, WindowHandle) { platform::PostMsg(services::ShellState().mainWindow, ReportCloseMessage()); }},
    {services::kHelpCommand, [](int, WindowHandle frame) { services::ShowContextHelp(frame); }},
    {999, [](int id, WindowHandle) { services::PostMainWindowCommand(id); }},
};

void OnNeededFrameCommand(int id, WindowHandle frame) { services::RunCommandHandler(kRoomsNeededCommands, id, id, frame); }

std::intptr_t ProgHorAulNecWndProc(const Message& m) {
  std::intptr_t result = 0;
  // The handling common to report windows comes first and may finish the message; then come the
  // scroll keys, and only what is left reaches the switch.
  if (HandleReportWindowMessage(m, RoomsNeededSpec(), result)) return result;
  if (OnFrameScrollKey(m)) return 0;
  switch (m.id) {
    case Msg::Create: CreateNeededGrids(m.window); return 0;
    case Msg::Size: OnSizeNeededFrame(m.window); return 0;
    case Msg::Paint: OnPaintNeededFrame(m.window); return 0;
    case Msg::Command: OnNeededFrameCommand(m.commandId, m.window); return 0;
    case Msg::Close: CloseReportWindow(m.window, RoomsNeededSpec()); return 0;
    // The counts live as long as the window: they are freed here, after which PrintRoomsNeeded
    // finds them empty and does nothing.
    case Msg::Destroy:
      ForgetReportWindow();
      FreeRoomsNeededTables();
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The grid class must exist before the frame is created, because the frame makes its two grids
// while handling its own creation. A class registered by an earlier opening is kept.
bool RegisterRoomsNeededClasses() {
  if (!platform::WindowClassRegistered(kNeededGridClass)) {
    platform::WindowClass grid;
    grid.name = kNeededGridClass;
    grid.procedure = ProgHorHorAulWndProc;
    if (!platform::RegisterWindowClass(grid)) return false;
  }
  return RegisterReportFrameClass(kNeededFrameClass, ProgHorAulNecWndProc, "Menu_Imp");
}

}  // namespace

void DrawRoomsNeededGrid(platform::Canvas& canvas, int grid) {
  const RoomsNeededLayout& l = Layout();
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  services::SetSystemColours(canvas, kWindowStyle);
  const int x0 = l.cw + 3;
  const int y0 = 3;
  // The last page may have fewer periods left than visible rows, and no row may be drawn past the
  // end of the day.
  const int rows = std::min(l.visibleRows, model::PeriodsPerDay() - l.firstPeriod);
  ui::DrawDayHourGrid(canvas, x0, y0, l.cellWidth, l.cellHeight, model::DayCount(), rows, 0, l.firstPeriod);
  // Worked out once per paint and over the whole week, not just the visible periods, so scrolling
  // does not change which cells are marked.
  const int tightest = TightestBalance();
  for (int row = 0; row < rows; ++row) {
    for (int day = 0; day < model::DayCount(); ++day) {
      const int left = x0 + day * l.cellWidth + 1;
      const int top = y0 + row * l.cellHeight + 1;
      // The box lies one pixel inside the grid lines, so that filling a highlighted cell does not
      // erase them.
      DrawCell(canvas, grid, day, l.firstPeriod + row, {left, top, left + l.cellWidth - 1, top + l.cellHeight - 1}, tightest);
    }
  }
}

int RoomsNeededFirstPeriod() { return Layout().firstPeriod; }

// A cancelled question or a failed build of the timetable stops before anything is counted. The
// layout is reset before the window exists, so each opening starts at the first period. If the
// window cannot be created no destroy message will free the tables, so they are freed here.
void OpenRoomsNeededWindow() {
  const WindowHandle main = services::ShellState().mainWindow;
  if (ChooseRoomsNeededOptions(main) < 1) return;
  if (model::BuildBaseTables(true, 0) != 0) return;
  CountRoomsNeeded();
  Layout() = RoomsNeededLayout{};
  if (!RegisterRoomsNeededClasses() || CreateReportWindow(RoomsNeededSpec()) == platform::kNoWindow) FreeRoomsNeededTables();
}

bool RoomsNeededCommandBuilt(int id) { return services::FindCommandHandler(kRoomsNeededCommands, id) != nullptr; }

}  // namespace reports
