// The room totals window (ProgHorTotAuDep): opening after its questions,
// the frame with its header fields, the grid pane (ProgHorTotAuCuadroDep),
// the splitter bar, the detail list and its bar; their layout, the keys,
// the clicks and the drag of a row header, and closing, which frees the
// tables.
#include <algorithm>
#include <new>
#include <string>

#include "files/files.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/cross_totals.h"
#include "reports/cross_totals_window.h"
#include "reports/department_rooms.h"
#include "reports/department_rooms_internal.h"
#include "reports/report_grid.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/services.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "setup/setup.h"
#include "ui/child_windows.h"
#include "ui/colour_schemes.h"
#include "ui/drag_caption.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_list.h"
#include "ui/element_selection.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"
#include "units/units.h"

namespace reports {

namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kDepartmentFrameClass = "ProgHorTotAuDep";
constexpr const char* kDepartmentPaneClass = "ProgHorTotAuCuadroDep";
constexpr const char* kSplitterClass = "ProgHorDesplaz";
constexpr int kStrExcludeGenerated = 17700;
constexpr int kStrAffectedGroups = 17701;
constexpr int kStrColumnLabel = 17702;
constexpr int kStrDepartmentRowLabel = 660;                // "Fila: "
constexpr int kStrUnitsFromBlocks = 352;
constexpr int kStrChangedBlocksMarked = 5312;
constexpr int kStrTitle = 4430;                  // "Totales de aulas"
constexpr int kAffectedGroupsPurpose = 191;
constexpr int kOpeningUndoAction = 98;
constexpr int kDepartmentSplitBarHeight = 4;
constexpr int kDragCaptionId = 1000;
constexpr int kDepartmentLeastChars = 40;
constexpr int kDepartmentTipChars = 30;

// The order of the entries matters: a static with x of -1 starts where the one before it in the
// table ends, so it can't be moved away from its label.
struct StaticPlace {
  int id;
  int x;       // character widths; -1: after the previous static
  int width;   // character widths; 0: as wide as its text
  int line;
};
constexpr StaticPlace kStatics[] = {
    {95, 0, 0, 0}, {100, -1, 4, 0}, {96, 0, 0, 1}, {101, -1, 4, 1}, {200, 12, 44, 0}, {201, 12, 44, 1},
    {202, 56, 44, 1}, {300, 56, 22, 0}, {301, 78, 22, 0},
};

int CharWidth() { return CrossCharWidth(); }
int LineHeight() { return CrossLineHeight() + 2; }
// Two lines of statics and one spare pixel. With a cross line height of 16, a line takes 18 pixels
// and the grid pane starts at 37.
int BandHeight() { return 2 * LineHeight() + 1; }

// Gives the shell's current work window without checking which window that is; DepartmentChild
// adds that check before it looks up a child.
WindowHandle DepartmentFrame() { return services::ShellState().workWindow; }

// Creates the children without real positions; LayoutRoomTotalsWindow places them later. The
// controls are found again by id alone, so the ids used here must match those in the layout and in
// the message handling.
void OnCreateDepartmentFrame(WindowHandle frame) {
  for (const StaticPlace& p : kStatics) {
    // Just the two labels have a text at this point; the other fields start empty.
    const std::string text = p.id == 95 ? services::LoadResString(kStrColumnLabel) : p.id == 96 ? services::LoadResString(kStrDepartmentRowLabel) : "";
    const WindowHandle field = ui::MakeChildControl(frame, platform::ControlKind::Static, "STATIC", p.id, platform::kStaticNoPrefix, text);
    platform::SetControlFont(field, services::ShellState().fonts.boldFont);
  }
  ui::MakeChildPane(frame, kDepartmentPaneClass, kGridPaneId, platform::kStyleBorder | platform::kStyleHScroll | platform::kStyleVScroll);
  ui::MakeChildPane(frame, kSplitterClass, kDepartmentSplitterId, platform::kStyleBorder);
  const WindowHandle list = ui::MakeChildControl(frame, platform::ControlKind::ListBox, "LISTBOX", kDepartmentRoomsListId,
                                                  platform::kStyleBorder | platform::kListNotify | platform::kListOwnerDrawFixed |
                                                      platform::kListHasStrings | platform::kListNoIntegralHeight);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  // The same height as the answer to MeasureItem in the frame's procedure, so the two must change
  // together. The floor of 1 keeps a row at least 2 pixels high when the text height is still 0.
  platform::SetListItemHeight(list, std::max(ui::ElementLists().textHeight, 1) + 1);
  // Keys and mouse messages of the list pass through these filters, which let the list have a
  // column cursor of its own.
  platform::SetControlKeyFilter(list, RoomTotalsListKeys);
  platform::SetControlMouseFilter(list, RoomTotalsListProc);
  ui::MakeChildControl(frame, platform::ControlKind::ScrollBar, "SCROLLBAR", kDepartmentRoomsListBarId, 0);
}

void PlaceStatics(WindowHandle frame, int width) {
  const int cw = CharWidth();
  int next = 0;
  for (const StaticPlace& p : kStatics) {
    const WindowHandle field = platform::ChildById(frame, p.id);
    const int x = p.x < 0 ? next : p.x * cw;
    // The text is converted to code page 1252 so that an accented letter counts as one character
    // and not as two UTF-8 bytes. A label of 6 characters at a width of 8 gets 6 * 8 + 4 = 52
    // pixels.
    const int w = p.width > 0 ? p.width * cw
                              : static_cast<int>(platform::Cp1252FromUtf8(platform::WindowTitle(field)).size()) * cw + cw / 2;
    // The right edge is cut at the window's width but stays at least one pixel right of x. With a
    // character width of 8, field 202 runs from 448 to 800, and a width of 600 cuts it at 600.
    platform::MoveWindowTo(field, {x, p.line * LineHeight(), std::min(x + w, std::max(width, x + 1)), (p.line + 1) * LineHeight()});
    // Uses the uncut width, so the next static keeps its place even when this one was cut.
    next = x + w;
  }
}

}  // namespace

