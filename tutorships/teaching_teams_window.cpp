// The window "Equipos docentes" in its two views: opening over the chosen
// teams, the frame with its status fields, grid pane, splitter bar, class
// list and its scroll bar, their layout, the keys, the mouse and the
// scrolling of the grid, and closing, which frees the tables and brings
// back the blocks or units window the teams were asked from.
#include <algorithm>
#include <cstring>
#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/message_boxes.h"
#include "services/numbers.h"
#include "services/services.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "setup/setup.h"
#include "tutorships/teaching_teams_window.h"
#include "ui/element_choice_dialogs.h"
#include "ui/element_list.h"
#include "ui/horz_arrow_keys.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"
#include "ui/splitter_bars.h"
#include "ui/wheel_scrolling.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kStrSubjectsHelp = 2463;
constexpr int kStrTeachersHelp = 2464;
constexpr int kFirstUnitsGoTo = 4818;         // "Ir a Unidades, seleccionando ..." of 1600-1603
constexpr int kTeamsUndoAction = 199;
// In pixels; the class list starts this far below the top of the splitter bar.
constexpr int kSplitBarHeight = 4;
// Serves both ways in the layout: the window is laid out as at least 40 fixed characters wide and
// 40 fixed lines high, even when the client area is smaller.
constexpr int kLeastChars = 40;
constexpr int kTipChars = 30;
constexpr int kInfoTipKind = 10;
// Width of one field of the class list, counted in list characters; the layout divides the list's
// width by it.
constexpr int kListFieldChars = 6;
constexpr int kFieldsPerEntry = 3;

// The metric helpers return at least 1, since this width is a divisor in the layout and would
// otherwise divide by zero while the font measures are still unset.
int ListCharWidth() { return std::max(ui::ElementLists().charWidth, 1); }
int ListLineHeight() { return std::max(ui::ElementLists().textHeight, 1); }
int FixedCharWidth() { return std::max(services::ShellState().fonts.fixedCharWidth, 1); }
int FixedLineHeight() { return std::max(services::ShellState().fonts.fixedLineHeight, 1); }
// Height of one row of status fields; the layout stacks two such rows above the grid pane.
int StatusHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1) + 2; }

// Children start as one pixel squares because the client size is not used here:
// LayoutTeachingTeamsWindow gives them their real place once the frame is shown.
WindowHandle MakeTeamsChild(WindowHandle parent, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | platform::kStyleVisible | style;
  spec.parent = parent;
  spec.id = id;
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

// Unlike MakeTeamsChild this does not add the visible style. Callers pass it themselves, so a
// control made without it, such as the drag box, starts hidden.
WindowHandle MakeTeamsControl(WindowHandle parent, platform::ControlKind kind, const char* className, int id, std::uint32_t style) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.style = platform::kStyleChild | style;
  return platform::CreateControl(parent, t, {0, 0, 1, 1});
}

// The fields of a record in the class list: three per entry and one per group.
int RecordFieldCount(int number) {
  // An entry with two groups counts 3 + 2 = 5 fields; a record with that entry and another of one
  // group counts 5 + 4 = 9.
  int fields = 0;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, Teams().source), [&](model::ConstWords at, const model::UnpackedUnitEntry&) {
    fields += kFieldsPerEntry;
    model::ForEachGroupOfEntry(at, [&](model::ConstWords, int) { ++fields; });
    return true;
  });
  return fields;
}

// The widest record decides how far the class list can scroll sideways, so every valid record is
// walked. Record numbers start at 1, and invalid units are left out when the data come from units.
// The result is at least 1, even with no records.
int LargestFieldCount() {
  int largest = 1;
  for (int n = 1; n <= TeamsRecordCount(); ++n) {
    if (TeamsFromUnits() && model::IsUnitInvalid(n) != 0) continue;
    largest = std::max(largest, RecordFieldCount(n));
  }
  return largest;
}

// Runs from the frame's Create message, before CreateWorkFrame has returned. It stores the handle
// first because TeamsFrame, TeamsChild and TeamsPane all depend on it. The view and the source
// must already be set in the shared state.
void OnCreateTeams(WindowHandle frame) {
  TeachingTeamsState& s = Teams();
  s.frame = frame;
  const bool subjects = s.view == kTeamsBySubjects;
  MakeTeamsChild(frame, "ProgHorDesplaz", kTeamsSplitterId, platform::kStyleBorder);
  const WindowHandle pane = MakeTeamsChild(frame, subjects ? kTeamsSubjectsPaneClass : kTeamsTeachersPaneClass, kTeamsPaneId,
                                           platform::kStyleBorder | platform::kStyleVScroll | platform::kStyleHScroll);
  // The drag box is a child of the pane, not of the frame, so its coordinates are those of the
  // grid. The teachers view has none.
  if (subjects) {
    const WindowHandle box = MakeTeamsControl(pane, platform::ControlKind::Static, "STATIC", kTeamsDragBoxId, platform::kStaticNoPrefix);
    platform::SetControlFont(box, services::ShellState().fonts.listFont);
  }
  const WindowHandle list = MakeTeamsControl(frame, platform::ControlKind::ListBox, "LISTBOX", kTeamsListId,
                                             platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll | platform::kListNotify | platform::kListOwnerDrawFixed |
                                                 platform::kListHasStrings | platform::kListNoIntegralHeight |
                                                 platform::kListDisableNoScroll | platform::kListNoSel);
  platform::SetControlFont(list, services::ShellState().fonts.listFont);
  // Must agree with the height answered to MeasureItem in TeachingTeamsWndProc.
  platform::SetListItemHeight(list, ListLineHeight() + 2);
  platform::SetControlKeyFilter(list, ui::HorzArrowKeysSubclassProc(list));
  MakeTeamsControl(frame, platform::ControlKind::ScrollBar, "SCROLLBAR", kTeamsListBarId, platform::kStyleVisible);
  for (const int id : {kTeamsRowField, kTeamsGroupField, kTeamsCellField, kTeamsUnitsField, kTeamsPickField}) {
    const WindowHandle field = MakeTeamsControl(frame, platform::ControlKind::Static, "STATIC", id, platform::kStyleVisible | platform::kStaticNoPrefix);
    platform::SetControlFont(field, services::ShellState().fonts.boldFont);
  }
}

