// The window of "Totales de..." (ProgHorTotAul) and its grid pane
// (ProgHorTotAulCuadro): opened on counts made once from the blocks or the
// units, two lines of header fields over the pane, the keys, the wheel, the
// scroll bars and the clicks that move the selected cell, and closing, which
// frees the counts.
#include <algorithm>
#include <functional>
#include <string>

#include "model/model.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/cross_totals_window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/services.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/child_windows.h"
#include "ui/colour_schemes.h"
#include "ui/element_choice_dialogs.h"
#include "ui/owner_draw.h"
#include "ui/wheel_scrolling.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kCrossClass = "ProgHorTotAul";
constexpr const char* kCrossPaneClass = "ProgHorTotAulCuadro";
constexpr const char* kLevelsMenu = "ProgHorTotAul1";
constexpr int kStrTotalOfKindLabel = 4432;
constexpr int kStrKindLabel = 12608;
constexpr int kStrByLevelsOf = 5322;
constexpr int kStrLevelLabel = 5325;
constexpr int kStrTotalLevels = 5326;
constexpr int kStrBlocks = 536;
constexpr int kStrUnits = 537;
constexpr int kKindLabelId = 95;
constexpr int kPositionId = 100;
constexpr int kDescriptionId = 200;
constexpr int kCountId = 300;
constexpr int kTotalLabelId = 500;

int CrossControlHeight() { return CrossLineHeight() + 2; }

std::string CrossTitle() {
  const CrossTotalsSettings& s = CrossSettings();
  std::string title = services::LoadResString(kStrCrossTitle + s.rowKind);
  if (s.byLevels) title += services::LoadResString(kStrByLevelsOf) + services::LoadResString(kStrCrossKindName + s.columnKind);
  return title + " (" + services::LoadResString(s.source == kCrossSourceBlocks ? kStrBlocks : kStrUnits) + ")";
}

// One header line: the kind label, the position, the description, the
// total label and the count; line 0 for the columns, 1 for the rows.
void MakeCrossHeaderLine(WindowHandle w, int line) {
  const CrossTotalsSettings& s = CrossSettings();
  const bool levels = s.byLevels && line == 0;
  const int kind = line == 0 ? s.columnKind : s.rowKind;
  ui::MakeChildStatic(w, kKindLabelId + line, services::LoadResString(levels ? kStrLevelLabel : kStrKindLabel + kind));
  ui::MakeChildStatic(w, kPositionId + line, "");
  ui::MakeChildStatic(w, kDescriptionId + line, "");
  ui::MakeChildStatic(w, kTotalLabelId + line, services::LoadResString(levels ? kStrTotalLevels : kStrTotalOfKindLabel + kind));
  ui::MakeChildStatic(w, kCountId + line, "");
}

// The header lines side by side from the left, each control one control
// height high; the labels as wide as their texts and half a character.
void PlaceCrossHeaderLines(WindowHandle w) {
  const int cw = CrossCharWidth();
  const int h = CrossControlHeight();
  for (int line = 0; line < 2; ++line) {
    int x = 0;
    auto place = [&](int id, int width) {
      platform::MoveWindowTo(platform::ChildById(w, id + line), {x, line * h, x + width, line * h + h});
      x += width;
    };
    auto textWidth = [&](int id) {
      return static_cast<int>(platform::Cp1252FromUtf8(platform::WindowTitle(platform::ChildById(w, id + line))).size()) * cw + cw / 2;
    };
    place(kKindLabelId, textWidth(kKindLabelId));
    place(kPositionId, 4 * cw);
    place(kDescriptionId, 60 * cw);
    place(kTotalLabelId, textWidth(kTotalLabelId));
    place(kCountId, 4 * cw);
  }
}

void OnCreateCross(WindowHandle w) {
  MakeCrossHeaderLine(w, 0);
  MakeCrossHeaderLine(w, 1);
  CreateGridPane(w, kCrossPaneClass, 2 * CrossControlHeight() + 1);
}

