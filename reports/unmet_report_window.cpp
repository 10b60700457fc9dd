// The frame of "Preferencias no respetadas" (ProgHorInf1Pre): opening on a
// grid computed once over a working timetable built for it, the labels over
// the grid, the keys and commands, and closing, which keeps the selected
// element and the order of the kind.
#include "reports/unmet_report_window.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_print.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_frame_commands.h"
#include "reports/report_window_frame.h"
#include "reports/unmet_preference_columns.h"
#include "reports/unmet_preference_grid.h"
#include "reports/unmet_report_settings.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"
#include "ui/type_ahead.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kUnmetFrameClass = "ProgHorInf1Pre";
constexpr int kStrUnmetCaption = 650;
constexpr int kStrNoUnitsToReport = 262;
// The kind sits above the low 12 bits of the current command id, so kind 2 adds 8192.
constexpr int kKindShift = 12;
constexpr ReportLabelPlace kLabels[] = {{kRowNumberLabel, 0, 4, 0},     {kElementLabel, 5, 65, 0}, {kOrderLabel, 71, 19, 0},
                                  {kColumnNumberLabel, 0, 4, 1}, {kConditionLabel, 5, 70, 1}};

// One set of handles, so one report window at a time. The create handler fills it and the destroy
// handler empties it.
struct UnmetReportState {
  WindowHandle frame = platform::kNoWindow;
  WindowHandle pane = platform::kNoWindow;
  WindowHandle statusBar = platform::kNoWindow;
};

UnmetReportState& Unmet() {
  static UnmetReportState state;
  return state;
}

// At least 1, since the cell sizes are built from these measures and must not collapse before the
// fonts are loaded.
int UnmetLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
int UnmetCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

// The element of the selected row.
int SelectedElement() {
  const ReportGrid& g = CurrentReportGrid();
  // The cursor is relative to the first visible row. The clamp keeps the index valid when the
  // cursor points past the last row, and its upper limit is held at 0 for an empty grid.
  const int row = std::clamp(g.firstRow + g.cursorRow, 0, std::max(g.RowCount() - 1, 0));
  return g.RowCount() == 0 ? 0 : g.rowKeys[static_cast<std::size_t>(row)];
}

// Returns a column of the kind's full list, which stays the same when other columns are shown or
// hidden, and not the position on screen.
int SelectedColumnKey() {
  const ReportGrid& g = CurrentReportGrid();
  const int shown = std::clamp(g.firstColumn + g.cursorColumn, 0, std::max(g.ColumnCount() - 1, 0));
  return g.ColumnCount() == 0 ? 0 : g.columnKeys[static_cast<std::size_t>(shown)];
}

// Brings the cell of the row and column keys into view and selects it.
void SelectCellOfKeys(int rowKey, int columnKey) {
  ReportGrid& g = CurrentReportGrid();
  int column = g.cursorColumn;
  int row = g.cursorRow;
  // Scrolls as needed and gives back where the cell now lies, relative to the visible part. Those
  // positions become the cursor.
  ScrollGridToKeys(rowKey, columnKey, column, row);
  g.cursorColumn = column;
  g.cursorRow = row;
  // The labels over the grid need no call here: they are rewritten when the pane paints the
  // selected row.
  platform::InvalidateWindow(Unmet().pane);
}

// A typed character: the next element whose abbreviation begins with it.
void OnCharUnmet(const Message& m) {
  const int kind = CurrentReportGrid().kind;
  // The search runs in list order, so the element is turned into its position and the result back
  // into an element. A negative position means no match and leaves the selection alone.
  const int position = ui::NextElementByInitial(kind, model::OrderPositionOf(kind, SelectedElement()), static_cast<int>(m.character));
  if (position >= 0) SelectCellOfKeys(model::ElementAtOrderPosition(kind, position), SelectedColumnKey());
}

void SelectShownColumn(int shown) {
  const ReportGrid& g = CurrentReportGrid();
  // shown counts the columns on display, so 0 is the first and ColumnCount() - 1 the totals
  // column.
  if (shown < 0 || shown >= g.ColumnCount()) return;
  SelectCellOfKeys(SelectedElement(), g.columnKeys[static_cast<std::size_t>(shown)]);
}

