// The frame of "Valores en horario de los Profesores" (ProgHorValPro):
// opening on figures computed once over a working timetable built for them,
// the labels over the grid, the keys and commands, and closing, which keeps
// the current teacher and the order of the rows.
#include "reports/teacher_values_window.h"

#include <algorithm>
#include <string>

#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "reports/report_columns.h"
#include "reports/report_frame_commands.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_print.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_window_frame.h"
#include "reports/teacher_values.h"
#include "reports/teacher_values_internal.h"
#include "reports/teacher_values_settings.h"
#include "reports/unmet_report_window.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/notifications.h"
#include "ui/type_ahead.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kValuesFrameClass = "ProgHorValPro";
constexpr const char* kValuesPaneClassName = "ProgHorCuadroVal";
constexpr int kStrValuesCaption = 633;
constexpr int kStrNoUnitsForValues = 262;
constexpr int kValuesStatusBar = 26001;
// The last number is the line of the label, 0 or 1; the grid pane starts below these two lines.
constexpr ReportLabelPlace kValuesLabels[] = {{kRowNumberLabel, 0, 4, 0},    {kElementLabel, 5, 55, 0},      {kOrderLabel, 60, 19, 0},
                                         {kColumnNumberLabel, 0, 4, 1}, {kConditionLabel, 5, 55, 1}, {kValuesSelectionLabel, 60, 19, 1}};

// Kept at 1 or more, since the top of the pane and the cell heights are built from it.
int ValuesLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
int TeacherRows() { return CurrentReportGrid().RowCount(); }

// Built afresh for opening, for the shared message handling and for closing, so the three work
// from the same placement record and command.
ReportWindowSpec ValuesWindowSpec() {
  ReportWindowSpec spec;
  spec.className = kValuesFrameClass;
  spec.caption = services::LoadResString(kStrValuesCaption);
  spec.style = platform::kStyleOverlappedWindow;
  spec.placementRecord = kTeacherValuesPlacementRecord;
  spec.command = kTeacherValuesCommand;
  spec.accelerators = kValuesFrameClass;
  return spec;
}

void RepaintValues() { platform::InvalidateWindow(TeacherValues().pane); }

// The rows from the first one shown: the target position made the selected
// row, the scroll position following.
void ShowValuesRowAt(int target, int firstRow) {
  ReportGrid& g = CurrentReportGrid();
  // The first row is clamped before the cursor row is derived from it, so that firstRow +
  // cursorRow still gives the target when the wanted scroll position lies out of range.
  g.firstRow = std::clamp(firstRow, 0, g.verticalRange);
  g.cursorRow = target - g.firstRow;
  if (g.verticalRange != 0) platform::SetScrollBarPosition(TeacherValues().pane, platform::ScrollBarKind::Vertical, g.firstRow);
  RepaintValues();
}

// Moves the selection and the scroll position back by one page, or to the first row with Ctrl.
// With 10 visible rows, first row 25 and cursor row 3, the position 28 becomes 18 and the first
// row 15, so the cursor stays on the same line. With Shift the selection is extended before the
// cursor moves.
void ValuesGridPageUp(bool ctrl, unsigned modifiers) {
  const ReportGrid& g = CurrentReportGrid();
  const int target = ctrl ? 0 : std::max(0, SelectedValuesPosition() - g.visibleRows);
  if ((modifiers & platform::mod::kShift) != 0) ExtendValuesSelection(target, modifiers);
  ShowValuesRowAt(target, target == 0 ? 0 : std::max(0, g.firstRow - g.visibleRows));
}

void ValuesGridPageDown(bool ctrl, unsigned modifiers) {
  const ReportGrid& g = CurrentReportGrid();
  const int last = TeacherRows() - 1;
  const int target = ctrl ? last : std::min(last, SelectedValuesPosition() + g.visibleRows);
  if ((modifiers & platform::mod::kShift) != 0) ExtendValuesSelection(target, modifiers);
  // The scroll position is worked out as if the rows were shown from 0, not from the present first
  // row, and ShowValuesRowAt then clamps it.
  ShowValuesRowAt(target, services::ScrollToShow(0, g.visibleRows - 1, target));
}

// The pane scrolls itself on the same messages its scroll bars would send, so keys and menu
// commands need no scrolling code of their own.
void ScrollValuesPane(platform::Msg bar, platform::ScrollCode code) {
  platform::Message m;
  m.id = bar;
  m.scrollCode = code;
  platform::SendMsg(TeacherValues().pane, m);
}