WindowHandle DepartmentPane() { return DepartmentChild(kGridPaneId); }

// The shell has one work window for different kinds of window, so an id is looked up only while
// this window is the open one. Callers get kNoWindow otherwise.
WindowHandle DepartmentChild(int id) {
  const WindowHandle frame = DepartmentFrame();
  return frame == platform::kNoWindow || !IsDepartmentRoomsWindowOpen() ? platform::kNoWindow : platform::ChildById(frame, id);
}

// The cursor is kept relative to the first visible row, so scrolling changes the absolute row. A
// first row of 10 and a cursor of 3 give row 13, or -1 when the grid has just 12 rows.
int SelectedDepartmentRow() {
  const ReportGrid& g = CurrentReportGrid();
  const int row = g.firstRow + g.cursorRow;
  return g.cursorRow >= 0 && row < g.RowCount() ? row : -1;
}

// Returns the room number stored for the column, not the column's index, because the user can
// choose which rooms are shown. With rooms 2, 5 and 9 as columns, column 2 gives room 9.
int SelectedDepartmentRoom() {
  const ReportGrid& g = CurrentReportGrid();
  const int column = g.firstColumn + g.cursorColumn;
  return column >= 0 && column < g.ColumnCount() ? g.columnKeys[static_cast<std::size_t>(column)] : -1;
}