// The splitter height is remembered for units alone. With blocks, OpenTeachingTeams starts from 0
// and the layout puts the bar at its lowest place.
void SaveTeamsSplitter() {
  if (TeamsFromUnits()) services::pref::SetInt16(services::pref::kTeamsSplitter, Teams().splitter);
}

// Order matters here: placement and splitter are saved while the frame and the shared state still
// exist, and the main window is enabled and activated before the frame goes, so that activation
// has a window of the program to pass to.
void OnCloseTeams(WindowHandle frame) {
  TeachingTeamsState& s = Teams();
  auto& shell = services::ShellState();
  services::SaveWindowPlacement(kTeamsPlacement, frame);
  platform::SetWindowEnabled(shell.mainWindow, true);
  platform::ActivateWindow(shell.mainWindow);
  SaveTeamsSplitter();
  // Copied to locals because destroying the frame runs OnDestroyTeams, which frees the team
  // tables. A window that did not finish opening brings nothing back.
  const bool repost = s.openedNormally && s.returnCommand != 0;
  const int command = s.returnCommand;
  platform::DestroyAppWindow(frame);
  // Posted rather than sent, so the earlier window opens after this close has been fully handled.
  if (repost) platform::PostMsg(shell.mainWindow, platform::CommandMessage(command));
}

// Reached from any destruction of the frame, not just from OnCloseTeams, so the tables and the
// shell's record of the current window are cleared here.
void OnDestroyTeams() {
  services::ForgetWorkWindow();
  FreeTeamTables();
  services::ShellState().helpContextId = 0;
  services::ShellState().currentCommandId = 0;
  platform::InvalidateWindow(services::ShellState().mainWindow);
}

// Repaints the whole pane, but not when the wheel is already at an end and the first row or column
// stays the same.
void SetGridFirst(bool vertical, int first) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  int& current = vertical ? g.firstRow : g.firstColumn;
  if (first == current) return;
  current = first;
  platform::InvalidateWindow(TeamsPane());
}

void OnWheelTeams(const Message& m) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // With Shift held but nothing to scroll sideways, the wheel falls through to vertical scrolling.
  if ((m.modifiers & platform::mod::kShift) != 0 && g.horizontalRange > 0) {
    SetGridFirst(false, ui::ScrollHorzByWheel(m.wheelDelta, TeamsPane(), g.horizontalRange));
  } else if (g.verticalRange > 0) {
    SetGridFirst(true, ui::ScrollVertByWheel(m.wheelDelta, TeamsPane(), g.verticalRange));
  }
}

// Lets the keyboard scroll through the same path as the pane's own scroll bars: the message
// reaches TeamGridPaneProc, which hands it to ScrollGridPane.
void SendPaneScroll(Msg id, platform::ScrollCode code) {
  Message m;
  m.id = id;
  m.scrollCode = code;
  platform::SendMsg(TeamsPane(), m);
}

// The last visible row that holds data in any team.
int LastVisibleDataRow() {
  // With 12 rows of data, the first visible row 8 and room for 10, min(10, 4) - 1 gives visible
  // row 3. The floor of 0 covers an empty table.
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  return std::max(std::min(g.visibleRows, Teams().rowCount - g.firstRow) - 1, 0);
}

// Keys reach the frame, not the pane, because OnPaneClick gives the frame the focus. The arrows
// move the cursor inside the visible part and, at its edge, ask the pane to scroll instead. All
// positions here are visible ones, counted from the first row and column shown.
void OnKeyTeams(const Message& m) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  // A negative cursor row means there is no cursor yet; SizeTeamGridPane sets it to 0 once the
  // grid has rows.
  if (g.cursorRow < 0) return;
  const bool control = (m.modifiers & platform::mod::kControl) != 0;
  // Near the right end fewer columns remain than fit: with 20 columns, the first shown 15 and room
  // for 8, the cursor may move over 5.
  const int visibleColumns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  switch (m.key) {
    case platform::key::kPageUp:
      if (g.verticalRange > 0) SendPaneScroll(Msg::VScroll, platform::ScrollCode::PageUp);
      break;
    case platform::key::kPageDown:
      if (g.verticalRange > 0) SendPaneScroll(Msg::VScroll, platform::ScrollCode::PageDown);
      break;
    case platform::key::kEnd:
      // End and Home move up and down within the current column, to the last and first visible
      // row, without scrolling. With Control they do nothing.
      if (!control) MoveTeamCursor(g.cursorColumn, LastVisibleDataRow());
      break;
    case platform::key::kHome:
      if (!control) MoveTeamCursor(g.cursorColumn, 0);
      break;
    case platform::key::kLeft:
      if (g.cursorColumn > 0) MoveTeamCursor(g.cursorColumn - 1, g.cursorRow);
      else if (g.horizontalRange > 0) SendPaneScroll(Msg::HScroll, platform::ScrollCode::LineUp);
      break;
    case platform::key::kUp:
      if (g.cursorRow > 0) MoveTeamCursor(g.cursorColumn, g.cursorRow - 1);
      else SendPaneScroll(Msg::VScroll, platform::ScrollCode::LineUp);
      break;
    case platform::key::kRight:
      if (g.cursorColumn + 1 < visibleColumns) MoveTeamCursor(g.cursorColumn + 1, g.cursorRow);
      else SendPaneScroll(Msg::HScroll, platform::ScrollCode::LineDown);
      break;
    case platform::key::kDown:
      // The visible count may pass the last row of data; MoveTeamCursor refuses such a row, so the
      // cursor then stays where it is.
      if (g.cursorRow + 1 < g.visibleRows) MoveTeamCursor(g.cursorColumn, g.cursorRow + 1);
      else SendPaneScroll(Msg::VScroll, platform::ScrollCode::LineDown);
      break;
    default: break;
  }
}