// Up (step -1) or down: the selection extended to the next row, then the
// selected cell moved, or the rows scrolled at the edge.
void MoveValuesRow(int step, unsigned modifiers) {
  const ReportGrid& g = CurrentReportGrid();
  const int target = SelectedValuesPosition() + step;
  // At the first or last row the key does nothing, and the selection is left as it was.
  if (target < 0 || target >= TeacherRows()) return;
  ExtendValuesSelection(target, modifiers);
  const int row = g.cursorRow + step;
  if (row >= 0 && row < g.visibleRows) MoveValuesGridSelection(g.cursorColumn, row);
  else ScrollValuesPane(Msg::VScroll, step < 0 ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown);
}

void MoveValuesColumn(int step) {
  const ReportGrid& g = CurrentReportGrid();
  const int column = g.cursorColumn + step;
  // Both limits are needed: a wide pane can have room for more columns than remain to the right of
  // the first one shown.
  if (column >= 0 && column < g.visibleColumns && g.firstColumn + column < g.ColumnCount()) MoveValuesGridSelection(column, g.cursorRow);
  else ScrollValuesPane(Msg::HScroll, step < 0 ? platform::ScrollCode::LineUp : platform::ScrollCode::LineDown);
}

void OnKeyDownValues(const Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  // A negative cursor row means that no cell is selected, so there is nothing to move from.
  if (g.cursorRow < 0) return;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  switch (m.key) {
    case platform::key::kPageUp: ValuesGridPageUp(ctrl, m.modifiers); return;
    case platform::key::kPageDown: ValuesGridPageDown(ctrl, m.modifiers); return;
    case platform::key::kHome:
      if (ctrl) return;
      ExtendValuesSelection(g.firstRow, m.modifiers);
      MoveValuesGridSelection(g.cursorColumn, 0);
      return;
    case platform::key::kEnd: {
      if (ctrl) return;
      // End goes to the last row on view, not to the last teacher. With 50 rows, 20 visible and
      // first row 40, only 10 remain, so the cursor row becomes 9.
      const int last = std::min(g.visibleRows, TeacherRows() - g.firstRow) - 1;
      ExtendValuesSelection(g.firstRow + last, m.modifiers);
      MoveValuesGridSelection(g.cursorColumn, last);
      return;
    }
    case platform::key::kLeft: if (!ctrl) MoveValuesColumn(-1); return;
    case platform::key::kRight: if (!ctrl) MoveValuesColumn(1); return;
    case platform::key::kUp: MoveValuesRow(-1, m.modifiers); return;
    case platform::key::kDown: MoveValuesRow(1, m.modifiers); return;
    default: return;
  }
}

// A typed character: the next row, wrapping, whose teacher's abbreviation
// begins with it.
void OnCharValues(const Message& m) {
  const ReportGrid& g = CurrentReportGrid();
  const int rows = TeacherRows();
  // Starting at 1 leaves out the selected row, so typing the same letter again walks through the
  // matching teachers. With 5 rows and position 3 the order tried is 4, 0, 1, 2.
  for (int i = 1; i < rows; ++i) {
    const int teacher = g.rowKeys[static_cast<std::size_t>((SelectedValuesPosition() + i) % rows)];
    if (!ui::ElementStartsWith(model::kTeachers, teacher, static_cast<int>(m.character))) continue;
    SelectValuesCell(teacher, SelectedValueColumn());
    return;
  }
}

void SearchTeacherByName(WindowHandle frame) {
  const ReportGrid& g = CurrentReportGrid();
  const int found = SearchReportListByName(model::kTeachers, SelectedValuesPosition(), TeacherRows(), g.rowKeys.data(), frame);
  if (found >= 0) SelectValuesCell(g.rowKeys[static_cast<std::size_t>(found)], SelectedValueColumn());
}

void ScrollValuesPaneTo(int firstColumn) {
  platform::Message m;
  m.id = Msg::HScroll;
  m.scrollCode = platform::ScrollCode::ThumbPosition;
  m.scrollPosition = firstColumn;
  platform::SendMsg(TeacherValues().pane, m);
}

