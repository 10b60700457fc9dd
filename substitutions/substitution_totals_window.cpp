// The frame ProgHorTotSus and its pane: opening over the listed
// substitutions as the secondary window (the substitutions window and the
// main window disabled meanwhile), the header fields, the geometry of the
// grid, the keys, the wheel, the clicks and the scroll bars, and closing
// back to the substitutions window where it was.
#include "substitutions/substitution_totals_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/secondary_window.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_totals.h"
#include "substitutions/substitutions.h"
#include "substitutions/substitutions_window.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"
#include "ui/type_ahead.h"

namespace substitutions {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kTotalsMenu = "PROGHORTOTSUS";
constexpr const char* kSubstitutionsAccelerators = "ProgHorSustit";
constexpr int kStrTotalsAbsentLabel = 4700;      // "Pr.Sustituido: "
constexpr int kStrTotalsSubstituteLabel = 4701;  // "Pr.Sustituto: "
constexpr int kStrTotalsTeacherCount = 670;     // "Total prof.:"
constexpr int kTotalsNumberChars = 4;
constexpr int kTotalsDescriptionChars = 60;

WindowHandle& TotalsFrame() {
  static WindowHandle frame = platform::kNoWindow;
  return frame;
}

WindowHandle TotalsPane() { return platform::ChildById(TotalsFrame(), reports::kGridPaneId); }


// Two lines of fields in the screen font: the label, the position and the
// description of the cursor's absent teacher (line 0) and substitute (line
// 1); after line 0's description the number of teachers.
void MakeTotalsHeader(WindowHandle frame) {
  std::vector<reports::ReportLabelPlace> places;
  for (int i = 0; i < 2; ++i) {
    const std::string label = services::LoadResString(i == 0 ? kStrTotalsAbsentLabel : kStrTotalsSubstituteLabel);
    const int labelChars = static_cast<int>(platform::Cp1252FromUtf8(label).size()) + 1;
    places.push_back({kTotalsLabelField + i, 0, labelChars, i});
    places.push_back({kTotalsPositionField + i, labelChars, kTotalsNumberChars, i});
    places.push_back({kTotalsDescriptionField + i, labelChars + kTotalsNumberChars, kTotalsDescriptionChars, i});
  }
  const int afterDescription = places.back().x + kTotalsDescriptionChars;
  const std::string total = services::LoadResString(kStrTotalsTeacherCount);
  const int totalChars = static_cast<int>(platform::Cp1252FromUtf8(total).size()) + 1;
  places.push_back({kTotalsCountLabel, afterDescription, totalChars, 0});
  places.push_back({kTotalsCountField, afterDescription + totalChars, kTotalsNumberChars, 0});
  reports::CreateReportLabels(frame, places);
  for (int i = 0; i < 2; ++i) {
    platform::SetWindowTitle(platform::ChildById(frame, kTotalsLabelField + i),
                             services::LoadResString(i == 0 ? kStrTotalsAbsentLabel : kStrTotalsSubstituteLabel));
  }
  platform::SetWindowTitle(platform::ChildById(frame, kTotalsCountLabel), total);
  platform::SetWindowTitle(platform::ChildById(frame, kTotalsCountField), std::to_string(SubstitutionTotals().n));
}

int TotalsPaneTop() { return 2 * TotalsLineHeight() + 1; }

void OnCreateTotalsFrame(WindowHandle frame) {
  platform::WindowSpec pane;
  pane.className = kTotalsPaneClass;
  pane.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleHScroll |
               platform::kStyleVScroll;
  pane.parent = frame;
  pane.id = reports::kGridPaneId;
  pane.rect = {0, TotalsPaneTop(), 1, TotalsPaneTop() + 1};
  platform::CreateAppWindow(pane);
}

void OnSizeTotalsFrame(const Message& m) {
  services::SaveWindowPlacement(kTotalsPlacementRecord, m.window);
  if (platform::IsMinimised(m.window)) return;
  const WindowHandle pane = platform::ChildById(m.window, reports::kGridPaneId);
  if (pane != platform::kNoWindow) platform::MoveWindowTo(pane, {0, TotalsPaneTop(), m.size.width, std::max(m.size.height, TotalsPaneTop() + 1)});
}

void PaintTotalsRowAt(WindowHandle, int absoluteRow, bool selected) {
  PaintTotalsRow(nullptr, absoluteRow - reports::CurrentReportGrid().firstRow, selected);
}

// A character goes to the next row, cyclically, whose teacher's
// abbreviation begins with it.
void OnCharTotalsFrame(const Message& m) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int n = g.RowCount();
  const int from = g.firstRow + g.cursorRow;
  for (int k = 1; k <= n; ++k) {
    const int i = (from + k) % n;
    const int teacher = g.rowKeys[static_cast<std::size_t>(i)];
    if (ui::ElementStartsWith(model::kTeachers, teacher, m.character)) {
      GoToTotalsCell(teacher, TotalsCursorColumnKey());
      return;
    }
  }
}

