// The window "Asignaturas profesor-grupo" (ProgHorProGrupos) and its grid
// pane (ProgHorProGruCuadro): teachers down, the chosen groups across, each
// cell "assigned-open"; opening, the header fields and the status bar, the
// mouse and the keys, closing. A double click, Return or "Editar..." opens
// the cell's entries.
#include "reports/teacher_group_subjects.h"

#include <algorithm>
#include <string>

#include "model/fields/occurrence_index.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "reports/report_window_frame.h"
#include "reports/teacher_group_cells.h"
#include "reports/teacher_group_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "ui/child_windows.h"
#include "ui/colour_schemes.h"
#include "ui/element_selection.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Runs the report window that sets teachers against chosen groups, from the choice of groups to
// the release of its tables. Opening goes in a fixed order: classes, choice of groups, tables,
// undo snapshot, window; the tables come before the window because its first size and paint
// messages already use them. The frame window takes the keyboard, commands and header fields,
// while the pane inside it takes painting, mouse and scrolling and passes the focus back to the
// frame when clicked. Both work on the one shared report grid, its cursor and CrossSettings.
constexpr const char* kProGruClass = "ProgHorProGrupos";
constexpr const char* kProGruPaneClass = "ProgHorProGruCuadro";
constexpr int kStrProGruTitle = 4231;
constexpr int kStrProGruChooseGroups = 17862;  // "Elija grupos"
constexpr int kStrProGruTeacherTotal = 17863;  // "Total prof.:"
constexpr int kStrProGruGroupTotal = 17864;    // "Total grup.:"
constexpr int kProGruUndo = 49;
// Each of these four is the first of a pair: the upper header line uses the number itself, the
// lower one the number plus 1. The first two must equal kProGruPositionField and
// kProGruDescriptionField in the grid's painting code, which finds the fields by number.
constexpr int kProGruPositionId = 100;
constexpr int kProGruDescriptionId = 200;
constexpr int kProGruCountId = 300;
constexpr int kProGruLabelId = 500;
constexpr int kProGruStatusBar = 26001;
constexpr int kProGruFileTip = 10;

// Set while the window is being created, read by OpenTeacherGroupSubjectsWindow and the sizing,
// and reset when the window is destroyed.
struct ProGruWindowState {
  WindowHandle statusBar = platform::kNoWindow;
};

ProGruWindowState& ProGruWindow() {
  static ProGruWindowState state;
  return state;
}

int ProGruControlHeight() { return CrossLineHeight() + 2; }

// Built anew for each use, so that creating, message handling and closing work with the same
// class, placement record and command.
ReportWindowSpec ProGruSpec() {
  ReportWindowSpec spec;
  spec.className = kProGruClass;
  spec.caption = services::LoadResString(kStrProGruTitle);
  // kStyleClipChildren keeps the frame from painting over the pane and the header fields.
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.placementRecord = kTeacherGroupSubjectsWindowKind;
  spec.command = kTeacherGroupSubjectsCommand;
  spec.accelerators = kProGruClass;
  return spec;
}

void OnClickProGruPane(const Message& m) {
  // The pane's procedure handles no keys, so the focus goes to the frame, even if the click misses
  // the cells.
  platform::GiveFocus(services::ShellState().workWindow);
  int column = 0;
  int row = 0;
  if (!ReportGridCellAt(m.point, column, row)) return;
  // The selection has to move first, since EditProGruCell works on the cell under the cursor.
  MoveCrossGridSelection(m.window, column, row);
  if (m.id == Msg::LeftButtonDoubleClick) EditProGruCell();
}

// Shows the tip of the cell under the mouse without moving the selection; outside the cells it
// shows a general tip.
void OnRightClickProGruPane(const Message& m) {
  if (!ui::HoverTipShown().empty()) return;
  int column = 0;
  int row = 0;
  if (!ReportGridCellAt(m.point, column, row)) {
    ui::ShowInfoTip(m.window, kProGruFileTip, 0, m.point.x, m.point.y, 0);
    return;
  }
  const ReportGrid& g = CurrentReportGrid();
  // The cell found is relative to the scrolled view, so firstColumn and firstRow are added to
  // reach the keys: firstColumn 10 and column 2 give the key at index 12.
  ShowProGruCellTip(m.window, g.columnKeys[static_cast<std::size_t>(g.firstColumn + column)],
                    g.rowKeys[static_cast<std::size_t>(g.firstRow + row)], m.point.x, m.point.y);
}

