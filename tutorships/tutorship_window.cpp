// The frame of the tutorship window of groups (1157) or of teachers (1158):
// opened on the tutorship tables of the blocks or units the user chooses,
// its two header lines over the grid pane, the names pane at its left, its
// commands, keys and wheel, and closing, which frees the tables.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "reports/reports.h"
#include "services/command_table.h"
#include "services/main_window_command.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "services/program_preferences.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "tutorships/tutorship_window.h"
#include "tutorships/tutorships.h"
#include "ui/child_windows.h"
#include "ui/element_chooser.h"
#include "ui/notifications.h"
#include "ui/text_search_dialog.h"
#include "ui/wheel_scrolling.h"

namespace tutorships {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Drives one window through its whole life. OpenTutorshipWindow fixes the kind, has
// BuildWindowTables fill the tables and then creates the frame, whose procedure hands each message
// to a handler. The cursor commands work out a row or a cell, change the shared list view, set the
// scroll bar to match and have the panes repainted. A row's relations are not stored here but
// asked of the tables each time, so the tables must live until OnDestroyTutorships frees them.
// Groups and teachers share the code: the kind in the single TutorshipWindowState picks the title,
// the placement, the help and the elements searched.
constexpr int kGroupsPlacement = 21;  // also the window kind
constexpr int kTeachersPlacement = 22;
constexpr int kStrGroupsTitle = 560;
constexpr int kStrTeachersTitle = 561;
constexpr int kStrGroupLabel = 12609;    // "Grup: "
constexpr int kStrTeacherLabel = 12611;  // "Prof: "
constexpr int kStrSubjectLabel = 12608;  // "Asig: "
constexpr int kStrGoTo = 504;            // "Ir a..."
constexpr int kGroupLabelId = 201;
constexpr int kTeacherLabelId = 203;
constexpr int kSubjectLabelId = 200;
constexpr int kTimetableFile = 6;
constexpr int kCellStep = 3;
constexpr int kCellSizeChangedFlags = 6;
constexpr int kTitleBytes = 256;

constexpr int kCmdSave = 1333;
constexpr int kCmdSaveAs = 1004;
constexpr int kCmdPrint = 1830;
constexpr int kCmdClose = 1831;
constexpr int kCmdQuit = 1059;
constexpr int kCmdGoTo = 1836;
constexpr int kCmdFirstCell = 1837;
constexpr int kCmdLastCell = 1838;
constexpr int kCmdNextError = 1840;
constexpr int kCmdFindTeacher = 1537;
constexpr int kCmdFindGroup = 1244;
constexpr int kCmdHelp = 1161;
constexpr int kCmdNotes = 999;

ui::ListViewState& FrameView() { return TutorshipWindow().view; }
// Any kind other than groups counts as teachers in the helpers below. They read the shared state,
// so the kind must be set before a placement, a title or a help context is asked for.
bool GroupsWindow() { return TutorshipWindow().kind == model::kGroups; }
int Placement() { return GroupsWindow() ? kGroupsPlacement : kTeachersPlacement; }
int HelpContext() { return GroupsWindow() ? kOpenGroupTutorships : kOpenTeacherTutorships; }

// The blocks or units label arrives as code page 1252 bytes with its length, and is converted to
// UTF-8 before it joins the resource text.
std::string WindowTitle() {
  char label[32] = "";
  const int length = model::AppendBlocksUnitsLabel(label);
  return services::LoadResString(GroupsWindow() ? kStrGroupsTitle : kStrTeachersTitle) +
         platform::Utf8From1252(std::string(label, static_cast<std::size_t>(length)));
}

// The header uses the bold font because TutorshipCharWidth and TutorshipLineHeight measure that
// same font; with another font the positions counted in characters would no longer fit the text.
WindowHandle MakeStatic(WindowHandle frame, int id, const std::string& text) {
  const WindowHandle control = ui::MakeChildStatic(frame, id, text);
  platform::SetControlFont(control, services::ShellState().fonts.boldFont);
  return control;
}

// A label as wide as its text at x on the line, and its field one width
// after it.
int PlaceLabel(WindowHandle frame, int id, int x, int line) {
  const int w = TutorshipCharWidth();
  const int h = TutorshipLineHeight();
  // Counted in code page 1252, where a character is one byte; the UTF-8 length would count an
  // accented letter twice and make the label too wide.
  const int chars = static_cast<int>(platform::Cp1252FromUtf8(platform::WindowTitle(platform::ChildById(frame, id))).size());
  platform::MoveWindowTo(platform::ChildById(frame, id), {x, line * h, x + chars * w, line * h + h});
  return x + chars * w + w;
}

void PlaceField(WindowHandle frame, int id, int x, int chars, int line) {
  const int h = TutorshipLineHeight();
  platform::MoveWindowTo(platform::ChildById(frame, id), {x, line * h, x + chars * TutorshipCharWidth(), line * h + h});
}

// Only the labels and the minimum get their text here. The four fields about the cursor cell start
// empty and are filled when the cursor cell is shown.
void MakeHeader(WindowHandle frame) {
  MakeStatic(frame, kGroupLabelId, services::LoadResString(kStrGroupLabel));
  MakeStatic(frame, kTeacherLabelId, services::LoadResString(kStrTeacherLabel));
  MakeStatic(frame, kSubjectLabelId, services::LoadResString(kStrSubjectLabel));
  for (int id : {kSubjectField, kGroupField, kCellField, kTeacherField}) MakeStatic(frame, id, "");
  MakeStatic(frame, kMinimumField, MinimumTutorshipClassesLine());
}

// The group's field stops short of the teacher's label, which it would
// otherwise cover.
void PlaceHeader(WindowHandle frame) {
  const int w = TutorshipCharWidth();
  const int groupField = PlaceLabel(frame, kGroupLabelId, 0, 0);
  // With a six-character label the group's field starts at column 7 and gets min(49, 51 - 7 - 1) =
  // 43 characters. It ends at column 50, one short of the teacher's label at 51.
  PlaceField(frame, kGroupField, groupField, std::min(49, 51 - groupField / w - 1), 0);
  PlaceField(frame, kTeacherField, PlaceLabel(frame, kTeacherLabelId, 51 * w, 0), 49, 0);
  PlaceField(frame, kCellField, w, 5, 1);
  PlaceField(frame, kSubjectField, PlaceLabel(frame, kSubjectLabelId, 10 * w, 1), 50, 1);
  PlaceField(frame, kMinimumField, 72 * w, 62, 1);
}

WindowHandle MakePane(WindowHandle frame, const char* className, int id, std::uint32_t style) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | style;
  spec.parent = frame;
  spec.id = id;
  // A placeholder size: the frame's size handler gives both panes their real rectangles.
  spec.rect = {0, 0, 1, 1};
  return platform::CreateAppWindow(spec);
}