void OnSizeCross(const Message& m) {
  if (platform::IsMinimised(m.window)) return;
  PlaceGridPane(m.window, 2 * CrossControlHeight() + 1, m.size);
  PlaceCrossHeaderLines(m.window);
  services::SaveWindowPlacement(kCrossTotalsWindowKind, m.window);
}

void OnPaintCross(WindowHandle w) {
  const ReportGrid& g = CurrentReportGrid();
  platform::SetWindowTitle(platform::ChildById(w, kCountId), std::to_string(g.ColumnCount()));
  platform::SetWindowTitle(platform::ChildById(w, kCountId + 1), std::to_string(g.RowCount()));
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(w, info);
  platform::EndPaint(w, info);
}

void SetCrossHelpContext() {
  services::ShellState().viewFlags &= ~1;
  services::ShellState().helpContextId = CrossSettings().byLevels ? kLevelTotalsCommand : kCrossTotalsCommand;
}

void OnCloseCross(WindowHandle w) {
  const WindowHandle main = services::ShellState().mainWindow;
  services::SaveWindowPlacement(kCrossTotalsWindowKind, w);
  platform::SetWindowEnabled(main, true);
  platform::ActivateWindow(main);
  platform::DestroyAppWindow(w);
}

void OnDestroyCross() {
  services::ForgetWorkWindow();
  platform::InvalidateWindow(services::ShellState().mainWindow);
  FreeCrossTotalsTables();
  ui::DeleteCurrentBrush();
  CrossSettings().byLevels = false;
  services::ShellState().currentCommandId = 0;
}

std::intptr_t ProgHorTotAulWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateCross(m.window); return 0;
    case Msg::Size: OnSizeCross(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kCrossTotalsWindowKind, m.window); return 0;
    case Msg::Paint: OnPaintCross(m.window); return 0;
    case Msg::ControlColour: return GridHeaderColours(m);
    case Msg::Activate: case Msg::SetFocus: SetCrossHelpContext(); return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseWheel: OnWheelCross(m); return 0;
    case Msg::KeyDown: OnKeyCross(m); return 0;
    case Msg::Char: OnCharCross(m); return 0;
    case Msg::Command: return OnCrossTotalsCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::SysCommand:
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::SetWindowEnabled(services::ShellState().mainWindow, true);
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Close: OnCloseCross(m.window); return 0;
    case Msg::Destroy: OnDestroyCross(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// A click moves the selection to the cell under the mouse.
void OnClickCrossPane(const Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  platform::GiveFocus(services::ShellState().workWindow);
  services::CurrentGridGeometry() = {g.leftMargin, g.topMargin, g.cellWidth, g.cellHeight, g.cursorRow};
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const std::uint32_t hit = services::GridCellAtPoint(services::PackPoint(m.point.x, m.point.y), columns, g.visibleRows);
  if (hit == services::kNoGridCell) return;
  MoveCrossGridSelection(m.window, static_cast<int>(hit & 0xFFFF), static_cast<int>(hit >> 16));
}

std::intptr_t ProgHorTotAulCuadroWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: LayoutCrossTotalsGrid(); return 0;
    case Msg::SetFocus: services::ShellState().helpContextId = kCrossTotalsCommand; return platform::DefaultProcedure(m);
    case Msg::Paint: OnPaintCrossPane(m.window); return 0;
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnClickCrossPane(m); return 0;
    case Msg::VScroll: OnScrollCrossPane(m, true); return 0;
    case Msg::HScroll: OnScrollCrossPane(m, false); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterCrossTotalsClasses() {
  if (!platform::WindowClassRegistered(kCrossClass)) {
    platform::WindowClass c;
    c.name = kCrossClass;
    c.procedure = ProgHorTotAulWndProc;
    c.menuName = kCrossClass;
    if (!platform::RegisterWindowClass(c)) return false;
  }
  if (platform::WindowClassRegistered(kCrossPaneClass)) return true;
  platform::WindowClass pane;
  pane.name = kCrossPaneClass;
  pane.procedure = ProgHorTotAulCuadroWndProc;
  pane.doubleClicks = true;
  return platform::RegisterWindowClass(pane);
}

WindowHandle CreateCrossWindow() {
  services::ShellStateData& shell = services::ShellState();
  const services::WindowPlacement place = services::ReadWindowPlacement(kCrossTotalsWindowKind);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kCrossClass;
  spec.title = CrossTitle();
  spec.style = platform::kStyleOverlappedWindow;
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  if (CrossSettings().byLevels) spec.menu = platform::LoadMenuResource(kLevelsMenu);
  return platform::CreateAppWindow(spec);
}

}  // namespace