// The band of the statics, the grid pane down to the splitter bar, the
// detail list under it and the list's bar at the bottom.
void LayoutRoomTotalsWindow() {
  // Runs after each resize, after the splitter is dropped and once at opening. Everything is
  // placed from the client size and the stored splitter position, so it can be called again at any
  // time.
  const WindowHandle frame = DepartmentFrame();
  if (frame == platform::kNoWindow) return;
  DepartmentRoomsState& s = DepartmentRooms();
  const platform::Rect client = platform::ClientRect(frame);
  // Below 40 characters the children stop shrinking and run past the window's right edge.
  const int width = std::max(client.Width(), kDepartmentLeastChars * CharWidth());
  const int height = client.Height();
  const int lh = CrossLineHeight();
  // A splitter too near the top or bottom goes back to three quarters of the height. At a height
  // of 600 and a line height of 16 the accepted range is 64 to 584, and anything else becomes 450.
  if (s.splitter < 4 * lh || s.splitter > height - lh) s.splitter = 3 * height / 4;
  const int bar = platform::ScrollBarThickness();
  PlaceStatics(frame, width);
  platform::MoveWindowTo(DepartmentPane(), {0, BandHeight(), width, std::max(s.splitter, BandHeight() + 1)});
  platform::MoveWindowTo(DepartmentChild(kDepartmentSplitterId), {0, s.splitter, width, s.splitter + kDepartmentSplitBarHeight});
  // Leaves room for the bar at the bottom, but the list keeps at least one pixel of height in a
  // very low window; the bar then lies beyond the client area.
  const int listBottom = std::max(height - bar, s.splitter + kDepartmentSplitBarHeight + 1);
  platform::MoveWindowTo(DepartmentChild(kDepartmentRoomsListId), {0, s.splitter + kDepartmentSplitBarHeight, width, listBottom});
  platform::MoveWindowTo(DepartmentChild(kDepartmentRoomsListBarId), {0, listBottom, width, listBottom + bar});
  // The range of the bar depends on the list's width, so it has to be worked out again at each
  // layout.
  ResetRoomTotalsListColumns(width, std::max(ui::ElementLists().charWidth, 1));
  // Called here as well as on the pane's Size message, since a pane that keeps its size gets no
  // such message.
  LayoutCrossTotalsGrid();
}

// Moves the selected cell (relative to the first visible column and row).
void SelectRoomTotalsCell(WindowHandle pane, int column, int row) { MoveCrossGridSelection(pane, column, row); }

void SetDepartmentHelpContext() {
  services::ShellState().viewFlags &= ~1;
  services::ShellState().helpContextId = kRoomTotalsByDepartmentCommand;
}