void SearchByName(WindowHandle frame) {
  const ReportGrid& g = CurrentReportGrid();
  const int found = SearchReportListByName(g.kind, g.firstRow + g.cursorRow, g.RowCount(), g.rowKeys.data(), frame);
  // The result is a row in the present sort order, so rowKeys gives its element; the selected
  // column is kept.
  if (found >= 0) SelectCellOfKeys(g.rowKeys[static_cast<std::size_t>(found)], SelectedColumnKey());
}

void ShowSelectedCellTip() {
  const ReportGrid& g = CurrentReportGrid();
  if (g.cursorRow < 0) return;
  // Half a cell is added in both directions, so the tip opened from the keyboard points at the
  // middle of the selected cell.
  const int x = g.leftMargin + g.cursorColumn * g.cellWidth + g.cellWidth / 2;
  const int y = g.topMargin + g.cursorRow * g.cellHeight + g.cellHeight / 2;
  ShowReportCellTip(Unmet().pane, SelectedElement(), SelectedColumnKey(), x, y);
}

void PrintUnmetGrid(WindowHandle frame) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // The confirmation is optional: with no callback installed printing goes ahead, and a false
  // answer cancels it.
  if (confirm && !confirm()) return;
  PrintReportGrid(frame);
}

void ChooseColumns(WindowHandle frame) {
  // After a cancel the stored choice is unchanged, so the grid is left as it is.
  if (RunReportColumnsDialog(frame, CurrentReportGrid().kind) == 1) ApplyShownReportColumns();
}

using UnmetHandler = void (*)(WindowHandle frame, int id);
// Commands of this report beyond those shared by the report frames. UnmetReportCommandBuilt looks
// in the same table, so an entry added here is also reported as available. The first entry covers
// a range of ids and passes the id on to the scroll code.
constexpr services::CommandHandler<UnmetHandler> kUnmetCommands[] = {
    {services::kFirstScrollCommand, [](WindowHandle, int id) { services::DoScrollCommand(id, Unmet().pane); },
     services::kLastScrollCommand},
    {1855, [](WindowHandle frame, int) { PrintUnmetGrid(frame); }},
    {1866, [](WindowHandle frame, int) { ChooseColumns(frame); }},
    {1862, [](WindowHandle, int) { SelectShownColumn(0); }},
    {1863, [](WindowHandle, int) { SelectShownColumn(CurrentReportGrid().ColumnCount() - 1); }},
    {1864, [](WindowHandle, int) { SaveReportOrderToData(); }},
    {1611, [](WindowHandle frame, int) { SearchByName(frame); }},
    {1180, [](WindowHandle, int) { ShowSelectedCellTip(); }},
};

bool OnUnmetCommand(WindowHandle frame, int id) {
  // The shared frame commands go first; an id they handle never reaches the table.
  return OnReportFrameCommand(frame, id) || services::RunCommandHandler(kUnmetCommands, id, frame, id);
}

// Runs while the frame is being created, so the grid, its kind and its margins must be ready
// beforehand.
std::intptr_t OnCreateUnmet(WindowHandle frame) {
  UnmetReportState& s = Unmet();
  s.frame = frame;
  CreateReportLabels(frame, kLabels);
  platform::WindowSpec spec;
  spec.className = "ProgHorCuadroInf";
  spec.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleVScroll | platform::kStyleHScroll;
  spec.parent = frame;
  spec.id = kGridPaneId;
  // The pane starts below the two lines of labels with a size of one pixel; the size handler gives
  // it its real area.
  spec.rect = {0, 2 * UnmetLineHeight(), 1, 2 * UnmetLineHeight() + 1};
  s.pane = platform::CreateAppWindow(spec);
  // Made as children of the pane, so that their clicks reach the pane's procedure, which does the
  // sorting.
  CreateColumnHeaderButtons(s.pane, ReportColumnHeaders(CurrentReportGrid().kind));
  const ReportGrid& g = CurrentReportGrid();
  platform::MoveWindowTo(platform::ChildById(s.pane, kCornerButtonId), {0, 0, g.leftMargin, g.cellHeight});
  s.statusBar = platform::CreateStatusBar(frame, kUnmetReportStatusBar);
  return 0;
}