// Runs inside the creation of the frame, before OpenTutorshipWindow has its handle, so the handles
// are stored in the shared state here. The header is placed once because its positions depend on
// the font and not on the size of the frame.
std::intptr_t OnCreateTutorships(WindowHandle frame) {
  TutorshipWindowState& s = TutorshipWindow();
  s.frame = frame;
  s.names = MakePane(frame, kNamesPaneClass, kNamesPaneId, 0);
  s.pane = MakePane(frame, kTutorshipPaneClass, kTutorshipPaneId, platform::kStyleVScroll | platform::kStyleHScroll);
  services::ShellState().workStatusBar = platform::CreateStatusBar(frame, kTutorshipStatusId);
  MakeHeader(frame);
  PlaceHeader(frame);
  return 0;
}

void OnSizeTutorships(const Message& m) {
  if (m.sizeKind != platform::SizeKind::Minimised) {
    const int w = TutorshipCharWidth();
    // The panes start one pixel below the two header lines. With lines of 16 pixels and characters
    // of 8, top is 33, the names pane ends at x = 152 and the grid pane takes the rest of the
    // width.
    const int top = 2 * TutorshipLineHeight() + 1;
    const WindowHandle bar = platform::ChildById(m.window, kTutorshipStatusId);
    const int barHeight = platform::StatusBarHeight(bar);
    platform::MoveWindowTo(bar, {0, m.size.height - barHeight, m.size.width, m.size.height});
    // However small the frame gets, the panes keep a height of at least one pixel, and the grid
    // pane below a width of at least one.
    const int bottom = std::max(m.size.height - barHeight - 1, top + 1);
    platform::MoveWindowTo(TutorshipWindow().names, {0, top, 19 * w, bottom});
    platform::MoveWindowTo(TutorshipWindow().pane, {19 * w, top, std::max(m.size.width, 19 * w + 1), bottom});
  }
  services::SaveWindowPlacement(Placement(), m.window);
}