namespace {

// A minimised frame is skipped: its empty client area would fail the splitter's range check and
// lose the position the user had set.
void OnSizeDepartmentFrame(const Message& m) {
  if (platform::IsMinimised(m.window)) return;
  LayoutRoomTotalsWindow();
  services::SaveWindowPlacement(kDepartmentRoomsWindowKind, m.window);
}

void OnButtonUpFrame(const Message& m) {
  // A release that ends no drag of the splitter bar changes nothing.
  if (!services::EndSplitBarDrag(kDepartmentSplitterId)) return;
  // The release point is in the frame's client coordinates, the same ones the layout uses. A drop
  // outside the accepted range is corrected there.
  DepartmentRooms().splitter = m.point.y;
  LayoutRoomTotalsWindow();
}

std::intptr_t OnControlColourFrame(const Message& m) {
  m.controlColour->text = platform::SystemColour(platform::SysColour::WindowText);
  m.controlColour->background = platform::SystemColour(platform::SysColour::Window);
  return 1;
}

// The detail list's notifications: a new selection repaints the units'
// relation letters, a double click changes a room.
void OnListNotice(WindowHandle frame, const Message& m) {
  if (m.notifyCode == platform::notify::kListSelChange && DepartmentRooms().listKind == kCrossSourceUnits) {
    platform::RedrawList(m.control);
  } else if (m.notifyCode == platform::notify::kListDoubleClick) {
    // Takes the same route as the menu command, so both ways of changing a room behave alike.
    OnDepartmentRoomsCommand(frame, kRoomChangeCommand);
  }
}

std::intptr_t OnCommandFrame(const Message& m) {
  // The list's notifications arrive as commands too and must be told apart first. The test for
  // kNoWindow is needed because a menu command has no control and DepartmentChild can also return
  // kNoWindow; the two would compare equal.
  if (m.control != platform::kNoWindow && m.control == DepartmentChild(kDepartmentRoomsListId)) {
    OnListNotice(m.window, m);
    return 0;
  }
  return OnDepartmentRoomsCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
}

// The placement is saved while the frame still exists, and the main window is enabled before it is
// activated because a disabled window can't take the focus. Destroying the frame comes last and
// leads to OnDestroyFrame, which frees the data.
void OnCloseFrame(WindowHandle frame) {
  const WindowHandle main = services::ShellState().mainWindow;
  services::SaveWindowPlacement(kDepartmentRoomsWindowKind, frame);
  platform::SetWindowEnabled(main, true);
  platform::ActivateWindow(main);
  platform::DestroyAppWindow(frame);
}

void OnDestroyFrame() {
  ui::HideHoverTip();
  services::ForgetWorkWindow();
  platform::InvalidateWindow(services::ShellState().mainWindow);
  FreeRoomTotalsTables();
  ui::DeleteCurrentBrush();
  services::ShellState().currentCommandId = 0;
  // Undoes the stripping of repeated block elements done by OpenRoomTotalsByDepartment. Without it
  // the blocks would stay stripped after the window is gone.
  model::RestoreBlockElements(1);
}

// Minimising the frame minimises the main window instead of shrinking the frame alone.
void MinimiseProgram() {
  const WindowHandle main = services::ShellState().mainWindow;
  platform::SetWindowEnabled(main, true);
  platform::ShowWindowAs(main, platform::ShowMode::Minimised);
}

// The frame also receives the keys meant for the grid, because a click on the pane gives the focus
// to the frame.
std::intptr_t ProgHorTotAuDepWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateDepartmentFrame(m.window); return 0;
    case Msg::Size: OnSizeDepartmentFrame(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kDepartmentRoomsWindowKind, m.window); return 0;
    case Msg::ControlColour: return OnControlColourFrame(m);
    case Msg::Activate: case Msg::SetFocus: SetDepartmentHelpContext(); return platform::DefaultProcedure(m);
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseMove: services::FollowDraggedSplitBar(m, kDepartmentSplitterId); return 0;
    case Msg::LeftButtonUp: OnButtonUpFrame(m); return 0;
    case Msg::MouseWheel: OnWheelCross(m); return 0;
    case Msg::KeyDown: OnKeyCross(m); return 0;
    case Msg::Char: OnCharCross(m); return 0;
    // Comes from the separate bar under the detail list; the grid's own bars send their messages
    // to the pane.
    case Msg::HScroll: ScrollRoomTotalsList(m); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kDepartmentRoomsListId) DrawRoomTotalsListItem(*m.drawItem);
      return 1;
    case Msg::MeasureItem:
      if (m.measureItem != nullptr && m.measureItem->controlId == kDepartmentRoomsListId) {
        m.measureItem->height = std::max(ui::ElementLists().textHeight, 1) + 1;
      }
      return 1;
    case Msg::Command: return OnCommandFrame(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::SysCommand:
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        MinimiseProgram();
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Close: OnCloseFrame(m.window); return 0;
    case Msg::Destroy: OnDestroyFrame(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// ---- The grid pane.

// The visible row under a point and whether it is on the row headers; -1
// outside the rows shown.
struct PaneHit {
  int row = -1;
  int column = -1;
  bool header = false;
};
PaneHit HitPane(platform::Point p) {
  const ReportGrid& g = CurrentReportGrid();
  PaneHit hit;
  // Near the end of the table fewer rows are drawn than fit: with 20 visible, 25 in all and the
  // first at 10, only 15 can be hit.
  const int rows = std::min(g.visibleRows, g.RowCount() - g.firstRow);
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  // Also guards the divisions below while the cell size is still zero.
  if (p.y <= g.topMargin || g.cellHeight <= 0 || g.cellWidth <= 0) return hit;
  // The extra pixel is the line under the column headers. With a top margin of 40 and cells 20
  // high, y from 41 to 60 is row 0 and 61 starts row 1.
  const int row = (p.y - g.topMargin - 1) / g.cellHeight;
  if (row >= rows) return hit;
  hit.row = row;
  hit.header = p.x < g.leftMargin;
  const int column = (p.x - g.leftMargin - 1) / g.cellWidth;
  if (!hit.header && column < columns) hit.column = column;
  return hit;
}

// Lives from the press to the release of the button. It records only that a drag could start;
// draggingRow in the window's state tells that one has started.
struct RowDrag {
  bool tracking = false;
  platform::Point start;
};
RowDrag& Drag() {
  static RowDrag drag;
  return drag;
}

void OnClickDepartmentPane(const Message& m, bool twice) {
  const ReportGrid& g = CurrentReportGrid();
  // The frame handles the keys, so the focus goes there and not to the pane.
  platform::GiveFocus(DepartmentFrame());
  // Recorded for a press anywhere in the pane; OnMovePane later decides from the start point
  // whether it was on a row header.
  Drag() = {true, m.point};
  const PaneHit hit = HitPane(m.point);
  if (hit.row < 0 || (hit.column < 0 && !hit.header)) return;
  // A click on a row header changes the row and keeps the selected column.
  SelectRoomTotalsCell(m.window, hit.header ? g.cursorColumn : hit.column, hit.row);
  // The row and cell are selected first because the command works on the selection.
  if (twice) platform::SendMsg(DepartmentFrame(), platform::CommandMessage(kRoomChangeCommand));
}

// Made at the first drag and then found by its id, so a pane has at most one. As a child of the
// pane it is destroyed with it.
WindowHandle DragCaption(WindowHandle pane) {
  WindowHandle caption = platform::ChildById(pane, kDragCaptionId);
  if (caption != platform::kNoWindow) return caption;
  platform::WindowSpec spec;
  spec.className = ui::kDragCaptionClass;
  spec.style = platform::kStyleChild | platform::kStyleBorder;
  spec.parent = pane;
  spec.id = kDragCaptionId;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

// Takes an absolute row. A row key is either a department's or a teacher's number, and the two are
// formatted in different ways; the teacher's code is converted from code page 1252 for display.
std::string RowHeaderText(int row) {
  const ReportGrid& g = CurrentReportGrid();
  const int key = g.rowKeys[static_cast<std::size_t>(row)];
  if (IsDepartmentRowKey(key)) return FormatDepartmentRowLabel(key);
  char text[16] = {};
  model::FormatCodeLevel(model::kTeachers, key, text);
  return platform::Utf8From1252(text);
}

void PlaceDragCaption(WindowHandle pane, platform::Point p) {
  const ReportGrid& g = CurrentReportGrid();
  const WindowHandle caption = DragCaption(pane);
  // Centres a cell of the row header's size on the pointer. With a left margin of 60, a cell
  // height of 20 and the pointer at (100, 50), it covers 70 to 130 across and 40 to 60 down.
  platform::MoveWindowTo(caption, {p.x - g.leftMargin / 2, p.y - g.cellHeight / 2, p.x + g.leftMargin / 2, p.y + g.cellHeight / 2});
  // Shown without activation so that the focus stays where it was during the drag.
  platform::ShowWindowAs(caption, platform::ShowMode::ShowNoActivate);
}

// The first move far enough from the press on a row header starts dragging
// that row; later moves carry the floating cell and the tip.
void OnMovePane(const Message& m) {
  DepartmentRoomsState& s = DepartmentRooms();
  RowDrag& d = Drag();
  if ((m.modifiers & platform::mod::kLeftButton) == 0 || !d.tracking) return;
  const ReportGrid& g = CurrentReportGrid();
  if (!s.draggingRow) {
    const bool far = std::abs(m.point.x - d.start.x) > CharWidth() / 2 || std::abs(m.point.y - d.start.y) > CrossLineHeight() / 2;
    const PaneHit hit = HitPane(d.start);
    // The header test uses the point of the press, not the current one. No drag starts while a row
    // is already pending from the move command.
    if (!far || !hit.header || hit.row < 0 || s.pendingRow != kNoPendingRow) return;
    // Stored as an absolute row, so it still names the same row if the grid scrolls before the
    // drop.
    s.pendingRow = g.firstRow + hit.row;
    s.draggingRow = true;
    platform::SetWindowTitle(DragCaption(m.window), RowHeaderText(s.pendingRow));
    // With the mouse captured, the release reaches the pane even when the pointer has left it.
    platform::CaptureMouse(m.window);
    ShowMoveRowPrompt();
  }
  PlaceDragCaption(m.window, m.point);
  ui::ShowTextTip(m.window, m.point, kDepartmentTipChars, RowHeaderText(s.pendingRow));
}

void OnButtonUpPane(const Message& m) {
  DepartmentRoomsState& s = DepartmentRooms();
  // Cleared on each release, also after a plain click, so that the next press starts afresh.
  Drag().tracking = false;
  if (!s.draggingRow) return;
  s.draggingRow = false;
  platform::ReleaseMouse();
  ui::HideHoverTip();
  platform::ShowWindowAs(DragCaption(m.window), platform::ShowMode::Hide);
  const PaneHit hit = HitPane(m.point);
  // A drop away from the row headers moves nothing and just repaints the pane; pendingRow is not
  // touched here.
  if (hit.row < 0 || !hit.header) {
    platform::InvalidateWindow(m.window);
    return;
  }
  // MoveTeacherRow takes the selected row as its target, so the row under the pointer has to be
  // selected before the call.
  SelectRoomTotalsCell(m.window, CurrentReportGrid().cursorColumn, hit.row);
  MoveTeacherRow();
}

std::intptr_t ProgHorTotAuCuadroDepWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: LayoutCrossTotalsGrid(); return 0;
    case Msg::Activate: case Msg::SetFocus: SetDepartmentHelpContext(); return platform::DefaultProcedure(m);
    // The painting is shared with the other cross totals; the callback adds this window's own
    // prompt for a pending move.
    case Msg::Paint: OnPaintCrossPane(m.window, DrawMoveRowPrompt); return 0;
    case Msg::LeftButtonDown: OnClickDepartmentPane(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnClickDepartmentPane(m, true); return 0;
    case Msg::MouseMove: OnMovePane(m); return 0;
    case Msg::LeftButtonUp: OnButtonUpPane(m); return 0;
    case Msg::VScroll: case Msg::HScroll: ScrollGridPane(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterDepartmentRoomsClasses() {
  static const services::WorkWindowClass kClasses[] = {
      {kDepartmentFrameClass, ProgHorTotAuDepWndProc, false},
      {kDepartmentPaneClass, ProgHorTotAuCuadroDepWndProc, true},
  };
  return services::RegisterWorkWindowClasses(kClasses) && ui::RegisterDragCaptionClass();
}

// "¿No incluir los bloques con unidades generadas?": 1 excludes them, 0
// keeps them (after the notice that changed blocks will be marked), -1 ends.
int AskAboutGeneratedBlocks() {
  // Without generated units there is nothing to ask, and the notice about marked blocks is left
  // out too.
  if (model::AnyBlockHasGeneratedUnits(0) == 0) return 0;
  const int answer = services::AskYesNoCancelWithLines(kStrExcludeGenerated, services::kStyleQuestion | services::kStyleSecondDefault, 0,
                                                       services::LoadResString(kStrUnitsFromBlocks));
  if (answer == platform::kAnswerCancel) return -1;
  if (answer == platform::kAnswerYes) return 1;
  services::ShowNoticeById(kStrChangedBlocksMarked);
  return 0;
}

// The groups affected: every group neither multiple nor fictitious offered
// and chosen; the chosen ones, or empty when cancelled.
std::vector<std::uint8_t> ChooseAffectedGroups(WindowHandle owner, bool& accepted) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  // The mark array belongs to the model and serves the dialog both as input and as result, so it
  // must be filled before the dialog runs.
  std::uint8_t* marks = model::ElementMarkArray();
  for (int g = 0; g < groups; ++g) {
    const bool ordinary = model::IsMultipleGroup(g) == 0 && model::IsFictitiousElement(model::kGroups, g) == 0;
    marks[g] = ordinary ? ui::kMarkOffered | ui::kMarkChosen : 0;
  }
  services::ShellState().dialogPurposeCode = kAffectedGroupsPurpose;
  accepted = ui::RunHazSelImpresion(owner, services::LoadResString(kStrAffectedGroups), ui::kKeepMarks, model::kGroups) >= 0;
  // The choice is copied out of the shared array. This happens after a cancel as well, so the
  // caller must look at accepted and not at the size of the result.
  std::vector<std::uint8_t> chosen(static_cast<std::size_t>(groups));
  for (int g = 0; g < groups; ++g) chosen[static_cast<std::size_t>(g)] = (marks[g] & ui::kMarkChosen) != 0 ? 1 : 0;
  return chosen;
}

// A block or unit takes part when a group list of it holds a chosen group;
// never an invalid unit, nor a block that generated units when excluded.
bool TakesPartInRoomTotals(int number, const std::vector<std::uint8_t>& chosen, bool excludeGenerated) {
  const int kind = DepartmentRooms().listKind;
  // The two checks have opposite senses: one reports invalid units, the other valid blocks.
  if (kind == kCrossSourceUnits ? model::IsUnitInvalid(number) != 0 : model::IsValidBlock(number) == 0) return false;
  if (kind == kCrossSourceBlocks && excludeGenerated && model::BlockHasGeneratedUnitIn(number, 1, model::UnitCount()) != 0) return false;
  bool part = false;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, kind), [&](model::ConstWords e, const model::UnpackedUnitEntry&) {
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) {
      // The index is checked before use, and a hit is kept even when later groups of the same
      // entry aren't chosen.
      part = part || (g >= 0 && g < static_cast<int>(chosen.size()) && chosen[static_cast<std::size_t>(g)] != 0);
    });
    // Returns false once a chosen group is found, as the remaining entries can't change the
    // answer.
    return !part;
  });
  return part;
}