void OnSizeUnmet(const Message& m) {
  UnmetReportState& s = Unmet();
  // A minimised window has no useful area, and going on would squeeze the pane and save that state
  // as the window's placement.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  const int bar = s.statusBar == platform::kNoWindow ? 0 : platform::StatusBarHeight(s.statusBar);
  if (s.statusBar != platform::kNoWindow) platform::MoveWindowTo(s.statusBar, {0, m.size.height - bar, m.size.width, m.size.height});
  // The bottom edge is kept at least one pixel under the labels, so a very low window does not
  // give the pane a negative height.
  platform::MoveWindowTo(s.pane, {0, 2 * UnmetLineHeight(), m.size.width, std::max(m.size.height - bar, 2 * UnmetLineHeight() + 1)});
  services::SaveWindowPlacement(kUnmetReportPlacementRecord, m.window);
}

void OnCloseUnmet(WindowHandle frame) {
  const ReportGrid& g = CurrentReportGrid();
  // What is to be remembered must be read before the window is destroyed, because the destroy
  // handler frees the grid. The list cursor is kept as a position in list order, not as an element
  // number; an empty grid leaves it unchanged.
  if (g.RowCount() > 0) model::SetListCursorOf(g.kind, model::OrderPositionOf(g.kind, SelectedElement()));
  SetSavedReportOrder(g.kind, g.orderByte);
  services::SaveWindowPlacement(kUnmetReportPlacementRecord, frame);
  // The main window is activated while the report still exists, so that Windows does not choose
  // another window when the active one disappears.
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(frame);
}

void OnDestroyUnmet() {
  UnmetReportState& s = Unmet();
  services::ForgetWorkWindow();
  // The grid tables belong to the open report and go with it, whichever way the window was
  // destroyed.
  FreeReportGridTables();
  s = {};
  services::ShellState().helpContextId = 0;
  services::ShellState().currentCommandId = 0;
}

