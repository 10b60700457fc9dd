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
#include "reports/report_grid_layout.h"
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
#include "ui/notifications.h"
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
// These ids are bases to which the header line is added, so 100 is the column position and 101 the
// row position. The grid code writes to the position and description fields by the same numbers.
constexpr int kKindLabelId = 95;
constexpr int kPositionId = 100;
constexpr int kDescriptionId = 200;
constexpr int kCountId = 300;
constexpr int kTotalLabelId = 500;

int CrossControlHeight() { return CrossLineHeight() + 2; }

std::string CrossTitle() {
  const CrossTotalsSettings& s = CrossSettings();
  // The titles and the kind names are consecutive string resources, so the kind is added to the
  // first id; a new kind needs its strings in the same order.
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
    // Each call starts where the previous control ended, so the order of the calls below is the
    // order on screen. The two lines are placed separately and their fields need not align.
    auto place = [&](int id, int width) {
      platform::MoveWindowTo(platform::ChildById(w, id + line), {x, line * h, x + width, line * h + h});
      x += width;
    };
    auto textWidth = [&](int id) {
      // The text is measured in code page 1252, where each character is one byte; in UTF-8 an
      // accented letter would count twice. "Día" with characters of 8 gives 3 * 8 + 4 = 28.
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
  // The pane starts one pixel below the two header lines; OnSizeCross has to use the same offset.
  CreateGridPane(w, kCrossPaneClass, 2 * CrossControlHeight() + 1);
}

void OnSizeCross(const Message& m) {
  // A minimised window has no useful size, so neither the layout nor the stored placement is
  // touched.
  if (platform::IsMinimised(m.window)) return;
  PlaceGridPane(m.window, 2 * CrossControlHeight() + 1, m.size);
  PlaceCrossHeaderLines(m.window);
  services::SaveWindowPlacement(kCrossTotalsWindowKind, m.window);
}

void OnPaintCross(WindowHandle w) {
  const ReportGrid& g = CurrentReportGrid();
  // The counts are written on every paint of the window, so invalidating it is enough to refresh
  // them.
  platform::SetWindowTitle(platform::ChildById(w, kCountId), std::to_string(g.ColumnCount()));
  platform::SetWindowTitle(platform::ChildById(w, kCountId + 1), std::to_string(g.RowCount()));
  platform::PaintInfo info;
  // Nothing is drawn on this canvas, but the pair of calls is needed: it validates the window's
  // area, and without it the system would keep sending paint messages.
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
  // The main window is enabled before it is activated and before this one is destroyed, since a
  // disabled window cannot take over the activation and another program's window could come to the
  // front. The placement is saved first, while the window still exists.
  platform::SetWindowEnabled(main, true);
  platform::ActivateWindow(main);
  platform::DestroyAppWindow(w);
}

void OnDestroyCross() {
  services::ForgetWorkWindow();
  platform::InvalidateWindow(services::ShellState().mainWindow);
  // The counts live as long as the window: OpenCrossTotalsWindow fills them and this frees them,
  // so nothing may read them after the window is destroyed.
  FreeCrossTotalsTables();
  ui::DeleteCurrentBrush();
  // The mode is cleared on closing, so the next opening shows elements as columns unless levels
  // are asked for again.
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
    // The help context is set on the way, and the message still goes to the default procedure for
    // its normal handling.
    case Msg::Activate: case Msg::SetFocus: SetCrossHelpContext(); return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseWheel: OnWheelCross(m); return 0;
    case Msg::KeyDown: OnKeyCross(m); return 0;
    case Msg::Char: OnCharCross(m); return 0;
    case Msg::Command: return OnCrossTotalsCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::SysCommand:
      // Minimising acts on the main window instead of this one, which has to be enabled first.
      // Other system commands keep their default behaviour.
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

std::intptr_t ProgHorTotAulCuadroWndProc(const Message& m) {
  switch (m.id) {
    case Msg::SetFocus: services::ShellState().helpContextId = kCrossTotalsCommand; return platform::DefaultProcedure(m);
    // The pane's class asks for double clicks, so the second press of a quick pair arrives as its
    // own message; it is treated as a plain click so that fast clicking still moves the selection.
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick:
      ClickGridPane(m, services::ShellState().workWindow, CrossPanePainter(m.window));
      return 0;
    default: break;
  }
  const WindowHandle pane = m.window;
  const auto paint = [pane](platform::Canvas* dc, int row, bool selected) { PaintCrossTotalsRow(dc, pane, row, selected); };
  // The shared grid code gets the layout and the row painter of this table and reports whether it
  // dealt with the message; the rest goes to the default procedure.
  return HandleGridPaneMessage(m, LayoutCrossTotalsGrid, paint) ? 0 : platform::DefaultProcedure(m);
}

bool RegisterCrossTotalsClasses() {
  // Classes stay registered after the window closes, so later openings find them. Each class is
  // tested by itself, so a second try after a failure registers only what is lacking.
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
  // The saved position is relative to the origin of the work area: with the origin at (0, 40), a
  // place of 10, 20 and 600 by 400 becomes the rectangle 10, 60, 610, 460. A width of 0 means no
  // usable place, and the system chooses one.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  // The level totals bring their own menu; otherwise the one named in the window class applies.
  if (CrossSettings().byLevels) spec.menu = platform::LoadMenuResource(kLevelsMenu);
  return platform::CreateAppWindow(spec);
}

}  // namespace

void OnKeyCross(const Message& m) {
  // A negative cursor row means that no cell is selected, so there is nothing to move from.
  if (CurrentReportGrid().cursorRow < 0) return;
  MoveGridCursorByKey(CrossPane(), m.key, CrossPanePainter(CrossPane()), m.modifiers);
}

void OnCharCross(const Message& m) {
  if (CurrentReportGrid().cursorRow < 0) return;
  const int key = TypeAheadGridRowKey(CrossSettings().rowKind, m.character);
  // A negative key means that no row matches what was typed, and the selection stays. On a match
  // only the row changes; the current column key is passed on.
  if (key >= 0) GoToCrossCell(key, GridCursorColumnKey());
}

void OnWheelCross(const Message& m) {
  ReportGrid& g = CurrentReportGrid();
  const WindowHandle pane = CrossPane();
  // Control turns the wheel to the columns, but only if there is something to scroll sideways;
  // otherwise it scrolls the rows even with Control held down.
  if ((m.modifiers & platform::mod::kControl) != 0 && g.horizontalRange != 0) {
    g.firstColumn = ui::ScrollHorzByWheel(m.wheelDelta, pane, g.horizontalRange);
  } else {
    g.firstRow = ui::ScrollVertByWheel(m.wheelDelta, pane, g.verticalRange);
  }
  // The lines above only change the first visible row or column; the picture follows with this
  // repaint of the whole pane.
  platform::InvalidateWindow(pane);
}

void OnPaintCrossPane(WindowHandle pane, const std::function<void(platform::Canvas&)>& after) {
  // The rows are drawn on the canvas of the running paint, whose address is passed on so that
  // PaintCrossTotalsRow does not open one of its own.
  PaintReportGridPane(pane, [pane](platform::Canvas& dc, int row, bool selected) { PaintCrossTotalsRow(&dc, pane, row, selected); }, after);
}

void RegisterCrossTotalsRowOrder() {
  // The function reads the grid when it is called, not when it is registered, so it follows later
  // sorting. It answers -1 when another window is the work window, when the position is outside
  // the rows, or for a department row, which stands for no element.
  ui::Notifications().crossTotalsRowOrder = [](int, int position) {
    const ReportGrid& grid = CurrentReportGrid();
    if (services::WorkWindowKind() != kCrossTotalsWindowKind || position < 0 || position >= grid.RowCount()) return -1;
    const int element = grid.rowKeys[static_cast<std::size_t>(position)];
    return element < model::ElementCountOfKind(CrossSettings().rowKind) ? element : -1;
  };
}

WindowHandle OpenCrossTotalsWindow() {
  services::ShellStateData& shell = services::ShellState();
  if (!RegisterCrossTotalsClasses()) return platform::kNoWindow;
  const int source = ui::RunTomarDatosBloUni(shell.mainWindow);
  // A result below 1 brings no source to count from, and the opening ends before anything has been
  // filled.
  if (source < 1) return platform::kNoWindow;
  // The source is stored before the counting, and CrossTitle later reads it for the window's
  // title.
  CrossSettings().source = source;
  if (!FillCrossTotals()) {
    ui::DeleteCurrentBrush();
    return platform::kNoWindow;
  }
  // Creating the window already sends messages to the procedures above, so the cell size, the
  // colour table and the scroll position are settled beforehand.
  ApplyCrossGridCellSize();
  ui::SelectColourTable(services::pref::Byte(kPrefCrossColourTable));
  ResetGridScroll();
  const WindowHandle w = CreateCrossWindow();
  if (w == platform::kNoWindow) {
    // No window remains whose closing would free the counts, so they are freed here.
    FreeCrossTotalsTables();
    return platform::kNoWindow;
  }
  // The header fields and the pane's clicks reach the window through the shell's workWindow, so it
  // is registered before it is shown and painted.
  services::MakeWorkWindow(w, kCrossTotalsWindowKind);
  shell.workAccelerators = platform::LoadAcceleratorResource(kCrossClass);
  // Both orders are settled before the window is shown, so the first paint already has the sorted
  // keys, and the menu checks are set after them.
  SortCrossKeys(kSortRows);
  SortCrossKeys(kSortColumns);
  UpdateCrossSortMenuChecks();
  if (!CrossSettings().byLevels) NameCrossTotalsMenuItems();
  services::ResetWorkStatusHelp();
  const services::WindowPlacement place = services::ReadWindowPlacement(kCrossTotalsWindowKind);
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  // The layout comes after showing because a maximised window gives the pane its final size only
  // then, and that size decides how many rows and columns fit.
  LayoutCrossTotalsGrid();
  SetCrossHelpContext();
  return w;
}

}  // namespace reports