// The tables sized for the school; false (after "No hay memoria") when
// they cannot be made.
bool AllocateRoomTotalsTables() {
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  const int records = DepartmentRooms().listKind == kCrossSourceUnits ? model::UnitCount() : model::BlockCount();
  try {
    CrossTotalsTables& t = CrossTables();
    // Each table row has one cell for each room of the school, also for rooms not shown as
    // columns. With 40 rooms and a capacity of 60 rows the table holds 2400 cells.
    t.stride = rooms;
    t.table.assign(static_cast<std::size_t>(rooms) * static_cast<std::size_t>(DepartmentRowCapacity()), 0);
    t.rowTotals.assign(static_cast<std::size_t>(DepartmentRowCapacity()), 0);
    t.columnTotals.assign(static_cast<std::size_t>(rooms), 0);
    DepartmentRoomsState& s = DepartmentRooms();
    s.usableCells.assign(static_cast<std::size_t>(teachers), 0);
    s.teacherMarks.assign(static_cast<std::size_t>(teachers), 0);
    // Blocks and units are numbered from 1, so one more element is needed and index 0 stays
    // unused.
    s.included.assign(static_cast<std::size_t>(records) + 1, 0);
    std::vector<std::int16_t>& columns = CurrentReportGrid().columnKeys;
    columns.clear();
    // All rooms start as columns, in numerical order; ChooseRoomColumns can narrow them later.
    for (int room = 0; room < rooms; ++room) columns.push_back(static_cast<std::int16_t>(room));
  } catch (const std::bad_alloc&) {
    services::ShowErrorById(services::kStrNoMemory);
    return false;
  }
  return true;
}