// The class list's fields scrolled sideways by its bar.
void OnListBarScroll(const Message& m) {
  TeachingTeamsState& s = Teams();
  const WindowHandle bar = TeamsChild(kTeamsListBarId);
  // The frame can receive HScroll from other sources, so the sender is compared with the list's
  // bar. A list without fields has nothing to scroll.
  if (bar == platform::kNoWindow || m.control != bar || s.listFields <= 0) return;
  int position = platform::ScrollControlPosition(bar);
  switch (m.scrollCode) {
    case platform::ScrollCode::LineUp: position -= 1; break;
    case platform::ScrollCode::LineDown: position += 1; break;
    // Top and Bottom behave like a page step of five fields rather than jumping to the ends.
    case platform::ScrollCode::PageUp:
    case platform::ScrollCode::Top: position -= 5; break;
    case platform::ScrollCode::PageDown:
    case platform::ScrollCode::Bottom: position += 5; break;
    case platform::ScrollCode::ThumbPosition:
    case platform::ScrollCode::ThumbTrack: position = m.scrollPosition; break;
    default: break;
  }
  // From position 3 a page up gives -2, which becomes 0. The bar itself holds the position, so an
  // unchanged value needs neither an update nor a repaint.
  position = std::clamp(position, 0, s.listFields);
  if (position == platform::ScrollControlPosition(bar)) return;
  platform::SetScrollControlPosition(bar, position);
  platform::InvalidateWindow(TeamsChild(kTeamsListId));
}

// While an element is picked in the subjects view (pick is 0 or more), the pick field takes the
// selection colours; other controls get the plain window colours.
std::intptr_t OnControlColourTeams(const Message& m) {
  const bool picked = Teams().view == kTeamsBySubjects && Teams().pick >= 0 && m.controlColour->controlId == kTeamsPickField;
  m.controlColour->text = platform::SystemColour(picked ? platform::SysColour::HighlightText : platform::SysColour::WindowText);
  m.controlColour->background = platform::SystemColour(picked ? platform::SysColour::Highlight : platform::SysColour::Window);
  return 1;
}

void OnButtonUpTeams(const Message& m) {
  // A button release that does not end a drag of the splitter bar is ignored, so ordinary clicks
  // on the frame leave the layout alone.
  if (!services::EndSplitBarDrag(kTeamsSplitterId)) return;
  Teams().splitter = m.point.y;
  // The height saved is the raw drop point. The layout below limits the one in use, and a stored
  // height passes the same limits when the window is next opened.
  SaveTeamsSplitter();
  LayoutTeachingTeamsWindow();
}

// The frame does not minimise alone: the whole program does.
void MinimiseProgram() {
  const WindowHandle main = services::ShellState().mainWindow;
  // The main window may be disabled while the frame is open; OnCloseTeams enables it for the same
  // reason.
  if (!platform::WindowEnabled(main)) platform::SetWindowEnabled(main, true);
  platform::ShowWindowAs(main, platform::ShowMode::Minimised);
}

// Called on activation and on focus, so the help context follows whichever view is in front.
void OnActivateTeams() {
  services::ShellState().helpContextId = Teams().view == kTeamsBySubjects ? kStrSubjectsHelp : kStrTeachersHelp;
  services::ShellState().viewFlags &= static_cast<std::uint8_t>(~1u);
}

// Separates notifications of the class list, which carry a control handle, from menu commands,
// which do not. What OnTeachingTeamsCommand does not recognise goes on to the default procedure.
std::intptr_t OnFrameCommand(const Message& m) {
  if (m.control != platform::kNoWindow && m.commandId == kTeamsListId) {
    if (m.notifyCode == platform::notify::kListDoubleClick && Teams().view == kTeamsBySubjects) {
      // Same choice as a double click on the grid: 1310 plain, 1311 with Control, 1603 with
      // Control and Shift. Shift alone still gives 1310. The keys are asked for directly because a
      // command message carries no modifiers.
      const bool control = platform::IsKeyHeld(platform::key::kControl);
      OnTeachingTeamsCommand(!control ? 1310 : platform::IsKeyHeld(platform::key::kShift) ? 1603 : 1311);
    }
    return 0;
  }
  return OnTeachingTeamsCommand(m.commandId) ? 0 : platform::DefaultProcedure(m);
}