void ScrollCrossAxis(bool vertical, int position) {
  ReportGrid& g = CurrentReportGrid();
  const int range = vertical ? g.verticalRange : g.horizontalRange;
  if (range == 0) return;
  position = std::clamp(position, 0, range);
  (vertical ? g.firstRow : g.firstColumn) = position;
  const WindowHandle pane = CrossPane();
  platform::SetScrollBarPosition(pane, vertical ? platform::ScrollBarKind::Vertical : platform::ScrollBarKind::Horizontal, position);
  platform::InvalidateWindow(pane);
}

void OnScrollCrossPane(const Message& m, bool vertical) {
  const ReportGrid& g = CurrentReportGrid();
  const int first = vertical ? g.firstRow : g.firstColumn;
  const int page = vertical ? g.visibleRows : g.visibleColumns;
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: ScrollCrossAxis(vertical, first - 1); break;
    case platform::ScrollCode::LineDown: ScrollCrossAxis(vertical, first + 1); break;
    case platform::ScrollCode::PageUp: ScrollCrossAxis(vertical, first - page); break;
    case platform::ScrollCode::PageDown: ScrollCrossAxis(vertical, first + page); break;
    case platform::ScrollCode::Top: ScrollCrossAxis(vertical, 0); break;
    case platform::ScrollCode::Bottom: ScrollCrossAxis(vertical, vertical ? g.verticalRange : g.horizontalRange); break;
    case platform::ScrollCode::ThumbPosition: case platform::ScrollCode::ThumbTrack: ScrollCrossAxis(vertical, m.scrollPosition); break;
    default: break;
  }
}

namespace {

// Left and right move the selection one column, up and down one row,
// scrolling one line at the edges.
void MoveCrossByArrow(int dx, int dy) {
  ReportGrid& g = CurrentReportGrid();
  const WindowHandle pane = CrossPane();
  const int column = g.cursorColumn + dx;
  const int row = g.cursorRow + dy;
  if (dx != 0) {
    if (column < 0) ScrollCrossAxis(false, g.firstColumn - 1);
    else if (column >= g.visibleColumns) ScrollCrossAxis(false, g.firstColumn + 1);
    else if (g.firstColumn + column < g.ColumnCount()) MoveCrossGridSelection(pane, column, g.cursorRow);
    return;
  }
  if (row < 0) ScrollCrossAxis(true, g.firstRow - 1);
  else if (row >= g.visibleRows) ScrollCrossAxis(true, g.firstRow + 1);
  else MoveCrossGridSelection(pane, g.cursorColumn, row);
}

}  // namespace

void OnKeyCross(const Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.cursorRow < 0) return;
  const bool control = (m.modifiers & platform::mod::kControl) != 0;
  const int lastVisible = std::min(g.visibleRows, g.RowCount() - g.firstRow) - 1;
  switch (m.key) {
    case platform::key::kPageUp: ScrollCrossAxis(true, g.firstRow - g.visibleRows); break;
    case platform::key::kPageDown: ScrollCrossAxis(true, g.firstRow + g.visibleRows); break;
    case platform::key::kEnd:
      if (!control) MoveCrossGridSelection(CrossPane(), g.cursorColumn, lastVisible);
      break;
    case platform::key::kHome:
      if (!control) MoveCrossGridSelection(CrossPane(), g.cursorColumn, 0);
      break;
    case platform::key::kLeft: MoveCrossByArrow(-1, 0); break;
    case platform::key::kRight: MoveCrossByArrow(1, 0); break;
    case platform::key::kUp: MoveCrossByArrow(0, -1); break;
    case platform::key::kDown: MoveCrossByArrow(0, 1); break;
    default: break;
  }
}