std::intptr_t OnSysCommandUnmet(const Message& m) {
  // Minimising the report minimises the main window instead; other system commands take their
  // normal course.
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

std::intptr_t ProgHorInf1PreWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateUnmet(m.window);
    case Msg::Size: OnSizeUnmet(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kUnmetReportPlacementRecord, m.window); return 0;
    // Keys, characters and the wheel come to the frame, which holds the focus, and are applied to
    // the pane.
    case Msg::KeyDown: MoveGridCursorByKey(Unmet().pane, m.key, PaintPreferenceGridRow); return 0;
    case Msg::Char: OnCharUnmet(m); return 0;
    case Msg::MouseWheel: ScrollGridPaneByWheel(Unmet().pane, m); return 0;
    case Msg::Command: return OnUnmetCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::Activate: case Msg::SetFocus:
      services::ShellState().helpContextId = kUnmetReportCommand;
      return platform::DefaultProcedure(m);
    case Msg::SysCommand: return OnSysCommandUnmet(m);
    case Msg::Close: OnCloseUnmet(m.window); return 0;
    case Msg::Destroy: OnDestroyUnmet(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterUnmetReportClasses() {
  // The pane's class comes first, because creating a frame immediately creates a pane inside it.
  if (!RegisterUnmetReportPane()) return false;
  return RegisterReportFrameClass(kUnmetFrameClass, ProgHorInf1PreWndProc, kUnmetFrameClass);
}

// The grid of the kind over the working timetable, its geometry and its rows
// in the kind's saved order.
void PrepareUnmetGrid(int kind) {
  BuildPreferencesNotRespectedReport(kind);
  ReportGrid& g = CurrentReportGrid();
  ResetGridScroll();
  // Room for ten and a half characters of label and five per value, plus a pixel for the line.
  // With characters 8 wide and 16 high, the margin is 21 * 8 / 2 + 1 = 85 and a cell is 41 by 17.
  g.leftMargin = 21 * UnmetCharWidth() / 2 + 1;
  g.topMargin = UnmetLineHeight() + 1;
  g.cellWidth = 5 * UnmetCharWidth() + 1;
  g.cellHeight = UnmetLineHeight() + 1;
  // Sorted by element first and then by the saved order, so the second sort starts from rows
  // already in element order.
  g.orderByte = 0;
  SortGridRowKeys();
  g.orderByte = SavedReportOrder(kind);
  SortGridRowKeys();
}

WindowHandle CreateUnmetFrame() {
  services::ShellStateData& shell = services::ShellState();
  const services::WindowPlacement place = services::ReadWindowPlacement(kUnmetReportPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kUnmetFrameClass;
  spec.title = services::LoadResString(kStrUnmetCaption);
  spec.style = platform::kStyleOverlappedWindow;
  // A stored width of 0 means there is no placement to use, and Windows picks the place and size.
  // Stored coordinates are relative to the work area, so its origin is added.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  return platform::CreateAppWindow(spec);
}

WindowHandle OpenUnmetReportFrame(int kind) {
  services::ShellStateData& shell = services::ShellState();
  // The grid must be complete before the frame exists, since the create handler reads its kind and
  // margins.
  PrepareUnmetGrid(kind);
  const WindowHandle w = CreateUnmetFrame();
  if (w == platform::kNoWindow) {
    // Without a window no destroy handler will run, so the tables are freed here.
    FreeReportGridTables();
    return w;
  }
  services::MakeWorkWindow(w, kUnmetReportWindowKind);
  // The create handler has already run inside CreateUnmetFrame, so the status bar handle is set by
  // now.
  shell.workStatusBar = Unmet().statusBar;
  shell.workAccelerators = platform::LoadAcceleratorResource(kUnmetFrameClass);
  services::ResetWorkStatusHelp();
  const ReportGrid& g = CurrentReportGrid();
  // The remembered list position may lie past the end of the present list, so it is limited to the
  // rows there are.
  const int position = std::clamp(model::ListCursorOf(kind), 0, std::max(g.RowCount() - 1, 0));
  // The shown columns are set before the selection, so that front() is the first column on
  // display. It always exists, because the totals column is always in the list.
  ApplyShownReportColumns();
  SelectCellOfKeys(model::ElementAtOrderPosition(kind, position), g.columnKeys.front());
  const services::WindowPlacement place = services::ReadWindowPlacement(kUnmetReportPlacementRecord);
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  services::ShowStatusText(services::kStrFileLabel);
  shell.helpContextId = kUnmetReportCommand;
  shell.currentCommandId = kUnmetReportCommand + (kind << kKindShift);
  return w;
}

}  // namespace

WindowHandle OpenPreferencesNotRespectedWindow(int kind) {
  kind &= 3;
  // Nothing has been changed yet at this point, so there is nothing to restore on failure.
  if (!RegisterUnmetReportClasses()) return platform::kNoWindow;
  // The counts need a working timetable with the repeated block elements taken out. From here on
  // every path must reach the freeing and restoring calls below, so do not return in between.
  model::StripRepeatedBlockElements(model::kStripSave);
  WindowHandle w = platform::kNoWindow;
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnitsToReport);
  } else if (model::BuildPlacementTables(1, 0) == 0) {
    w = OpenUnmetReportFrame(kind);
  }
  // The tables can go while the report stays open, because the grid holds its own counts. The
  // block elements are put back after the tables are freed.
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::RestoreBlockElements(1);
  return w;
}

void ApplyShownReportColumns() {
  ReportGrid& g = CurrentReportGrid();
  // Only the list of shown columns changes; the values of hidden columns stay in the grid, so
  // showing them again needs no new count.
  g.columnKeys = ShownReportColumns(g.kind);
  const WindowHandle pane = Unmet().pane;
  platform::InvalidateWindow(pane);
  const platform::Rect client = platform::ClientRect(pane);
  // The client area starts at 0, 0, so its right and bottom edges are the width and height the
  // layout expects.
  LayoutReportGrid(client.right, client.bottom);
}

bool UnmetReportCommandBuilt(int id) {
  // Asks both places that OnUnmetCommand tries, so the answer matches what the window can carry
  // out.
  return ReportFrameCommandBuilt(id) || services::FindCommandHandler(kUnmetCommands, id) != nullptr;
}

}  // namespace reports