// Serves the frames of both views; handlers that differ look at the view in the shared state.
std::intptr_t TeachingTeamsWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: OnCreateTeams(m.window); return 0;
    case Msg::Size:
      // Minimising must not squeeze the layout to nothing or overwrite the stored placement.
      if (m.sizeKind == platform::SizeKind::Minimised) return 0;
      LayoutTeachingTeamsWindow();
      services::SaveWindowPlacement(kTeamsPlacement, m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kTeamsPlacement, m.window); return 0;
    case Msg::Activate:
    case Msg::SetFocus: OnActivateTeams(); return platform::DefaultProcedure(m);
    case Msg::Close: OnCloseTeams(m.window); return 0;
    case Msg::Destroy: OnDestroyTeams(); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawTeamEntryItem(*m.drawItem);
      return 1;
    case Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ListLineHeight() + 2;
      return 1;
    case Msg::KeyDown: OnKeyTeams(m); return 0;
    case Msg::Char:
      // Characters up to 31 are control codes such as Enter, Tab and Escape, which must not start
      // a search by typing.
      if (m.character > 31) TypeAheadTeamRow(m.character);
      return 0;
    case Msg::SysCommand:
      if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
      MinimiseProgram();
      return 0;
    // This is the class list's bar; the grid's own scroll bars send their messages to the pane's
    // procedure.
    case Msg::HScroll: OnListBarScroll(m); return 0;
    case Msg::ControlColour: return OnControlColourTeams(m);
    case Msg::MouseMove: services::FollowDraggedSplitBar(m, kTeamsSplitterId); return 0;
    case Msg::LeftButtonUp: OnButtonUpTeams(m); return 0;
    // Takes the focus back from a child such as the list, so the arrow keys reach OnKeyTeams
    // again.
    case Msg::LeftButtonDown: platform::GiveFocus(m.window); return 0;
    case Msg::MouseWheel: OnWheelTeams(m); return 0;
    case Msg::Command: return OnFrameCommand(m);
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The focus goes to the frame rather than to the pane, because the frame's procedure holds the key
// handling.
void OnPaneClick(const Message& m, bool twice) {
  const WindowHandle frame = TeamsFrame();
  if (platform::FocusedWindow() != frame) platform::GiveFocus(frame);
  const std::uint32_t hit = TeamPaneCellAt(m.point);
  if (hit == services::kNoGridCell) return;
  // The hit packs the visible row in the high 16 bits and the visible column in the low ones:
  // 0x00030002 is row 3, column 2.
  MoveTeamCursor(static_cast<int>(hit & 0xFFFF), static_cast<int>(hit >> 16));
  if (!twice) return;
  const bool control = (m.modifiers & platform::mod::kControl) != 0;
  const bool shift = (m.modifiers & platform::mod::kShift) != 0;
  // In the teachers view a double click does nothing more than move the cursor unless Control and
  // Shift are both held.
  if (Teams().view == kTeamsBySubjects) OnTeachingTeamsCommand(control && shift ? 1603 : control ? 1311 : 1310);
  else if (control && shift) OnTeachingTeamsCommand(1600);
}

// The usage text gets the room the description leaves under the tip limit. Lengths are counted
// before the conversion to UTF-8, while one character is still one byte.
std::string ElementTipText(int kind, int element) {
  char description[160] = {};
  model::DescribeElement(element, kind, description);
  const std::string text = description;
  const int room = ui::kElementTipLimit - static_cast<int>(text.size());
  return platform::Utf8From1252(text + ui::FormatElementUsageText(Teams().source, kind, element, 0, room));
}

// Tries the most specific tip first: the group heading a column, then the row's own element in a
// header column, then the class in the cell. A click that matches none of these shows the general
// information tip.
void OnPaneRightClick(const Message& m) {
  if (ui::IsHoverInfoVisible()) return;
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const WindowHandle pane = m.window;
  // With columns 80 pixels wide, the first shown 5 and x at 170, this is 5 + 170 / 80 = 7. The
  // column may lie past the last one, hence the check below before it is used as an index.
  const int column = g.firstColumn + m.point.x / std::max(g.cellWidth, 1);
  const int groups = model::ElementCountOfKind(model::kGroups);
  // The heading row is one cell high, at the top of the pane.
  if (m.point.y < g.cellHeight && column < g.ColumnCount()) {
    const int key = Teams().columnKeys[static_cast<std::size_t>(column)];
    // Negative keys mark header columns, and a key at or beyond the group count has no group
    // record to describe.
    if (key >= 0 && key < groups) {
      ui::ShowTextTip(pane, m.point, kTipChars, ElementTipText(model::kGroups, key));
      return;
    }
  }
  const std::uint32_t hit = TeamPaneCellAt(m.point);
  if (hit != services::kNoGridCell) {
    const TeamCell cell = GetTeamCell(g.firstRow + static_cast<int>(hit >> 16), g.firstColumn + static_cast<int>(hit & 0xFFFF));
    const int key = Teams().columnKeys[static_cast<std::size_t>(g.firstColumn + static_cast<int>(hit & 0xFFFF))];
    if (key < 0 && cell.rowElement >= 0) {
      ui::ShowTextTip(pane, m.point, kTipChars, ElementTipText(TeamsRowKind(), cell.rowElement));
      return;
    }
    // Empty cells have a negative first entry and fall through to the general tip.
    if (cell.firstEntry >= 0) {
      const TeamEntry& e = Teams().entries[static_cast<std::size_t>(cell.firstEntry)];
      const model::ConstWords record = model::EntriesOfUnitOrBlock(e.number, Teams().source);
      // The entry's byte offset is turned into words, and the position passed lies two words past
      // the start of the entry.
      ui::ShowUnitCommonTip(model::kTeachers, Teams().source, e.number, pane, record, e.entryOffset / model::kWordBytes + 2, m.point.x, m.point.y);
      return;
    }
  }
  ui::ShowInfoTip(pane, kInfoTipKind, 0, m.point.x, m.point.y, 0);
}