void OnMouseMoveProGruPane(const Message& m) {
  // With the preference off the cursor shape isn't touched at all.
  if (services::pref::Byte(services::pref::kChangeCursor) == 0) return;
  int column = 0;
  int row = 0;
  platform::SetCursorShape(ReportGridCellAt(m.point, column, row) ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

// A focus that comes late while the cell's dialog holds the window disabled
// leaves the dialog's help.
void SetProGruHelp() {
  services::ShellState().viewFlags &= ~1;
  // A modal dialog disables its owner, so while the entries dialog is open its own help number
  // stays in place. The flag above is cleared in either case.
  if (platform::WindowEnabled(services::ShellState().workWindow)) services::ShellState().helpContextId = kTeacherGroupSubjectsCommand;
}

std::intptr_t ProgHorProGruCuadroWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: LayoutProGruGrid(); return 0;
    case Msg::SetFocus: SetProGruHelp(); return platform::DefaultProcedure(m);
    case Msg::Paint: OnPaintCrossPane(m.window); return 0;
    case Msg::LeftButtonDown: case Msg::LeftButtonDoubleClick: OnClickProGruPane(m); return 0;
    case Msg::RightButtonDown: OnRightClickProGruPane(m); return 0;
    case Msg::MouseMove: OnMouseMoveProGruPane(m); return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The status bar's handle must be kept here, as OpenTeacherGroupSubjectsWindow picks it up right
// after the window is created. Later code finds the other controls by their numbers.
void OnCreateProGru(WindowHandle w) {
  for (int line = 0; line < 2; ++line) {
    ui::MakeChildStatic(w, kProGruPositionId + line, "");
    ui::MakeChildStatic(w, kProGruDescriptionId + line, "");
    ui::MakeChildStatic(w, kProGruLabelId + line, services::LoadResString(line == 0 ? kStrProGruTeacherTotal : kStrProGruGroupTotal));
    ui::MakeChildStatic(w, kProGruCountId + line, "");
  }
  ui::MakeChildPane(w, kProGruPaneClass, kGridPaneId, platform::kStyleBorder | platform::kStyleHScroll | platform::kStyleVScroll);
  ProGruWindow().statusBar = platform::CreateStatusBar(w, kProGruStatusBar);
}

// The header lines over the pane, the status bar at the bottom and the pane
// between them.
void OnSizeProGru(WindowHandle w) {
  // A minimised window has no useful client area, so the controls keep their last places.
  if (platform::IsMinimised(w)) return;
  const platform::Rect client = platform::ClientRect(w);
  const int cw = CrossCharWidth();
  const int h = ProGruControlHeight();
  for (int line = 0; line < 2; ++line) {
    // x and width are in characters. With characters 8 wide and h = 18, the description on the
    // lower line (4, 55) goes to left 32, top 18, right 472, bottom 36.
    auto place = [&](int id, int x, int width) { platform::MoveWindowTo(platform::ChildById(w, id + line), {x * cw, line * h, (x + width) * cw, line * h + h}); };
    place(kProGruPositionId, 0, 4);
    place(kProGruDescriptionId, 4, 55);
    place(kProGruLabelId, 64, 12);
    place(kProGruCountId, 76, 4);
  }
  const WindowHandle bar = ProGruWindow().statusBar;
  const int barHeight = bar == platform::kNoWindow ? 0 : platform::StatusBarHeight(bar);
  if (bar != platform::kNoWindow) platform::MoveWindowTo(bar, {0, client.bottom - barHeight, client.right, client.bottom});
  // The lower limit keeps the pane at least one pixel high: with h = 18, a client bottom of 50 and
  // a bar of 20, the bottom is 37 and not 30. Moving the pane to a new size makes it lay out its
  // grid again.
  platform::MoveWindowTo(platform::ChildById(w, kGridPaneId), {0, 2 * h, client.right, std::max(client.bottom - barHeight, 2 * h + 1)});
}

// The counts of rows and columns in their fields.
void OnPaintProGru(WindowHandle w) {
  const ReportGrid& g = CurrentReportGrid();
  platform::SetWindowTitle(platform::ChildById(w, kProGruCountId), std::to_string(g.RowCount()));
  platform::SetWindowTitle(platform::ChildById(w, kProGruCountId + 1), std::to_string(g.ColumnCount()));
  // Nothing is drawn, but the pair of calls is needed: it marks the window as painted, and without
  // it Windows would keep sending paint messages.
  platform::PaintInfo info;
  platform::Canvas canvas = platform::BeginPaint(w, info);
  platform::EndPaint(w, info);
}

void OnKeyProGru(const Message& m) {
  // Return is taken before the shared key handling sees it.
  if (m.key == platform::key::kEnter) {
    EditProGruCell();
    return;
  }
  OnKeyCross(m);
}

// The one place of release for a failed build, a failed window creation and a destroyed window. It
// can therefore run before AllocateProGruTables has been reached. Resetting CrossSettings also
// removes the pointer to PaintProGruRow from the shared grid code.
void FreeProGruWindowTables() {
  FreeProGruTables();
  FreeReportGridTables();
  model::FreeElementOccurrenceIndex();
  model::ReleaseClassTeacherTables(0);
  ui::DeleteCurrentBrush();
  CrossSettings() = CrossTotalsSettings{};
}

std::intptr_t ProgHorProGruposWndProc(const Message& m) {
  // Handled ahead of the shared report handling, so the help number is set on each activation,
  // including the return from the entries dialog.
  if (m.id == Msg::Activate || m.id == Msg::SetFocus) {
    SetProGruHelp();
    return platform::DefaultProcedure(m);
  }
  std::intptr_t result = 0;
  // The shared handling goes first; the cases below see just the messages it declines.
  if (HandleReportWindowMessage(m, ProGruSpec(), result)) return result;
  switch (m.id) {
    case Msg::Create: OnCreateProGru(m.window); return 0;
    case Msg::Size: OnSizeProGru(m.window); return 0;
    case Msg::Paint: OnPaintProGru(m.window); return 0;
    case Msg::ControlColour: return GridHeaderColours(m);
    case Msg::KeyDown: OnKeyProGru(m); return 0;
    case Msg::Char: OnCharCross(m); return 0;
    case Msg::MouseWheel: OnWheelCross(m); return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::Command: return OnProGruCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::Close: CloseReportWindow(m.window, ProGruSpec()); return 0;
    case Msg::Destroy:
      ForgetReportWindow();
      FreeProGruWindowTables();
      // Drops the status bar's handle, which is no longer valid once the window is gone.
      ProGruWindow() = ProGruWindowState{};
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterProGruClasses() {
  if (!RegisterReportFrameClass(kProGruClass, ProgHorProGruposWndProc, kProGruClass)) return false;
  // The pane class stays registered after the window closes, and Windows refuses to register the
  // same name twice, so a second opening stops here with success.
  if (platform::WindowClassRegistered(kProGruPaneClass)) return true;
  platform::WindowClass pane;
  pane.name = kProGruPaneClass;
  pane.procedure = ProgHorProGruCuadroWndProc;
  // Without this Windows sends two single clicks instead of a double click, and the mouse could
  // not open a cell.
  pane.doubleClicks = true;
  return platform::RegisterWindowClass(pane);
}

// The chosen groups in display order; every teacher but "none" in display order.
void FillProGruKeys() {
  ReportGrid& g = CurrentReportGrid();
  g.rowKeys.clear();
  g.columnKeys.clear();
  // The marks come from the choice of groups, so that dialog must have run before this. Groups
  // without the chosen mark get no column.
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int pos = 0; pos < model::ElementCountOfKind(model::kGroups); ++pos) {
    const int group = model::ElementAtOrderPosition(model::kGroups, pos);
    if ((marks[group] & ui::kMarkChosen) != 0) g.columnKeys.push_back(static_cast<std::int16_t>(group));
  }
  // Starts at 1 because position 0 in the display order is the "none" teacher.
  for (int pos = 1; pos < model::ElementCountOfKind(model::kTeachers); ++pos) {
    g.rowKeys.push_back(static_cast<std::int16_t>(model::ElementAtOrderPosition(model::kTeachers, pos)));
  }
}

// The keys, the lists of the teachers' classes and every cell's counts;
// false, with everything freed, when any of them fails or the grid would
// be empty.
bool BuildProGruTables() {
  if (model::BuildElementOccurrenceIndex(model::kGroups, model::kBlockTable) < 0) return false;
  FillProGruKeys();
  ResetGridScroll();
  // Tells the shared grid what its rows and columns are and which function paints a row; it must
  // be in place before the pane is first painted.
  CrossSettings() = CrossTotalsSettings{model::kTeachers, model::kGroups, false, kCrossSourceBlocks, PaintProGruRow};
  ui::SelectColourTable(ProGruColourTable());
  ApplyProGruCellSize();
  // The tests run from left to right and stop at the first failure, so the subject index isn't
  // built if the class lists fail.
  if (model::BuildTeacherClassLists() != 1 || model::BuildSubjectTeacherIndex(0) == nullptr || CurrentReportGrid().RowCount() == 0 ||
      CurrentReportGrid().ColumnCount() == 0) {
    FreeProGruWindowTables();
    return false;
  }
  // Comes after the keys are filled, and the counts right after it, since painting and
  // EditProGruCell read the stored counts.
  AllocateProGruTables();
  RecomputeAllProGruCells();
  return true;
}

}  // namespace

// Does nothing without a cell under the cursor or when the cell has no entries. Since the dialog
// doesn't report whether something was toggled, the whole table is recomputed each time, and the
// pane is invalidated afterwards so that it paints the new counts.
void EditProGruCell() {
  const int teacher = GridCursorRowKey();
  const int group = GridCursorColumnKey();
  if (teacher < 0 || group < 0 || ProGruCount(kProGruAssigned, teacher, group) + ProGruCount(kProGruOpen, teacher, group) == 0) return;
  RunTeacherGroupEntriesDialog(services::ShellState().workWindow, teacher, group);
  RecomputeAllProGruCells();
  platform::InvalidateWindow(CrossPane());
}

WindowHandle OpenTeacherGroupSubjectsWindow() {
  if (!RegisterProGruClasses()) return platform::kNoWindow;
  services::ShellStateData& shell = services::ShellState();
  // Fewer than one chosen group, which includes giving up the choice, ends the opening before
  // tables are built or a snapshot is taken.
  if (ui::RunHazSelImpresion(shell.mainWindow, services::LoadResString(kStrProGruChooseGroups), ui::kOfferAll, model::kGroups) < 1) {
    return platform::kNoWindow;
  }
  if (!BuildProGruTables()) return platform::kNoWindow;
  // Taken once the tables stand but before the window exists, so it holds the state from before
  // the first toggle.
  model::TakeUndoSnapshot(kProGruUndo, 0);
  const WindowHandle w = CreateReportWindow(ProGruSpec());
  if (w == platform::kNoWindow) {
    FreeProGruWindowTables();
    return platform::kNoWindow;
  }
  // Must come after CreateReportWindow, during which the bar is made, and before the first status
  // text is shown.
  shell.workStatusBar = ProGruWindow().statusBar;
  UpdateProGruViewMenuChecks(w);
  services::ShowStatusText(services::kStrFileLabel);
  // Needs the finished window, as it ends by fitting the grid to the pane.
  ApplyAbbreviationRowHeight();
  SetProGruHelp();
  return w;
}

}  // namespace reports