// Puts the cursor on the last shown column k, with j as the first column on view, so that j +
// cursorColumn equals k.
void SelectLastValuesColumn() {
  ReportGrid& g = CurrentReportGrid();
  const int k = g.ColumnCount() - 1;
  const int j = services::ScrollToShow(0, g.visibleColumns - 1, k);
  if (j == g.firstColumn) {
    MoveValuesGridSelection(k - j, g.cursorRow);
    return;
  }
  // The cursor column is relative to the new first column, so it is set before the pane is told to
  // scroll there.
  g.cursorColumn = k - j;
  ScrollValuesPaneTo(j);
}

void PrintValuesGrid(WindowHandle frame) {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // The question is optional: with no handler installed printing goes ahead, and a handler that
  // answers false cancels it.
  if (confirm && !confirm()) return;
  PrintReportGrid(frame);
}

void ShowValuesCellTip() {
  const ReportGrid& g = CurrentReportGrid();
  if (g.cursorRow < 0) return;
  platform::Message click;
  click.id = Msg::RightButtonDown;
  // One pixel inside the selected cell, so that the simulated right click falls in it and not on
  // its border. With a left margin of 85, cells 41 wide and cursor column 2, x is 85 + 82 + 1 =
  // 168.
  click.point = {g.leftMargin + g.cursorColumn * g.cellWidth + 1, g.topMargin + g.cursorRow * g.cellHeight + 1};
  platform::SendMsg(TeacherValues().pane, click);
}

// After values were set the window is built again on the new figures.
void SetValuesAndReopen(WindowHandle frame) {
  if (!SetValuesOfSelection(frame)) return;
  platform::SendMsg(frame, ReportCloseMessage());
  OpenTeacherValuesReport();
}

using ValuesHandler = void (*)(WindowHandle frame, int id);
// Maps command numbers to actions; the lambdas capture nothing, so they convert to plain function
// pointers. 1193 and 1194 act as Ctrl with the page keys but pass no modifiers, so they do not
// extend the selection.
constexpr services::CommandHandler<ValuesHandler> kValuesCommands[] = {
    {1855, [](WindowHandle frame, int) { PrintValuesGrid(frame); }},
    {1851, [](WindowHandle frame, int) { platform::SendMsg(frame, ReportCloseMessage()); }},
    {1193, [](WindowHandle, int) { ValuesGridPageUp(true, 0); }},
    {1194, [](WindowHandle, int) { ValuesGridPageDown(true, 0); }},
    {1862, [](WindowHandle, int) { SelectValuesCell(CurrentValuesTeacher(), CurrentReportGrid().columnKeys.front()); }},
    {1863, [](WindowHandle, int) { SelectLastValuesColumn(); }},
    {1094, [](WindowHandle, int) { ScrollValuesPane(Msg::HScroll, platform::ScrollCode::LineUp); }},
    {1095, [](WindowHandle, int) { ScrollValuesPane(Msg::HScroll, platform::ScrollCode::LineDown); }},
    {1537, [](WindowHandle frame, int) { SearchTeacherByName(frame); }},
    {1866, [](WindowHandle frame, int) { RunValueColumnsDialog(frame); }},
    {1864, [](WindowHandle, int) { SaveReportOrderToData(); }},
    {1867, [](WindowHandle frame, int) { SetValuesAndReopen(frame); }},
    {1180, [](WindowHandle, int) { ShowValuesCellTip(); }},
};

// The handlers are tried in turn until one accepts the command. TeacherValuesCommandBuilt asks
// about the same three groups, so a group added here belongs there too.
bool OnValuesCommand(WindowHandle frame, int id) {
  return OnValuesSelectionCommand(id) || OnReportFrameCommand(frame, id) ||
         services::RunCommandHandler(kValuesCommands, id, frame, id);
}

std::intptr_t OnCreateValues(WindowHandle frame) {
  TeacherValuesState& s = TeacherValues();
  s.frame = frame;
  CreateReportLabels(frame, kValuesLabels);
  platform::WindowSpec spec;
  spec.className = kValuesPaneClassName;
  spec.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll | platform::kStyleHScroll;
  spec.parent = frame;
  spec.id = kGridPaneId;
  // The pane starts one pixel wide and high under the labels; OnSizeValues gives it its real size.
  spec.rect = {0, 2 * ValuesLineHeight() + 1, 1, 2 * ValuesLineHeight() + 2};
  s.pane = platform::CreateAppWindow(spec);
  // The buttons are created on the pane, so it has to exist by now.
  CreateValuesHeaderButtons(s.pane);
  s.statusBar = platform::CreateStatusBar(frame, kValuesStatusBar);
  return 0;
}