void OnPaneMouseMove(const Message& m) {
  if (Teams().view == kTeamsBySubjects) {
    OnTeamPaneMouseMove(m);
    // While the left button is down in the subjects view, the pointer's shape is left to the
    // dragging code.
    if ((m.modifiers & platform::mod::kLeftButton) != 0) return;
  }
  // The hand appears over cells that hold data, if the preference asks for it and the drag box is
  // not on show.
  const bool hover = services::pref::Byte(services::pref::kChangeCursor) != 0 && !Teams().boxShown;
  platform::SetCursorShape(hover && TeamPaneCellAt(m.point) != services::kNoGridCell ? platform::CursorShape::Hand : platform::CursorShape::Arrow);
}

void OnPanePaint(WindowHandle pane) {
  platform::PaintInfo info;
  {
    // The inner block destroys the canvas before EndPaint, so it is not left holding a painting
    // session that has ended.
    platform::Canvas canvas = platform::BeginPaint(pane, info);
    PaintTeamPane(canvas);
  }
  platform::EndPaint(pane, info);
}

// Serves the panes of both views. Scrolling is left to the report grid code, which keeps the
// visible part in the grid shared with this window.
std::intptr_t TeamGridPaneProc(const Message& m) {
  switch (m.id) {
    case Msg::Size: SizeTeamGridPane(); return 0;
    case Msg::Activate: OnActivateTeams(); return platform::DefaultProcedure(m);
    case Msg::Paint: OnPanePaint(m.window); return 0;
    case Msg::VScroll:
    case Msg::HScroll:
      reports::ScrollGridPane(m);
      return 0;
    case Msg::LeftButtonDown: OnPaneClick(m, false); return 0;
    case Msg::LeftButtonDoubleClick: OnPaneClick(m, true); return 0;
    case Msg::RightButtonDown: OnPaneRightClick(m); return 0;
    case Msg::MouseMove: OnPaneMouseMove(m); return 0;
    case Msg::LeftButtonUp:
      if (Teams().view == kTeamsBySubjects) OnTeamPaneButtonUp(m);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// Opening steps before the window: the data source, the teams, the tables.
bool PrepareTeams(int view, int source) {
  TeachingTeamsState& s = Teams();
  const WindowHandle main = services::ShellState().mainWindow;
  // A source with no records is turned into 0, so the user is asked instead of being shown an
  // empty window.
  if (view == kTeamsBySubjects && source != 0 && (source == kTeamsFromUnits ? model::UnitCount() : model::BlockCount()) == 0) source = 0;
  if (source == 0) source = ui::RunTomarDatosBloUni(main);
  // Stops the opening when the dialog returns neither of the two sources. Whichever step fails,
  // OpenTeachingTeams frees what had been built.
  if (source != kTeamsFromBlocks && source != kTeamsFromUnits) return false;
  s.source = source;
  const int groups = model::ElementCountOfKind(model::kGroups);
  // The grouping byte lives in the group's own record in the model, so values left by an earlier
  // use are cleared before the dialog fills them in. The value for classes without a group sits in
  // the model's header and is cleared next.
  for (int g = 0; g < groups; ++g) model::ElementRecordAt(model::kGroups, g)[setup::kGroupingByteFirst] = 0;
  model::Model().header[model::kNoGroupGroupingOffset] = 0;
  if (setup::RunOrdenGruposPonerGroups(main, setup::kGroupingByteFirst) <= 0) return false;
  // One slot more than there are groups: with 12 groups, indexes 0 to 11 hold theirs and index 12
  // the value for no group. The window then works from this copy.
  s.groupingValues.assign(static_cast<std::size_t>(groups) + 1, 0);
  for (int g = 0; g < groups; ++g) s.groupingValues[static_cast<std::size_t>(g)] = model::ElementRecordAt(model::kGroups, g)[setup::kGroupingByteFirst];
  s.groupingValues[static_cast<std::size_t>(groups)] = model::Model().header[model::kNoGroupGroupingOffset];
  if (BuildTeamColumns() == 0) return false;
  if (TeamsFromUnits()) {
    // The unit index is rebuilt and checked before the clusters are computed; blocks need their
    // offsets instead.
    if (model::RebuildUnitIndex() == nullptr) return false;
    s.clusters = model::ComputeUnitClusters();
  } else if (model::BuildBlockOffsets() == nullptr) {
    return false;
  }
  const int rowElements = model::ElementCountOfKind(TeamsRowKind());
  // Both tables are indexed by the element number of the row kind, so they must have their full
  // size before the entries and rows are built.
  s.shownRowElements.assign(static_cast<std::size_t>(rowElements), kShownRow);
  s.rowsPerElement.assign(static_cast<std::size_t>(rowElements), 0);
  // Rows are built when there is at least one entry; otherwise the window does not open.
  return BuildTeamEntries() > 0 && BuildTeamRows();
}

void RenameGoToMenuItems() {
  const platform::MenuHandle menu = platform::WindowMenu(TeamsFrame());
  if (menu == platform::kNoMenu) return;
  // Items and strings run in step: k = 2 gives item 1602 the string 4820. OpenTeachingTeams calls
  // this when the data come from units.
  for (int k = 0; k < 4; ++k) {
    platform::SetMenuItemText(menu, platform::MenuItemRef::Id(1600 + k), services::LoadResString(kFirstUnitsGoTo + k));
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(1600 + k), platform::ItemEnable::Enabled);
  }
  platform::RedrawMenuBar(TeamsFrame());
}

// Sets the check marks from the stored view options, which outlast the window.
void CheckTeamsMenu() {
  const platform::MenuHandle menu = platform::WindowMenu(TeamsFrame());
  if (menu == platform::kNoMenu) return;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1542), services::pref::AnyBit(services::pref::kTeamsViewOptions, services::pref::kTeamsSkipEmptyCells));
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(1630), services::pref::AnyBit(services::pref::kTeamsViewOptions, services::pref::kTeamsTeacherNames));
}