void OnFocusTotalsFrame(const Message& m) {
  services::ShellStateData& shell = services::ShellState();
  shell.helpContextId = kTotalsCommand;
  if (m.id == Msg::SetFocus && platform::WindowEnabled(shell.mainWindow)) platform::SetWindowEnabled(shell.mainWindow, false);
}

// Back to the substitutions window as it was left: its keys, its list view
// measured again, the window enabled and active.
void CloseTotalsFrame(WindowHandle frame) {
  services::ShellStateData& shell = services::ShellState();
  services::SaveWindowPlacement(kTotalsPlacementRecord, frame);
  shell.workAccelerators = platform::LoadAcceleratorResource(kSubstitutionsAccelerators);
  const WindowHandle substitutions = SubstitutionsWindowHandle();
  platform::SetWindowEnabled(substitutions, true);
  platform::SetWindowEnabled(shell.mainWindow, true);
  platform::ActivateWindow(substitutions);
  MeasureSubstitutionsList();
  UpdateSubstitutionScrollBars();
  platform::DestroyAppWindow(frame);
  services::SecondaryWindow() = platform::kNoWindow;
  TotalsFrame() = platform::kNoWindow;
  RepaintSubstitutionsPane();
  FreeSubstitutionTotals();
  ui::DeleteCurrentBrush();
  shell.helpContextId = kOpenSubstitutionsCommand;
}

std::intptr_t OnControlColourTotalsFrame(const Message& m) {
  m.controlColour->text = platform::SystemColour(platform::SysColour::WindowText);
  m.controlColour->background = platform::SystemColour(platform::SysColour::Window);
  return 1;
}

std::intptr_t ProgHorTotSusWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateTotalsFrame(m.window); return 0;
    case Msg::Size: OnSizeTotalsFrame(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kTotalsPlacementRecord, m.window); return 0;
    case Msg::ControlColour: return OnControlColourTotalsFrame(m);
    case Msg::Activate:
    case Msg::SetFocus: OnFocusTotalsFrame(m); return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseWheel: reports::ScrollGridPaneByWheel(TotalsPane(), m); return 0;
    case Msg::KeyDown: reports::MoveGridCursorByKey(TotalsPane(), m.key, PaintTotalsRowAt); return 0;
    case Msg::Char: OnCharTotalsFrame(m); return 0;
    case Msg::Command: return OnTotalsCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::Close: CloseTotalsFrame(m.window); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

void OnClickTotalsPane(const Message& m) {
  platform::GiveFocus(TotalsFrame());
  int column = 0;
  int row = 0;
  if (reports::ReportGridCellAt(m.point, column, row)) MoveTotalsCursor(column, row);
}

std::intptr_t ProgHorTotSusCuadroWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: ResizeTotalsGrid(); return 0;
    case Msg::Paint: reports::PaintReportGridPane(m.window, [](platform::Canvas& dc, int row, bool selected) { PaintTotalsRow(&dc, row, selected); }); return 0;
    case Msg::SetFocus: services::ShellState().helpContextId = kTotalsCommand; return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown:
    case Msg::LeftButtonDoubleClick: OnClickTotalsPane(m); return 0;
    case Msg::VScroll:
    case Msg::HScroll: reports::ScrollGridPane(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterTotalsClasses() {
  static const services::WorkWindowClass kPane[] = {{kTotalsPaneClass, ProgHorTotSusCuadroWndProc, true}};
  return reports::RegisterReportFrameClass(kTotalsWindowClass, ProgHorTotSusWndProc, kTotalsMenu) &&
         services::RegisterWorkWindowClasses(kPane);
}

WindowHandle CreateTotalsFrame() {
  const services::ShellStateData& shell = services::ShellState();
  const services::WindowPlacement place = services::ReadWindowPlacement(kTotalsPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kTotalsWindowClass;
  spec.title = services::LoadResString(kStrTotalsTitle) + DescribeSubstitutionSelection(SubstitutionList().active.data());
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  return platform::CreateAppWindow(spec);
}

}  // namespace

int TotalsCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int TotalsLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }

WindowHandle SubstitutionTotalsWindow() { return TotalsFrame(); }