// "Totales de aulas (Bloques)" or "(Unidades)".
std::string WindowTitle() {
  char text[128] = {};
  const std::string title = services::LoadResString(kStrTitle);
  // Copies at most 96 bytes, which leaves 32 for the label and the final zero. The buffer starts
  // zeroed, so the cut title is already terminated.
  std::copy_n(title.begin(), std::min(title.size(), sizeof(text) - 32), text);
  int& listKind = model::Model().currentListKind;
  const int kept = listKind;
  // The label function is given only the text and works from the model's current list kind, so
  // that is switched for the call and put back afterwards.
  listKind = DepartmentRooms().listKind;
  model::AppendBlocksUnitsLabel(text);
  listKind = kept;
  return platform::Utf8From1252(text);
}

// Steps 1 to 5 of the opening: the list kind, the generated blocks, the
// rooms that count as no room, the grouping values and the affected groups.
bool AskOpeningQuestions(WindowHandle main, bool& excludeGenerated, std::vector<std::uint8_t>& chosenGroups) {
  const int kind = ui::RunTomarDatosBloUni(main);
  if (kind < 1) return false;
  DepartmentRooms().listKind = kind;
  if (kind == kCrossSourceBlocks) {
    const int exclude = AskAboutGeneratedBlocks();
    if (exclude < 0) return false;
    excludeGenerated = exclude == 1;
  }
  if (units::RunElijaFormaAsign1(main) <= 0) return false;
  if (setup::RunOrdenGruposPonerTeachers(main) <= 0) return false;
  bool accepted = false;
  chosenGroups = ChooseAffectedGroups(main, accepted);
  return accepted;
}