std::string TeamsTitle() {
  char label[80] = {};
  model::AppendBlocksUnitsLabel(label);
  // The label is converted from Windows-1252 before being joined to the resource text.
  return services::LoadResString(kStrTeamsTitle) + platform::Utf8From1252(label);
}

}  // namespace

WindowHandle TeamsFrame() { return Teams().frame; }

// Gives no window while the frame does not exist, so callers can test the result instead of the
// frame.
WindowHandle TeamsChild(int id) {
  const WindowHandle frame = TeamsFrame();
  return frame == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(frame, id);
}

WindowHandle TeamsPane() { return TeamsChild(kTeamsPaneId); }

// Turns the cursor's visible row into a row of the whole table: first row 20 and cursor row 3 give
// 23. Without a cursor the result lies before the first visible row.
int TeamsCursorRow() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  return g.firstRow + g.cursorRow;
}

int TeamsCursorColumn() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  return g.firstColumn + g.cursorColumn;
}

// Returns a packed visible cell, or kNoGridCell outside the cells. The area tested starts one cell
// height down, under the heading, and is cut to the data: with 30 rows, the first shown 25 and
// room for 10, 5 rows can be hit.
std::uint32_t TeamPaneCellAt(platform::Point p) {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  const services::GridGeometry geometry{0, g.cellHeight, g.cellWidth, g.cellHeight, g.cursorRow};
  const int columns = std::min(g.visibleColumns, g.ColumnCount() - g.firstColumn);
  const int rows = std::min(g.visibleRows, Teams().rowCount - g.firstRow);
  return services::GridCellAtPointIn(services::PackPoint(p.x, p.y), columns, rows, geometry);
}

TeamCell TeamsCursorCell() { return GetTeamCell(TeamsCursorRow(), TeamsCursorColumn()); }

// A negative column key marks a header column. Columns outside the table answer false, so the
// caller need not check the range.
bool IsTeamHeaderAtVisible(int visibleColumn) {
  const int column = reports::CurrentReportGrid().firstColumn + visibleColumn;
  const auto& keys = Teams().columnKeys;
  return column >= 0 && column < static_cast<int>(keys.size()) && keys[static_cast<std::size_t>(column)] < 0;
}

// Places the children from the client size and the splitter height, then sizes the grid. It may be
// called at any time, since it returns at once without a frame, and it is the place where the
// splitter height is kept within its limits.
void LayoutTeachingTeamsWindow() {
  TeachingTeamsState& s = Teams();
  const WindowHandle frame = TeamsFrame();
  if (frame == platform::kNoWindow) return;
  const platform::Rect client = platform::ClientRect(frame);
  const int width = std::max(client.Width(), kLeastChars * FixedCharWidth());
  const int height = std::max(client.Height(), kLeastChars * FixedLineHeight());
  const int bar = platform::ScrollBarThickness();
  const int f = StatusHeight();
  const int top = 2 * f + 1;
  const int l = FixedLineHeight();
  s.splitterMinimum = 4 * top;
  s.splitterMaximum = height - 2 * l - bar;
  // Zero means no height chosen yet. With a height of 700, lines of 16 and a bar of 17, the lowest
  // place is 700 - 32 - 17 = 651; units start at 700 - 96 - 17 = 587, leaving more room for the
  // class list, and blocks at 651. A stored 680 is over 700 - 17 - 16 = 667 and becomes 651, while
  // 660 is kept.
  if (s.splitter == 0) s.splitter = TeamsFromUnits() ? height - 6 * l - bar : s.splitterMaximum;
  else if (s.splitter > height - bar - l) s.splitter = s.splitterMaximum;
  else if (s.splitter < s.splitterMinimum) s.splitter = s.splitterMinimum;
  // Rectangles are given as left, top, right and bottom. The lower edge is kept below the upper
  // one so the pane does not turn inside out.
  platform::MoveWindowTo(TeamsPane(), {0, top, width, std::max(s.splitter, top + 1)});
  platform::MoveWindowTo(TeamsChild(kTeamsRowField), {0, 0, width / 2, f});
  platform::MoveWindowTo(TeamsChild(kTeamsGroupField), {width / 2, 0, width, f});
  platform::MoveWindowTo(TeamsChild(kTeamsCellField), {0, f, width / 2, 2 * f});
  platform::MoveWindowTo(TeamsChild(kTeamsUnitsField), {width / 2, f, 3 * width / 4, 2 * f});
  platform::MoveWindowTo(TeamsChild(kTeamsPickField), {3 * width / 4, f, width, 2 * f});
  platform::MoveWindowTo(TeamsChild(kTeamsSplitterId), {0, s.splitter, width, s.splitter + kSplitBarHeight});
  platform::MoveWindowTo(TeamsChild(kTeamsListId), {0, s.splitter + kSplitBarHeight, width, std::max(height - bar, s.splitter + kSplitBarHeight + 1)});
  platform::MoveWindowTo(TeamsChild(kTeamsListBarId), {0, height - bar, width, height});
  // Counted again on each layout, as the records may have changed since the last one.
  s.listFields = LargestFieldCount();
  const WindowHandle list = TeamsChild(kTeamsListId);
  const int listWidth = list == platform::kNoWindow ? width : platform::ClientRect(list).Width();
  // A list 606 pixels wide with characters of 8 fits (606 - 8) / 48 = 12 fields; a very narrow one
  // still counts as 1.
  s.listFieldsThatFit = std::max((listWidth - ListCharWidth()) / (kListFieldChars * ListCharWidth()), 1);
  // The upper end is the same listFields to which OnListBarScroll limits the position.
  platform::SetScrollControl(TeamsChild(kTeamsListBarId), 0, s.listFields, 0, 0);
  // Must follow the moves above, because it reads the pane's new size.
  SizeTeamGridPane();
  platform::InvalidateWindow(frame);
}