void OnCharCross(const Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  const int kind = CrossSettings().rowKind;
  // Code points up to 255 are the same characters in code page 1252.
  if (g.cursorRow < 0 || g.RowCount() == 0 || m.character < 32 || m.character > 255) return;
  const unsigned char wanted = platform::Upper1252(static_cast<unsigned char>(m.character));
  const int start = g.firstRow + g.cursorRow;
  for (int step = 1; step < g.RowCount(); ++step) {
    const int i = (start + step) % g.RowCount();
    const int key = g.rowKeys[static_cast<std::size_t>(i)];
    if (key >= model::ElementCountOfKind(kind)) continue;
    if (platform::Upper1252(model::ElementRecordAt(kind, key)[0]) != wanted) continue;
    GoToCrossCell(key, g.columnKeys.empty() ? 0 : g.columnKeys[static_cast<std::size_t>(g.firstColumn + g.cursorColumn)]);
    return;
  }
}

void OnWheelCross(const Message& m) {
  ReportGrid& g = CurrentReportGrid();
  const WindowHandle pane = CrossPane();
  if ((m.modifiers & platform::mod::kControl) != 0 && g.horizontalRange != 0) {
    g.firstColumn = ui::ScrollHorzByWheel(m.wheelDelta, pane, g.horizontalRange);
  } else {
    g.firstRow = ui::ScrollVertByWheel(m.wheelDelta, pane, g.verticalRange);
  }
  platform::InvalidateWindow(pane);
}

void OnPaintCrossPane(WindowHandle pane, const std::function<void(platform::Canvas&)>& after) {
  const ReportGrid& g = CurrentReportGrid();
  platform::PaintInfo info;
  {
    platform::Canvas dc = platform::BeginPaint(pane, info);
    const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
    for (int r = 0; r < rows; ++r) {
      if (r != g.cursorRow) PaintCrossTotalsRow(&dc, pane, r, false);
    }
    if (g.cursorRow >= 0 && g.cursorRow < rows) PaintCrossTotalsRow(&dc, pane, g.cursorRow, true);
    if (after) after(dc);
  }
  platform::EndPaint(pane, info);
}

WindowHandle OpenCrossTotalsWindow() {
  services::ShellStateData& shell = services::ShellState();
  if (!RegisterCrossTotalsClasses()) return platform::kNoWindow;
  const int source = ui::RunTomarDatosBloUni(shell.mainWindow);
  if (source < 1) return platform::kNoWindow;
  CrossSettings().source = source;
  if (!FillCrossTotals()) {
    ui::DeleteCurrentBrush();
    return platform::kNoWindow;
  }
  ApplyCrossGridCellSize();
  ui::SelectColourTable(services::pref::Byte(kPrefCrossColourTable));
  ResetGridScroll();
  const WindowHandle w = CreateCrossWindow();
  if (w == platform::kNoWindow) {
    FreeCrossTotalsTables();
    return platform::kNoWindow;
  }
  services::MakeWorkWindow(w, kCrossTotalsWindowKind);
  shell.workAccelerators = platform::LoadAcceleratorResource(kCrossClass);
  SortCrossKeys(kSortRows);
  SortCrossKeys(kSortColumns);
  UpdateCrossSortMenuChecks();
  if (!CrossSettings().byLevels) NameCrossTotalsMenuItems();
  services::ResetWorkStatusHelp();
  const services::WindowPlacement place = services::ReadWindowPlacement(kCrossTotalsWindowKind);
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  LayoutCrossTotalsGrid();
  SetCrossHelpContext();
  return w;
}

}  // namespace reports