// Undoes the opening from the stripping of block elements onwards. Earlier failures return
// directly, since there is nothing to restore yet.
void AbandonOpening() {
  ui::DeleteCurrentBrush();
  FreeRoomTotalsTables();
  model::RestoreBlockElements(1);
}

}  // namespace

WindowHandle OpenRoomTotalsByDepartment() {
  services::ShellStateData& shell = services::ShellState();
  if (!RegisterDepartmentRoomsClasses()) return platform::kNoWindow;
  FreeRoomTotalsTables();
  bool excludeGenerated = false;
  std::vector<std::uint8_t> chosenGroups;
  if (!AskOpeningQuestions(shell.mainWindow, excludeGenerated, chosenGroups)) return platform::kNoWindow;
  DepartmentRoomsState& s = DepartmentRooms();
  // The index must exist before the entries of blocks or units are read below.
  const bool indexed = s.listKind == kCrossSourceUnits ? model::RebuildUnitIndex() != nullptr : model::BuildBlockOffsets() != nullptr;
  if (!indexed) return platform::kNoWindow;
  // Changes the model's blocks until RestoreBlockElements puts them back. From here on, each
  // failed exit has to go through AbandonOpening.
  model::StripRepeatedBlockElements(model::kStripSave);
  CrossSettings() = CrossTotalsSettings{model::kTeachers, model::kRooms, false, s.listKind};
  if (!AllocateRoomTotalsTables()) {
    AbandonOpening();
    return platform::kNoWindow;
  }
  // Needs the included array sized by the allocation above and the groups chosen earlier; it
  // starts at 1 because there is no block or unit 0.
  for (std::size_t n = 1; n < s.included.size(); ++n) s.included[n] = TakesPartInRoomTotals(static_cast<int>(n), chosenGroups, excludeGenerated) ? 1 : 0;
  ApplyCrossGridCellSize();
  ui::SelectColourTable(services::pref::Byte(kPrefCrossColourTable));
  // The order of these steps matters: the teacher counts come first, then the rows are built and
  // numbered, and the totals are computed over the finished rows.
  FillTeacherRoomCounts();
  BuildDepartmentRows();
  RenumberDepartments();
  ComputeRoomTotalsAndDepartmentCells();
  ResetGridScroll();
  // Creating the frame runs OnCreateDepartmentFrame, so its children exist when this returns.
  const WindowHandle frame = services::CreateWorkFrame(kDepartmentFrameClass, WindowTitle(), kDepartmentRoomsWindowKind);
  if (frame == platform::kNoWindow) {
    AbandonOpening();
    return platform::kNoWindow;
  }
  // DepartmentFrame reads the shell's work window, so the layout and the child lookups depend on
  // this step.
  services::MakeWorkWindow(frame, kDepartmentRoomsWindowKind);
  services::ResetWorkStatusHelp();
  // Asked before the frame is shown, so the grid first appears with the chosen rooms.
  ChooseRoomColumns(frame);
  services::ShowWorkFrameAtPlacement(frame, kDepartmentRoomsWindowKind);
  LayoutRoomTotalsWindow();
  SetDepartmentHelpContext();
  files::ChooseDataFile(frame, files::kKindTimetable, 3);
  model::TakeUndoSnapshot(kOpeningUndoAction, -1);
  CheckFixedRoomQuestionItem();
  return frame;
}

}  // namespace reports