void OnSizeValues(const Message& m) {
  TeacherValuesState& s = TeacherValues();
  // A minimised window keeps its last layout.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  const int bar = s.statusBar == platform::kNoWindow ? 0 : platform::StatusBarHeight(s.statusBar);
  if (s.statusBar != platform::kNoWindow) platform::MoveWindowTo(s.statusBar, {0, m.size.height - bar, m.size.width, m.size.height});
  const int top = 2 * ValuesLineHeight() + 1;
  platform::MoveWindowTo(s.pane, {0, top, m.size.width, std::max(m.size.height - bar - 1, top + 1)});
}

// Stores what the next opening needs while the grid still exists, since destroying the window
// frees its tables. The teacher is kept as a position in the list's own order, which may differ
// from the row order here. With no rows the list cursor is left alone.
void OnCloseValues(WindowHandle frame) {
  const ReportGrid& g = CurrentReportGrid();
  if (g.RowCount() > 0) model::SetListCursorOf(model::kTeachers, model::OrderPositionOf(model::kTeachers, CurrentValuesTeacher()));
  SetSavedValuesOrder(g.orderByte);
  CloseReportWindow(frame, ValuesWindowSpec());
}

void OnDestroyValues() {
  services::ForgetWorkWindow();
  FreeReportGridTables();
  // Resets the window handles and the selection state, so that the next opening does not start
  // from those of a destroyed window.
  TeacherValues() = {};
  services::ShellState().helpContextId = 0;
}