// ---- Cursor moves.

void PutCursorOnRow(int position) {
  // The kit chooses the first visible row and the cursor's place in it; the scroll bar does not
  // follow by itself, so it is set before the repaint.
  ui::PlaceListCursorOnRow(FrameView(), position, TutorshipListCount());
  platform::SetScrollBarPosition(TutorshipWindow().pane, platform::ScrollBarKind::Vertical, FrameView().firstRow);
  RefreshTutorshipWindow();
}

// The cursor on a cell of its row, the columns scrolled the least that shows it.
void PutCursorOnCell(int cell) {
  ui::ListViewState& v = FrameView();
  if (cell < v.firstColumn) v.firstColumn = cell;
  // With firstColumn 2 and 4 visible columns, cell 7 lies beyond the last one shown, 5.
  // firstColumn becomes 7 - 4 + 1 = 4 and cursorColumn 3, the last visible column.
  if (cell >= v.firstColumn + v.visibleColumns) v.firstColumn = cell - v.visibleColumns + 1;
  v.firstColumn = std::clamp(v.firstColumn, 0, std::max(v.horizontalExtent, 0));
  // cursorColumn counts from the first visible column, so it is worked out after the clamp;
  // firstColumn plus cursorColumn must always give the cell.
  v.cursorColumn = cell - v.firstColumn;
  platform::SetScrollBarPosition(TutorshipWindow().pane, platform::ScrollBarKind::Horizontal, v.firstColumn);
  RefreshTutorshipWindow();
}

void GoToRowAsked(WindowHandle frame) {
  // The bounds are shared with the number dialog and must be set before it is asked. The user
  // counts rows from 1, so an answer of 5 goes to position 4, and an answer of 0 or less leaves
  // the cursor alone.
  services::NumberDialogBounds() = {1, std::max(TutorshipListCount(), 1)};
  const int n = services::AskNumberBetween(frame, 1, kStrGoTo);
  if (n > 0) PutCursorOnRow(std::min(n, TutorshipListCount()) - 1);
}

// Serves both find commands: the window's kind, not the command, decides what is searched. A
// negative result leaves the cursor where it was.
void FindElement(WindowHandle frame) {
  const int found = ui::FindInElementList(frame, TutorshipWindow().kind, ui::AbsoluteCursorRow(FrameView()));
  if (found >= 0) PutCursorOnRow(found);
}

// "Posible error": the next cell of a possible error from the cell after
// the cursor, row after row, wrapping to the first row; the cursor row is
// looked through again from its first cell last.
void GoToNextPossibleError() {
  const ui::ListViewState& v = FrameView();
  const int count = TutorshipListCount();
  if (v.cursorRow < 0 || count == 0) return;
  const int cursorRow = ui::AbsoluteCursorRow(v);
  // The start cell and the cursor row are copied before the search because v refers to the live
  // view, which changes once a cell is found.
  int start = v.firstColumn + v.cursorColumn + 1;
  // Runs count + 1 times so that the cursor row comes up twice. With 3 rows and the cursor on row
  // 1, cell 2, it looks at row 1 from cell 3, then at rows 2, 0 and 1 from cell 0. A lone error
  // under the cursor is therefore found again, and with no error the cursor stays.
  for (int step = 0; step <= count; ++step, start = 0) {
    const int position = (cursorRow + step) % count;
    const std::vector<TutorshipPair> relations = TutorshipRowRelations(position);
    for (int i = start; i < static_cast<int>(relations.size()); ++i) {
      if (!IsPossibleTutorshipError(relations[static_cast<std::size_t>(i)])) continue;
      ui::PlaceListCursorOnRow(FrameView(), position, count);
      platform::SetScrollBarPosition(TutorshipWindow().pane, platform::ScrollBarKind::Vertical, FrameView().firstRow);
      PutCursorOnCell(i);
      return;
    }
  }
}