// Works out how many whole rows and columns fit and sets the scroll ranges from them. It must run
// after a change of the pane's size, the cell size or the tables.
void SizeTeamGridPane() {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  const WindowHandle pane = TeamsPane();
  if (pane == platform::kNoWindow) return;
  const platform::Rect r = platform::WindowRect(pane);
  const int bar = platform::ScrollBarThickness();
  // The heading row, half a text line and the scroll bar are taken off first: a pane 400 high with
  // cells of 30, lines of 16 and a bar of 17 gives (400 - 30 - 8 - 17) / 30 = 11 rows.
  int rows = (r.Height() - g.cellHeight - ListLineHeight() / 2 - bar) / std::max(g.cellHeight, 1);
  int columns = (r.Width() - ListCharWidth() / 2 - bar) / std::max(g.cellWidth, 1);
  // Not more than the table has, and at least 1 even if the pane is too small or the table empty,
  // because other code subtracts 1 from these counts.
  rows = rows > g.RowCount() ? g.RowCount() : std::max(rows, 1);
  columns = columns > g.ColumnCount() ? g.ColumnCount() : std::max(columns, 1);
  g.visibleRows = std::max(rows, 1);
  g.visibleColumns = std::max(columns, 1);
  reports::SetGridScrollRanges();
  // Gives a newly filled grid its cursor; until then the keys and MoveTeamCursor do nothing.
  if (g.RowCount() > 0 && g.cursorRow < 0) g.cursorRow = 0;
  platform::InvalidateWindow(pane);
}

// Brings a table cell into view and reports where it then lies among the visible ones. True means
// the grid scrolled and the caller must repaint. False covers both a cell already in view and one
// outside the table; for the latter the outputs repeat the present cursor.
bool ScrollToTeamCell(int row, int column, int& visibleColumn, int& visibleRow) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  if (row < 0 || column < 0 || row >= g.RowCount() || column >= g.ColumnCount()) {
    visibleColumn = g.cursorColumn;
    visibleRow = g.cursorRow;
    return false;
  }
  const int firstColumn = services::ScrollToShow(g.firstColumn, std::max(g.visibleColumns - 1, 0), column);
  const int firstRow = services::ScrollToShow(g.firstRow, std::max(g.visibleRows - 1, 0), row);
  // If the grid will start at row 5, table row 14 becomes visible row 9.
  visibleColumn = column - firstColumn;
  visibleRow = row - firstRow;
  if (firstColumn == g.firstColumn && firstRow == g.firstRow) return false;
  const WindowHandle pane = TeamsPane();
  Message m;
  m.scrollCode = platform::ScrollCode::ThumbPosition;
  m.window = pane;
  // The scroll goes through the pane as if the thumb had been moved, so the bars follow. A
  // direction without a range has no bar to move.
  if (g.horizontalRange > 0) {
    m.id = Msg::HScroll;
    m.scrollPosition = firstColumn;
    platform::SendMsg(pane, m);
  }
  if (g.verticalRange > 0) {
    m.id = Msg::VScroll;
    m.scrollPosition = firstRow;
    platform::SendMsg(pane, m);
  }
  // Set directly as well, so the first cell matches the outputs even in a direction for which no
  // message was sent.
  g.firstColumn = firstColumn;
  g.firstRow = firstRow;
  return true;
}

// Takes visible positions and does not scroll; GoToTeamCell is the one for table positions. Rows
// beyond the data are refused, but the column's upper limit is not checked, so callers must pass a
// column in view.
void MoveTeamCursor(int visibleColumn, int visibleRow) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  if (g.cursorRow < 0 || g.firstRow + visibleRow >= Teams().rowCount || visibleRow < 0 || visibleColumn < 0) return;
  // The old cell is painted before the cursor changes, while its position is still known, and the
  // new one after. Just two cells are redrawn.
  PaintTeamCell(nullptr, g.cursorRow, g.cursorColumn, kCellLosesCursor);
  g.cursorColumn = visibleColumn;
  g.cursorRow = visibleRow;
  PaintTeamCell(nullptr, g.cursorRow, g.cursorColumn, kCellCursor);
}

void GoToTeamCell(int row, int column) {
  reports::ReportGrid& g = reports::CurrentReportGrid();
  int visibleColumn = 0;
  int visibleRow = 0;
  // After a scroll the whole pane is out of date, so the cursor is set directly and everything is
  // repainted; otherwise moving it between two cells is enough.
  if (ScrollToTeamCell(row, column, visibleColumn, visibleRow)) {
    g.cursorColumn = visibleColumn;
    g.cursorRow = visibleRow;
    platform::InvalidateWindow(TeamsPane());
    return;
  }
  MoveTeamCursor(visibleColumn, visibleRow);
}