// The handling shared by the report windows comes first, and a message it takes does not reach the
// switch. Keys are handled here in the frame, which is why a click on it takes the focus.
std::intptr_t ProgHorValProWndProc(const Message& m) {
  std::intptr_t result = 0;
  if (HandleReportWindowMessage(m, ValuesWindowSpec(), result)) return result;
  switch (m.id) {
    case Msg::Create: return OnCreateValues(m.window);
    case Msg::Size: OnSizeValues(m); return 0;
    case Msg::KeyDown: OnKeyDownValues(m); return 0;
    case Msg::Char: OnCharValues(m); return 0;
    case Msg::MouseWheel: ScrollGridPaneByWheel(TeacherValues().pane, m); return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::Command: return OnValuesCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::Close: OnCloseValues(m.window); return 0;
    case Msg::Destroy: OnDestroyValues(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterTeacherValuesClasses() {
  // The pane's class comes first because creating the frame creates a pane of that class.
  if (!RegisterTeacherValuesPane()) return false;
  return RegisterReportFrameClass(kValuesFrameClass, ProgHorValProWndProc, kValuesFrameClass);
}

// The grid of the teachers with its figures computed, its geometry and its
// rows in teacher order, then in the saved order.
void PrepareValuesGrid() {
  ReportGrid& g = CurrentReportGrid();
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  g = ReportGrid{};
  g.kind = kTeacherValuesKind;
  g.columns = kValueColumns;
  // One row more than there are teachers is reserved, all at 0.
  g.values.assign(static_cast<std::size_t>(teachers + 1) * kValueColumns, 0);
  for (int t = 0; t < teachers; ++t) g.rowKeys.push_back(static_cast<std::int16_t>(t));
  // All columns are listed at this stage; RebuildValuesColumnKeys cuts the list to the shown ones
  // once the window exists.
  for (int c = 0; c < kValueColumns; ++c) g.columnKeys.push_back(static_cast<std::int16_t>(c));
  TeacherValues().selectionCount = 0;
  RecomputeValuesSelectionPresence();
  ComputeTeacherValues();
  const int cw = ValuesGridCharWidth();
  const int lh = ValuesLineHeight();
  // The margin is ten and a half characters and a pixel, in whole numbers: a character width of 7
  // gives 147 / 2 = 73, plus 1, so 74.
  g.leftMargin = 21 * cw / 2 + 1;
  g.topMargin = lh + 1;
  g.cellWidth = 5 * cw + 1;
  g.cellHeight = lh + 1;
  SortGridRowKeys();
  // The first sort ran with the order byte of a fresh grid; the saved one is loaded only now, for
  // the second sort.
  g.orderByte = SavedValuesOrder();
  SortGridRowKeys();
}

WindowHandle OpenValuesFrame() {
  // The figures must be ready before the window is created, because creating it can already lead
  // to sizing and painting from the grid.
  PrepareValuesGrid();
  const WindowHandle w = CreateReportWindow(ValuesWindowSpec());
  if (w == platform::kNoWindow) {
    FreeReportGridTables();
    return w;
  }
  services::ShellStateData& shell = services::ShellState();
  shell.workStatusBar = TeacherValues().statusBar;
  shell.currentCommandId = 0;  // later data commands do not build it again
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // The stored cursor may lie past the end of a list that has become shorter; with no teachers it
  // becomes 0.
  const int position = std::clamp(model::ListCursorOf(model::kTeachers), 0, std::max(teachers - 1, 0));
  model::SetListCursorOf(model::kTeachers, position);
  // The shown columns have to be known before the selection, which takes the first of them.
  RebuildValuesColumnKeys();
  SelectValuesCell(model::ElementAtOrderPosition(model::kTeachers, position), CurrentReportGrid().columnKeys.front());
  services::ShowStatusText(services::kStrFileLabel);
  return w;
}

}  // namespace

TeacherValuesState& TeacherValues() {
  static TeacherValuesState state;
  return state;
}

// The row position in the whole list, not on the screen: first row 12 and cursor row 3 give 15.
// The clamp gives 0 for an empty grid or for a cursor row of -1 at the top.
int SelectedValuesPosition() {
  const ReportGrid& g = CurrentReportGrid();
  return std::clamp(g.firstRow + g.cursorRow, 0, std::max(g.RowCount() - 1, 0));
}

int CurrentValuesTeacher() {
  const ReportGrid& g = CurrentReportGrid();
  return g.RowCount() == 0 ? 0 : g.rowKeys[static_cast<std::size_t>(SelectedValuesPosition())];
}

// Returns the column's number, not its place on the screen: with columns 0, 8 and 14 shown, the
// second place gives 8.
int SelectedValueColumn() {
  const ReportGrid& g = CurrentReportGrid();
  const int shown = std::clamp(g.firstColumn + g.cursorColumn, 0, std::max(g.ColumnCount() - 1, 0));
  return g.ColumnCount() == 0 ? 0 : g.columnKeys[static_cast<std::size_t>(shown)];
}

void SelectValuesCell(int teacher, int columnKey) {
  ReportGrid& g = CurrentReportGrid();
  // Copies are used because MoveValuesGridSelection must still find the old cursor in the grid
  // when nothing scrolled. After a scroll the cursor is stored directly and the whole pane
  // repainted.
  int column = g.cursorColumn;
  int row = g.cursorRow;
  if (ScrollGridToKeys(teacher, columnKey, column, row) != 0) {
    g.cursorColumn = column;
    g.cursorRow = row;
    RepaintValues();
    return;
  }
  MoveValuesGridSelection(column, row);
}

void MoveValuesGridSelection(int column, int row) { MoveGridSelection(TeacherValues().pane, column, row, PaintValuesGridRow); }

void RebuildValuesColumnKeys() {
  ReportGrid& g = CurrentReportGrid();
  g.columnKeys = ShownValueColumns();
  const WindowHandle pane = TeacherValues().pane;
  RepaintValues();
  const platform::Rect client = platform::ClientRect(pane);
  // The layout depends on the number of columns, so it follows the change of the list.
  LayoutReportGrid(client.right, client.bottom);
}

WindowHandle OpenTeacherValuesReport() {
  // Leaves before the block elements are stripped, so there is nothing to restore.
  if (!RegisterTeacherValuesClasses()) return platform::kNoWindow;
  model::StripRepeatedBlockElements(model::kStripSave);
  WindowHandle w = platform::kNoWindow;
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnitsForValues);
  } else if (model::BuildPlacementTables(1, 0) == 0) {
    w = OpenValuesFrame();
  }
  // Reached with or without a window: the figures are already in the grid, so the working tables
  // go and the stripped block elements return.
  model::FreeBaseTables(true);
  model::FreePlacementTables();
  model::RestoreBlockElements(1);
  return w;
}

bool TeacherValuesCommandBuilt(int id) {
  return ValuesSelectionCommandBuilt(id) || ReportFrameCommandBuilt(id) || services::FindCommandHandler(kValuesCommands, id) != nullptr;
}

}  // namespace reports