// A size command: the width in steps of 3 pixels within 30 to 40
// character widths, the height by a pixel within 1 to 2 lines.
void ChangeCellSize(int command) {
  const int w = TutorshipCharWidth();
  const int h = TutorshipLineHeight();
  int width = services::pref::Int16(kTutorshipCellWidthPreference);
  int height = services::pref::Int16(kTutorshipCellHeightPreference);
  // The limits are strict so that a whole step still fits. With characters of 8 pixels a width of
  // 316 grows to 319 and then stays, since the next step would pass 320; on the way down 244
  // shrinks to 241 and stops above 240.
  if (command == kCmdWiderCells && width < 40 * w - kCellStep) width += kCellStep;
  if (command == kCmdNarrowerCells && width > 30 * w + kCellStep) width -= kCellStep;
  if (command == kCmdTallerCells && height < 2 * h) ++height;
  if (command == kCmdShorterCells && height > h) --height;
  services::pref::SetInt16(kTutorshipCellWidthPreference, width);
  services::pref::SetInt16(kTutorshipCellHeightPreference, height);
  // The new size must be in the preferences before this call and the layout, which work from the
  // stored values. The flags are added with an or, so changes already marked stay marked.
  reports::ClampGridCellSize();
  LayoutTutorshipGrid();
  model::Model().modifiedFlags |= kCellSizeChangedFlags;
}

void PrintWindowList(WindowHandle frame) {
  // The question is optional: when no callback is set the list is printed at once, and when one is
  // set its refusal cancels the print.
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  if (confirm && !confirm()) return;
  PrintTutorshipWindowList(frame, TutorshipWindow().kind);
}

void SaveTutorshipTimetable(int mode) { files::ChooseDataFile(services::ShellState().mainWindow, kTimetableFile, mode); }

void PutCursorOnLastCell(WindowHandle, int) {
  // A row of 5 relations gives cell 4. A row without relations would give -1, which is raised to
  // cell 0.
  PutCursorOnCell(std::max(static_cast<int>(TutorshipRowRelations(ui::AbsoluteCursorRow(FrameView())).size()) - 1, 0));
}

using TutorshipHandler = void (*)(WindowHandle frame, int command);
// The first entry covers a range of commands, from the first to the last scroll command; the
// others stand for one command each. Close is sent, so this frame is gone when the handler
// returns, while quit is posted to the main window and handled after it.
// TutorshipWindowCommandBuilt looks in this same table, so a new entry serves both.
constexpr services::CommandHandler<TutorshipHandler> kTutorshipCommands[] = {
    {services::kFirstScrollCommand, [](WindowHandle, int command) { services::DoScrollCommand(command, TutorshipWindow().pane); },
     services::kLastScrollCommand},
    {kCmdSave, [](WindowHandle, int) { SaveTutorshipTimetable(1); }},
    {kCmdSaveAs, [](WindowHandle, int) { SaveTutorshipTimetable(3); }},
    {kCmdPrint, [](WindowHandle frame, int) { PrintWindowList(frame); }},
    {kCmdClose, [](WindowHandle frame, int) { platform::SendMsg(frame, platform::CloseMessage()); }},
    {kCmdQuit, [](WindowHandle, int) { platform::PostMsg(services::ShellState().mainWindow, platform::CloseMessage()); }},
    {kCmdGoTo, [](WindowHandle frame, int) { GoToRowAsked(frame); }},
    {kCmdFirstCell, [](WindowHandle, int) { PutCursorOnCell(0); }},
    {kCmdLastCell, PutCursorOnLastCell},
    {kCmdNextError, [](WindowHandle, int) { GoToNextPossibleError(); }},
    {kCmdFindTeacher, [](WindowHandle frame, int) { FindElement(frame); }},
    {kCmdFindGroup, [](WindowHandle frame, int) { FindElement(frame); }},
    {kCmdWiderCells, [](WindowHandle, int command) { ChangeCellSize(command); }},
    {kCmdNarrowerCells, [](WindowHandle, int command) { ChangeCellSize(command); }},
    {kCmdTallerCells, [](WindowHandle, int command) { ChangeCellSize(command); }},
    {kCmdShorterCells, [](WindowHandle, int command) { ChangeCellSize(command); }},
    {kCmdHelp, [](WindowHandle, int command) { services::PostMainWindowCommand(command); }},
    {kCmdNotes, [](WindowHandle, int command) { services::PostMainWindowCommand(command); }},
};