void RepaintTeamCursor() {
  const reports::ReportGrid& g = reports::CurrentReportGrid();
  PaintTeamCell(nullptr, g.cursorRow, g.cursorColumn, kCellCursor);
}

// Rebuilds columns and rows from the entries already gathered. The scroll position is reset before
// sizing, because the old one may lie beyond the end of the new tables. If either build fails,
// nothing is repainted.
void RebuildTeamsView() {
  if (BuildTeamColumns() == 0 || !BuildTeamRows()) return;
  reports::ResetGridScroll();
  SizeTeamGridPane();
  platform::InvalidateWindow(TeamsPane());
  platform::InvalidateWindow(TeamsFrame());
}

// Opens one of the two views. A source of 0 asks the user, and a return command of 0 means no
// window is brought back at closing. Every early exit frees the tables, so a cancelled dialog
// leaves no half-built state behind.
void OpenTeachingTeams(int view, int source, int returnCommand) {
  auto& shell = services::ShellState();
  FreeTeamTables();
  TeachingTeamsState& s = Teams();
  // Set before PrepareTeams and the creation of the frame, because the rows, the pane's class and
  // the drag box depend on the view.
  s.view = view;
  if (!RegisterTeachingTeamsClasses() || !PrepareTeams(view, source)) {
    FreeTeamTables();
    return;
  }
  s.returnCommand = returnCommand;
  if (view == kTeamsBySubjects) {
    // The subjects view takes an undo snapshot before its window appears; the teachers view takes
    // none.
    model::TakeUndoSnapshot(kTeamsUndoAction, -1);
    services::pref::SetByte(services::pref::kChangeQuestionOptions,
                            services::pref::Byte(services::pref::kChangeQuestionOptions) & ~services::pref::kDoNotAskAgainBit);
  }
  ClampTeamCellSize();
  // The height must be known before the frame exists, since the first layout uses it. Zero leaves
  // the choice to the layout.
  s.splitter = TeamsFromUnits() ? services::pref::Int16(services::pref::kTeamsSplitter) : 0;
  reports::ResetGridScroll();
  const bool subjects = view == kTeamsBySubjects;
  const WindowHandle frame = services::CreateWorkFrame(subjects ? kTeamsSubjectsClass : kTeamsTeachersClass, TeamsTitle(), kTeamsPlacement);
  if (frame == platform::kNoWindow) {
    FreeTeamTables();
    return;
  }
  services::MakeWorkWindow(frame, subjects ? kTeamsSubjectsKind : kTeamsTeachersKind);
  services::ResetWorkStatusHelp();
  CheckTeamsMenu();
  if (TeamsFromUnits()) RenameGoToMenuItems();
  // Nothing is picked and no drag is under way; a pick is an index, so -1 stands for none.
  s.pick = -1;
  s.dragArmed = false;
  s.boxShown = false;
  services::ShowWorkFrameAtPlacement(frame, kTeamsPlacement);
  LayoutTeachingTeamsWindow();
  OnActivateTeams();
  shell.currentCommandId = subjects ? kTeamsBySubjectsCommand : kTeamsByTeachersCommand;
  // Set last, so a frame closed before this point does not send the return command.
  s.openedNormally = true;
}

namespace {

// A request of the blocks or units window waiting for the main window's
// command: the data source and the window to bring back.
struct PendingTeams {
  int source = 0;
  int returnCommand = 0;
};
// Holds a single request: a second one made before the first has run replaces it.
PendingTeams& Pending() {
  static PendingTeams pending;
  return pending;
}

}  // namespace

// The command number has no room for the source and the return command, so they wait in Pending
// until the posted command is run. Posting lets the calling window finish its own work first.
void RequestTeachingTeams(int command, int source, int returnCommand) {
  Pending() = {source, returnCommand};
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(command));
}

void RunTeachingTeamsCommand(int command) {
  const PendingTeams pending = Pending();
  // Cleared before opening, so a later command given without a request finds zeros: the user is
  // then asked for the source, and closing brings no window back.
  Pending() = PendingTeams{};
  OpenTeachingTeams(command == kTeamsByTeachersCommand ? kTeamsByTeachers : kTeamsBySubjects, pending.source, pending.returnCommand);
}

// The hook is shared by the program's windows, so it first checks that one of the two team windows
// is the current work window. It then answers true for header columns.
void RegisterTeamHeaderLines() {
  ui::Notifications().crossTotalsThickColumn = [](int visibleColumn) {
    const int kind = services::WorkWindowKind();
    return (kind == kTeamsSubjectsKind || kind == kTeamsTeachersKind) && IsTeamHeaderAtVisible(visibleColumn);
  };
}

// Called on each opening. The two frame classes share one procedure and the two pane classes
// another; a view is told apart by the shared state, not by its class.
bool RegisterTeachingTeamsClasses() {
  static const services::WorkWindowClass kClasses[] = {{kTeamsSubjectsClass, TeachingTeamsWndProc, false},
                                                       {kTeamsTeachersClass, TeachingTeamsWndProc, false},
                                                       {kTeamsSubjectsPaneClass, TeamGridPaneProc, true},
                                                       {kTeamsTeachersPaneClass, TeamGridPaneProc, true}};
  RegisterTeamHeaderLines();
  return ui::RegisterSplitterBarClasses() && services::RegisterWorkWindowClasses(kClasses);
}

}  // namespace tutorships