void SetTotalsGridGeometry() {
  const int w = TotalsCharWidth();
  const int h = TotalsLineHeight();
  int width = services::pref::Int16(kPrefTotalsCellWidth);
  int height = services::pref::Int16(kPrefTotalsCellHeight);
  if (width < 2 * w || width > 5 * w) width = 4 * w;
  if (height < h || height > 2 * h) height = 3 * h / 2;
  services::pref::SetInt16(kPrefTotalsCellWidth, width);
  services::pref::SetInt16(kPrefTotalsCellHeight, height);
  reports::ReportGrid& g = reports::CurrentReportGrid();
  g.leftMargin = 21 * w / 2 + 1;
  g.topMargin = 5 * h + 1;
  g.cellWidth = width;
  g.cellHeight = height;
}

void ResizeTotalsGrid() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  const WindowHandle pane = TotalsPane();
  if (pane == platform::kNoWindow) return;
  const platform::Rect outer = platform::WindowRect(pane);
  const int bar = platform::ScrollBarThickness();
  const int rows = (outer.bottom - outer.top - g.topMargin - 2 * g.cellHeight - bar) / std::max(g.cellHeight, 1);
  const int columns = (outer.right - outer.left - TotalsCharWidth() - g.leftMargin - 2 * g.cellWidth - bar) / std::max(g.cellWidth, 1);
  g.visibleRows = std::clamp(rows, 1, std::max(g.RowCount(), 1));
  g.visibleColumns = std::clamp(columns, 1, std::max(g.ColumnCount(), 1));
  reports::SetGridScrollRanges();
  platform::InvalidateWindow(pane);
}

void RepaintTotals() {
  platform::InvalidateWindow(TotalsPane());
  platform::InvalidateWindow(TotalsFrame());
}

void MoveTotalsCursor(int column, int row) { reports::MoveGridSelection(TotalsPane(), column, row, PaintTotalsRowAt); }

void GoToTotalsCell(int rowKey, int columnKey) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  int column = 0;
  int row = 0;
  if (reports::ScrollGridToKeys(rowKey, columnKey, column, row) != 0) {
    g.cursorColumn = column;
    g.cursorRow = row;
    RepaintTotals();
    return;
  }
  MoveTotalsCursor(column, row);
}

int TotalsCursorRowKey() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int i = g.firstRow + g.cursorRow;
  return g.cursorRow >= 0 && i < g.RowCount() ? g.rowKeys[static_cast<std::size_t>(i)] : -1;
}

int TotalsCursorColumnKey() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const int j = g.firstColumn + g.cursorColumn;
  return g.cursorColumn >= 0 && j < g.ColumnCount() ? g.columnKeys[static_cast<std::size_t>(j)] : -1;
}

void CheckTotalsOrderMenu() {
  const platform::MenuHandle menu = platform::WindowMenu(TotalsFrame());
  if (menu == platform::kNoMenu) return;
  const int order = services::pref::Byte(kPrefTotalsOrder);
  for (const int axis : {kTotalsColumnAxis, kTotalsRowAxis}) {
    const int first = axis == kTotalsColumnAxis ? 1513 : 1613;
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(first), (order & axis) == 0);
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(first + 1), (order & axis) != 0);
    platform::CheckMenuItem(menu, platform::MenuItemRef::Id(first + 2), (order & (2 * axis)) != 0);
  }
}

int OpenSubstitutionTotals() {
  services::ShellStateData& shell = services::ShellState();
  reports::CurrentReportGrid() = reports::ReportGrid{};
  if (!RegisterTotalsClasses() || !CountSubstitutionTotals()) {
    ui::DeleteCurrentBrush();
    return 0;
  }
  SetTotalsGridGeometry();
  reports::ResetGridScroll();
  ui::SelectColourTable(services::pref::Byte(kPrefTotalsColours));
  const WindowHandle frame = CreateTotalsFrame();
  if (frame == platform::kNoWindow) {
    FreeSubstitutionTotals();
    ui::DeleteCurrentBrush();
    return 0;
  }
  TotalsFrame() = frame;
  services::SecondaryWindow() = frame;
  MakeTotalsHeader(frame);
  shell.workAccelerators = platform::LoadAcceleratorResource(kTotalsAccelerators);
  SortTotalsAxis(kTotalsRowAxis);
  SortTotalsAxis(kTotalsColumnAxis);
  CheckTotalsOrderMenu();
  const services::WindowPlacement place = services::ReadWindowPlacement(kTotalsPlacementRecord);
  platform::ShowWindowAs(frame, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  ResizeTotalsGrid();
  shell.helpContextId = kTotalsCommand;
  return 1;
}

}  // namespace substitutions