// False means that no entry has the command; the window procedure then passes the message to the
// default procedure.
bool OnTutorshipCommand(WindowHandle frame, int command) {
  return services::RunCommandHandler(kTutorshipCommands, command, frame, command);
}

// ---- Keys and wheel.

// The keys of the list pane; none with Ctrl, whose keys are the menu's.
void OnKeyTutorships(const Message& m) {
  if ((m.modifiers & platform::mod::kControl) == 0) ui::OnListPaneKey(TutorshipListPane(), m);
}

// Type-ahead: the next row, cyclically, whose element's abbreviation
// begins with the character.
void JumpToRowByInitial(int character, bool) {
  ui::ListViewState& v = FrameView();
  const int count = TutorshipListCount();
  // Code points up to 255 are the same characters in code page 1252.
  if (character > 255) return;
  const unsigned char wanted = platform::Upper1252(static_cast<unsigned char>(character));
  const int cursor = ui::AbsoluteCursorRow(v);
  // Starting at step 1 makes a repeated letter walk through the matching rows; the cursor's own
  // row is tried last. An empty list never enters the loop, so the remainder is not taken by zero.
  for (int step = 1; step <= count; ++step) {
    const int position = (cursor + step) % count;
    const std::uint8_t* record = model::ElementRecordAt(TutorshipWindow().kind, TutorshipRowElement(position));
    // The comparison takes the first byte of the record, with both sides in upper case, so the
    // case typed does not matter.
    if (platform::Upper1252(record[0]) != wanted) continue;
    // A row already in view needs no scrolling: with firstRow 10, position 12 is visible row 2,
    // and only the old and the new cursor rows are painted. Otherwise the view scrolls and
    // everything is repainted.
    if (position >= v.firstRow && position < v.firstRow + v.visibleRows) {
      MoveTutorshipCursor(v.cursorColumn, position - v.firstRow);
    } else {
      ui::ClampScrollWindow(v.firstRow, v.cursorRow, v.visibleRows, position, v.verticalExtent);
      platform::SetScrollBarPosition(TutorshipWindow().pane, platform::ScrollBarKind::Vertical, v.firstRow);
      RefreshTutorshipWindow();
    }
    return;
  }
}

void OnCharTutorships(const Message& m) {
  // Type-ahead is set on a local copy of the list pane, so it applies to this character message
  // alone.
  ui::ListPane list = TutorshipListPane();
  list.typeAhead = JumpToRowByInitial;
  ui::OnListPaneChar(list, m);
}

void OnWheelTutorships(const Message& m) {
  ui::ListViewState& v = FrameView();
  const WindowHandle pane = TutorshipWindow().pane;
  // Ctrl turns the wheel sideways, and the cursor keeps its visible column. When there are no
  // columns to scroll, Ctrl has no effect and the rows scroll instead.
  if ((m.modifiers & platform::mod::kControl) != 0 && v.horizontalExtent != 0) {
    v.firstColumn = ui::ScrollHorzByWheel(m.wheelDelta, pane, v.horizontalExtent);
  } else if (v.verticalExtent != 0) {
    // The cursor's absolute row is taken before firstRow changes, so that it stays on its element
    // while that is in view. With 8 visible rows and the cursor on row 12, scrolling to firstRow
    // 13 gives -1, clamped to 0, and the cursor moves to row 13; scrolling to 4 gives 8, clamped
    // to 7, which is row 11.
    const int cursor = ui::AbsoluteCursorRow(v);
    v.firstRow = ui::ScrollVertByWheel(m.wheelDelta, pane, v.verticalExtent);
    v.cursorRow = std::clamp(cursor - v.firstRow, 0, v.visibleRows - 1);
  }
  RefreshTutorshipWindow();
}

std::intptr_t OnControlColourTutorships(const Message& m) {
  m.controlColour->text = platform::SystemColour(platform::SysColour::WindowText);
  m.controlColour->background = platform::SystemColour(platform::SysColour::Window);
  return 1;
}

void OnCloseTutorships(WindowHandle frame) {
  // The placement is saved before the frame is destroyed, because destroying it resets the state
  // and with it the kind that Placement reads. The main window is activated first so that the
  // focus stays in the program.
  services::SaveWindowPlacement(Placement(), frame);
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(frame);
}

// Runs however the frame is destroyed, so the cleanup belongs here and not in the close handler.
// Resetting the state also drops the handles of the destroyed panes.
void OnDestroyTutorships() {
  services::ForgetWorkWindow();
  FreeTutorshipTables(true);
  TutorshipWindow() = TutorshipWindowState{};
  services::ShellState().helpContextId = 0;
}

std::intptr_t ProgHorTutGrPrWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateTutorships(m.window);
    case Msg::Size: OnSizeTutorships(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(Placement(), m.window); return 0;
    case Msg::KeyDown: OnKeyTutorships(m); return 0;
    case Msg::Char: OnCharTutorships(m); return 0;
    case Msg::MouseWheel: OnWheelTutorships(m); return 0;
    case Msg::ControlColour: return OnControlColourTutorships(m);
    case Msg::Command: return OnTutorshipCommand(m.window, m.commandId) ? 0 : platform::DefaultProcedure(m);
    case Msg::InitMenu: ShowTutorshipCursorCell(); return 0;
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::Activate: case Msg::SetFocus:
      services::ShellState().helpContextId = HelpContext();
      return platform::DefaultProcedure(m);
    case Msg::SysCommand:
      // Closing from the title bar or the system menu asks the main window to close, not just this
      // frame; returning 0 keeps the default procedure from sending the frame its own close
      // message. The window's close command sends Msg::Close directly and ends this window alone.
      if (m.sysCommand == platform::SysCommandCode::Close) {
        platform::PostMsg(services::ShellState().mainWindow, platform::CloseMessage());
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Close: OnCloseTutorships(m.window); return 0;
    case Msg::Destroy: OnDestroyTutorships(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

bool RegisterTutorshipClasses() {
  if (!RegisterTutorshipPanes()) return false;
  // A window class can be registered only once under its name, so later openings stop here.
  if (platform::WindowClassRegistered(kTutorshipFrameClass)) return true;
  platform::WindowClass c;
  c.name = kTutorshipFrameClass;
  c.procedure = ProgHorTutGrPrWndProc;
  c.menuName = kTutorshipMenu;
  return platform::RegisterWindowClass(c);
}

WindowHandle CreateTutorshipFrame() {
  services::ShellStateData& shell = services::ShellState();
  const services::WindowPlacement place = services::ReadWindowPlacement(Placement());
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kTutorshipFrameClass;
  spec.title = WindowTitle();
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  // The stored place is relative to the work area's origin: with the origin at (0, 40), a place of
  // (10, 20) sized 800 by 600 becomes the edges 10, 60, 810, 660. A width of 0 means there is no
  // usable place, and the system chooses one.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  return platform::CreateAppWindow(spec);
}

// The tables of the data source the user chooses, with its offsets; false
// (nothing kept) when cancelled or out of memory.
bool BuildWindowTables(int kind) {
  const int source = ChooseTutorshipSource(services::ShellState().mainWindow);
  // The order matters: the relations can be counted only once the tables exist, and each failure
  // skips the rest. A failed build leaves what it had allocated, so the tables are freed below in
  // that case too.
  if (source > 0 && BuildTutorshipTables(source) != 0 && CountTutorshipsPerElement(kind) != 0) return true;
  FreeTutorshipTables(true);
  return false;
}

}  // namespace

// A single state serves the frame and its panes, so only one tutorship window can be open at a
// time.
TutorshipWindowState& TutorshipWindow() {
  static TutorshipWindowState state;
  return state;
}

// At least 1, as is the line height, because PlaceHeader divides by the width and the layout
// multiplies by both.
int TutorshipCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }
int TutorshipLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }

int TutorshipListCount() { return model::ElementCountOfKind(TutorshipWindow().kind); }

// Rows follow the display order, so a row's position is not its element number; go through this
// before asking for a record or for relations.
int TutorshipRowElement(int position) { return model::ElementAtOrderPosition(TutorshipWindow().kind, position); }

std::vector<TutorshipPair> TutorshipRowRelations(int position) {
  // A position outside the list gives no relations, so callers may pass the cursor row of an empty
  // list.
  if (position < 0 || position >= TutorshipListCount()) return {};
  return TutorshipRelationsOf(TutorshipWindow().kind, TutorshipRowElement(position));
}

bool IsPossibleTutorshipError(const TutorshipPair& pair) {
  // With a minimum of 2, a principal pair with 1 class alone and 3 shared is doubtful, since
  // shared classes do not count there. For a co-tutor they do: 0 alone and 1 shared passes, unless
  // the teacher is also the group's tutor.
  if (pair.type == kSecondaryTutor) return model::IsTutorAlsoCoTutor(pair.teacher, pair.group) != 0 || pair.alone + pair.shared == 0;
  return pair.alone < MinimumTutorshipClasses();
}

platform::WindowHandle OpenTutorshipWindow(int kind) {
  if (!RegisterTutorshipClasses()) return platform::kNoWindow;
  TutorshipWindowState& s = TutorshipWindow();
  s = TutorshipWindowState{};
  s.kind = kind == model::kTeachers ? model::kTeachers : model::kGroups;
  // The kind must be set first, because the list count depends on it. A saved cursor beyond the
  // end goes to the last row, and an empty list gives 0.
  s.view.cursorRow = std::clamp(model::ListCursorOf(s.kind), 0, std::max(TutorshipListCount() - 1, 0));
  if (!BuildWindowTables(s.kind)) return platform::kNoWindow;
  reports::ClampGridCellSize();
  const WindowHandle w = CreateTutorshipFrame();
  if (w == platform::kNoWindow) {
    FreeTutorshipTables(true);
    s = TutorshipWindowState{};
    return w;
  }
  services::ShellStateData& shell = services::ShellState();
  services::MakeWorkWindow(w, Placement());
  shell.workStatusBar = platform::ChildById(w, kTutorshipStatusId);
  shell.workAccelerators = platform::LoadAcceleratorResource(kTutorshipFrameClass);
  // Removes the find command of the other kind, since FindElement searches only the kind of this
  // window.
  platform::RemoveMenuItem(platform::WindowMenu(w), platform::MenuItemRef::Id(GroupsWindow() ? kCmdFindTeacher : kCmdFindGroup));
  services::ResetWorkStatusHelp();
  const services::WindowPlacement place = services::ReadWindowPlacement(Placement());
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  // The layout comes after the window is shown: a maximised frame has resized its panes by then,
  // and the visible rows and columns depend on that size.
  LayoutTutorshipGrid();
  services::ShowStatusText(services::kStrFileLabel);
  shell.helpContextId = HelpContext();
  return w;
}

bool TutorshipWindowCommandBuilt(int command) { return services::FindCommandHandler(kTutorshipCommands, command) != nullptr; }

}  // namespace tutorships
