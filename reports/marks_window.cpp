// The frame of the marks window (ProgHorIntAdmNoes): the grid pane above a
// splitter bar, the list of the selected cell's teachers below it, the keys
// and commands, and closing, which keeps the splitter's place.
#include "reports/marks_window.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/text1252.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "print/marks_not_respected.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_frame_commands.h"
#include "reports/report_window_frame.h"
#include "services/command_table.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/child_windows.h"
#include "ui/editor_requests.h"
#include "ui/owner_draw.h"
#include "ui/preferences_popup.h"

namespace reports {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kMarksFrameClass = "ProgHorIntAdmNoes";
constexpr const char* kMarksAccelerators = "Menu_IntAdmNoes";
constexpr int kStrMarksCaption = 735;
constexpr int kStrPrintTeachersPerCell = 4122;  // "¿Imprimir los profesores en cada casilla?"
constexpr int kSplitterPreference = 268;  // signed 16-bit: the grid pane's height
constexpr int kMarksSplitBarHeight = 4;
constexpr int kShowPreferencesCommand = 1328;
constexpr int kGoToEditorCommand = 1400;
constexpr int kSplitterUpCommand = 1703;
constexpr int kSplitterDownCommand = 1704;
constexpr int kHideFixedCommand = 2573;
constexpr int kEditorCommand = 1143;
// A list item's data packs the teacher in the low 16 bits and the flag byte above them: teacher 12
// with flags 1 is 65548. FillMarkTeachersList packs it; SelectedListTeacher and DrawTeacherItem
// take it apart.
constexpr int kTeacherBits = 0xFFFF;
constexpr int kFlagShift = 16;

int MarksFrameLineHeight() { return std::max(services::ShellState().fonts.boldLineHeight, 1); }
int MarksFrameCharWidth() { return std::max(services::ShellState().fonts.boldCharWidth, 1); }

// The teacher chosen in the list, or -1.
int SelectedListTeacher() {
  const WindowHandle list = MarksWindow().list;
  const int item = platform::ListCurrent(list);
  return item < 0 ? -1 : static_cast<int>(platform::ListItemData(list, item) & kTeacherBits);
}

int ClientHeight(WindowHandle frame) { return platform::ClientRect(frame).Height(); }

// Runs after a layout, a change of the list's selection or content, and before a menu opens,
// because the state of these items depends on the chosen teacher and the splitter's place.
void EnableMarksMenuItems(WindowHandle frame) {
  const platform::MenuHandle menu = platform::WindowMenu(frame);
  const MarksWindowState& s = MarksWindow();
  const auto state = [](bool on) { return on ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey; };
  // Greater than 0 rules out both -1, no selection, and the unused number 0.
  const bool teacher = SelectedListTeacher() > 0;
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kShowPreferencesCommand), state(teacher));
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kGoToEditorCommand), state(teacher));
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kSplitterUpCommand), state(s.splitter > MarksFrameLineHeight()));
  platform::EnableMenuItem(menu, platform::MenuItemRef::Id(kSplitterDownCommand),
                           state(s.splitter < ClientHeight(frame) - MarksFrameLineHeight()));
}

void UpdateFixedMarksMenuCheck(WindowHandle frame) {
  platform::CheckMenuItem(platform::WindowMenu(frame), platform::MenuItemRef::Id(kHideFixedCommand), FixedMarksHidden());
}

// Places pane, bar and list from the one splitter value. It needs the child windows that
// OnCreateMarks makes, and ends with the menu, since the splitter limits depend on the new height.
void LayoutMarksWindow(WindowHandle frame, int width, int height) {
  MarksWindowState& s = MarksWindow();
  const int lh = MarksFrameLineHeight();
  // At least one text line must remain on either side. With a height of 400 and lines of 16 the
  // valid range is 16 to 384; a stored 0, or a place lost when the window shrinks, becomes 300.
  // The corrected value is kept and later saved as the preference.
  if (s.splitter < lh || s.splitter > height - lh) s.splitter = height * 3 / 4;
  platform::MoveWindowTo(s.pane, {0, 0, width, s.splitter});
  platform::MoveWindowTo(platform::ChildById(frame, kMarksSplitBar), {0, s.splitter, width, s.splitter + kMarksSplitBarHeight});
  // The maximum keeps the list's bottom from rising above its top when the window is too low for
  // the bar.
  platform::MoveWindowTo(s.list, {0, s.splitter + kMarksSplitBarHeight, width, std::max(height, s.splitter + kMarksSplitBarHeight)});
  EnableMarksMenuItems(frame);
}

void RelayoutMarks(WindowHandle frame) {
  const platform::Rect r = platform::ClientRect(frame);
  LayoutMarksWindow(frame, r.Width(), r.Height());
}

// Runs inside CreateAppWindow, so the handles are in the shared state before
// OpenMarksNotRespectedWindow goes on to lay the window out.
std::intptr_t OnCreateMarks(WindowHandle frame) {
  MarksWindowState& s = MarksWindow();
  s.frame = frame;
  s.pane = ui::MakeChildPane(frame, "ProgHorIntAdmNoesCuadro", kGridPaneId, platform::kStyleVScroll | platform::kStyleHScroll);
  ui::MakeChildPane(frame, "ProgHorDesplaz", kMarksSplitBar, platform::kStyleBorder);
  platform::ControlTemplate t;
  t.kind = platform::ControlKind::ListBox;
  t.className = "LISTBOX";
  t.id = kMarksTeacherList;
  t.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleVScroll | platform::kStyleBorder | platform::kListNotify |
            platform::kListOwnerDrawFixed | platform::kListHasStrings;
  s.list = platform::CreateControl(frame, t, {});
  platform::SetControlFont(s.list, services::ShellState().fonts.boldFont);
  // The list is drawn by its owner with one fixed item height, which has to match the bold font
  // used for the text.
  platform::SetListItemHeight(s.list, MarksFrameLineHeight());
  // Tab in the list hands the focus back to the frame, the counterpart of OnKeyMarks. True marks
  // the key as used up; other keys stay with the list, so its arrows still move the selection.
  platform::SetControlKeyFilter(s.list, [frame](platform::Message& key) {
    if (key.id != Msg::KeyDown || key.key != platform::key::kTab) return false;
    platform::GiveFocus(frame);
    return true;
  });
  return 0;
}

// Draws from the item's data, not from its string. A negative item number comes from an empty
// list, where there is nothing to draw.
void DrawTeacherItem(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr || item.item < 0) return;
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  canvas.FillRect(item.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight : platform::SysColour::Window)));
  canvas.SetTextColour(platform::SystemColour(selected ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  canvas.SetBackMode(platform::BackMode::Transparent);
  const int teacher = static_cast<int>(item.itemData & kTeacherBits);
  // The cast keeps the eight flag bits that were packed above the teacher number.
  const std::uint8_t flags = static_cast<std::uint8_t>(item.itemData >> kFlagShift);
  platform::Rect r = item.rect;
  canvas.DrawText(r, platform::Utf8From1252(MarkTeacherLine(flags, teacher)),
                  platform::kTextLeft | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

// The frame, not the pane, receives the keys: Tab goes to the teacher list and the rest moves the
// grid cursor, repainting rows through PaintMarksGridRow.
void OnKeyMarks(const Message& m) {
  if (m.key == platform::key::kTab) platform::GiveFocus(MarksWindow().list);
  else MoveGridCursorByKey(MarksWindow().pane, m.key, PaintMarksGridRow, m.modifiers);
}

// "No ver ?!N fijos": the statistics again, the list forgotten.
void ToggleFixedMarks(WindowHandle frame) {
  MarksWindowState& s = MarksWindow();
  // The setting has to change before the rebuild, because CountClass reads it while counting.
  SetFixedMarksHidden(!FixedMarksHidden());
  UpdateFixedMarksMenuCheck(frame);
  s.statistics = BuildMarksStatistics();
  // With no cell listed, the next paint of the selected row fills the teacher list from the new
  // figures; without this the cell would count as listed already and keep its old teachers.
  s.listedCell = -1;
  platform::InvalidateWindow(s.pane);
}

// Does nothing without a chosen teacher or while the popup is already open. The popup is placed by
// the list's top left corner in screen coordinates.
void ShowTeacherPreferences() {
  const int teacher = SelectedListTeacher();
  if (teacher <= 0 || platform::WindowVisible(ui::PreferencesPopup().window)) return;
  ui::ShowElementPopup(model::kTeachers, teacher, platform::ToScreen(MarksWindow().list, platform::Point{0, 0}));
}

// Hands the teacher and the listed cell to the editor, closes this window and asks the main window
// to open the editor.
void GoToTeacherInEditor(WindowHandle frame) {
  const int teacher = SelectedListTeacher();
  const MarksWindowState& s = MarksWindow();
  if (teacher <= 0 || s.listedCell < 0) return;
  const int periods = model::PeriodsPerDay();
  ui::SetEditorOpening(model::kTeachers, teacher);
  // Undoes the cell numbering: with 12 periods per day, cell 27 is day 2, period 3. This must come
  // before the close, which resets listedCell through OnDestroyMarks.
  ui::SetEditorOpeningCell(s.listedCell / periods, s.listedCell % periods);
  // Sent, so the window is gone on return; the editor command is posted and handled later from the
  // queue, after this handler has ended.
  platform::SendMsg(frame, platform::CloseMessage());
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(kEditorCommand));
}

void MoveSplitter(WindowHandle frame, int step) {
  // The limits match those that enable the menu items; the windows are moved again when
  // StepSplitBar reports a change.
  if (services::StepSplitBar(MarksWindow().splitter, step, MarksFrameLineHeight(), ClientHeight(frame))) RelayoutMarks(frame);
}

// "Imprimir...": the teachers of every cell, or the grid of the counts.
void PrintMarksWindow(WindowHandle frame) {
  // Yes prints the teachers, No prints the counts, and any other answer prints nothing.
  const int answer = services::AskYesNoCancelById(kStrPrintTeachersPerCell, services::kStyleYesNoCancel | services::kStyleQuestion);
  if (answer == platform::kAnswerYes) {
    print::PrintTeachersPerCell(frame, MarksWindow().statistics, FixedMarksHidden());
  } else if (answer == platform::kAnswerNo) {
    PrintMarksGrid(frame);
  }
}

using MarksHandler = void (*)(WindowHandle frame, int id);
// Read by both OnMarksCommand and MarksCommandBuilt, so a command added here is run and also
// reported as available.
constexpr services::CommandHandler<MarksHandler> kMarksCommands[] = {
    {1000, [](WindowHandle frame, int) { PrintMarksWindow(frame); }},
    {kHideFixedCommand, [](WindowHandle frame, int) { ToggleFixedMarks(frame); }},
    {kShowPreferencesCommand, [](WindowHandle, int) { ShowTeacherPreferences(); }},
    {kGoToEditorCommand, [](WindowHandle frame, int) { GoToTeacherInEditor(frame); }},
    {kSplitterUpCommand, [](WindowHandle frame, int) { MoveSplitter(frame, -1); }},
    {kSplitterDownCommand, [](WindowHandle frame, int) { MoveSplitter(frame, 1); }},
};

// Notifications of the teacher list are settled first, by its control id. Other ids go to the
// shared frame commands and then to this window's table; false sends the message on to the default
// procedure.
bool OnMarksCommand(WindowHandle frame, const Message& m) {
  if (m.commandId == kMarksTeacherList) {
    if (m.notifyCode == platform::notify::kListSelChange) EnableMarksMenuItems(frame);
    return true;
  }
  return OnReportFrameCommand(frame, m.commandId) || services::RunCommandHandler(kMarksCommands, m.commandId, frame, m.commandId);
}

void OnLeftButtonUpMarks(const Message& m) {
  if (!services::EndSplitBarDrag(kMarksSplitBar)) return;
  // The drop point is taken as it is, since LayoutMarksWindow corrects it: in a window 400 high
  // with lines of 16, a drop at 395 puts the splitter at 300.
  MarksWindow().splitter = m.point.y;
  RelayoutMarks(m.window);
}

// The placement is saved while the window still exists. The main window is activated before the
// destruction, so that the system doesn't pick another window to activate.
void OnCloseMarks(WindowHandle frame) {
  services::SaveWindowPlacement(kMarksPlacementRecord, frame);
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(frame);
}

// Undoes what OpenMarksNotRespectedWindow set up: the grid tables, the run tables, the stripped
// block elements and the shell's current command.
void OnDestroyMarks() {
  MarksWindowState& s = MarksWindow();
  services::ForgetWorkWindow();
  // Must precede the reset of the state on the next line, which sets the splitter to 0.
  services::pref::SetInt16(kSplitterPreference, s.splitter);
  s = {};
  FreeReportGridTables();
  model::FreeRunBoundTables();
  model::RestoreBlockElements(1);
  services::ShellState().helpContextId = 0;
  services::ShellState().currentCommandId = 0;
}

// Minimising this window minimises the main window instead; other system commands keep their
// default effect.
std::intptr_t OnSysCommandMarks(const Message& m) {
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

std::intptr_t ProgHorIntAdmNoesWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateMarks(m.window);
    case Msg::Size:
      // A minimised window is not laid out, because its tiny height would throw the splitter out
      // of range and lose the user's place.
      if (m.sizeKind != platform::SizeKind::Minimised) LayoutMarksWindow(m.window, m.size.width, m.size.height);
      services::SaveWindowPlacement(kMarksPlacementRecord, m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kMarksPlacementRecord, m.window); return 0;
    case Msg::KeyDown: OnKeyMarks(m); return 0;
    case Msg::MouseWheel: ScrollGridPaneByWheel(MarksWindow().pane, m); return 0;
    case Msg::MouseMove: services::FollowDraggedSplitBar(m, kMarksSplitBar); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUpMarks(m); return 0;
    case Msg::DrawItem:
      if (m.drawItem != nullptr) DrawTeacherItem(*m.drawItem);
      // Tells the system that the item was drawn.
      return 1;
    case Msg::Command: return OnMarksCommand(m.window, m) ? 0 : platform::DefaultProcedure(m);
    case Msg::InitMenu: EnableMarksMenuItems(m.window); return 0;
    case Msg::MenuSelect: services::ShowMenuHelpInStatus(m); return 0;
    case Msg::Activate: case Msg::SetFocus:
      services::ShellState().helpContextId = kMarksCommand;
      return platform::DefaultProcedure(m);
    case Msg::SysCommand: return OnSysCommandMarks(m);
    case Msg::Close: OnCloseMarks(m.window); return 0;
    case Msg::Destroy: OnDestroyMarks(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The pane's class comes first because OnCreateMarks needs it to create the child; if either
// registration fails, no window is opened.
bool RegisterMarksClasses() {
  if (!RegisterMarksGridPane()) return false;
  return RegisterReportFrameClass(kMarksFrameClass, ProgHorIntAdmNoesWndProc, kMarksAccelerators);
}

// Creates the frame without showing it; the opener does that once the shell knows the window.
WindowHandle CreateMarksFrame() {
  services::ShellStateData& shell = services::ShellState();
  const services::WindowPlacement place = services::ReadWindowPlacement(kMarksPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  platform::WindowSpec spec;
  spec.className = kMarksFrameClass;
  spec.title = services::LoadResString(kStrMarksCaption);
  spec.style = platform::kStyleOverlappedWindow;
  // The stored place is relative to the work area: with its origin at 0,80, a stored 10,20 of size
  // 600 by 400 gives the corners 10,100 and 610,500. A width of 0 counts as no stored place and
  // leaves the choice to the system.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width, o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  spec.parent = shell.mainWindow;
  return platform::CreateAppWindow(spec);
}

}  // namespace

// One state for the whole program, shared by frame, pane and print, so a single marks window can
// exist at a time. It outlives the window, and OnDestroyMarks resets it.
MarksWindowState& MarksWindow() {
  static MarksWindowState state;
  return state;
}

// Prepares the data, then creates, registers and shows the window. Once the block elements are
// stripped, each way out has to restore them: the early returns do so here, and after success
// OnDestroyMarks does.
WindowHandle OpenMarksNotRespectedWindow() {
  if (!RegisterMarksClasses()) return platform::kNoWindow;
  model::StripRepeatedBlockElements(model::kStripSave);
  MarksWindowState& s = MarksWindow();
  if (model::CountGroupUnits() == 0) {
    model::RestoreBlockElements(1);
    return platform::kNoWindow;
  }
  // Statistics, splitter and grid have to be ready before the frame is created, since its size and
  // paint messages read them.
  s.statistics = BuildMarksStatistics();
  s.listedCell = -1;
  s.splitter = services::pref::Int16(kSplitterPreference);
  PreparePeriodDayGrid(MarksFrameCharWidth(), MarksFrameLineHeight(), 16, 3);
  const WindowHandle w = CreateMarksFrame();
  // Nothing will be left to close, so the state and tables are released here as OnDestroyMarks
  // would do.
  if (w == platform::kNoWindow) {
    s = {};
    FreeReportGridTables();
    model::FreeRunBoundTables();
    model::RestoreBlockElements(1);
    return w;
  }
  services::ShellStateData& shell = services::ShellState();
  services::MakeWorkWindow(w, kMarksWindowKind);
  shell.workAccelerators = platform::LoadAcceleratorResource(kMarksAccelerators);
  services::ResetWorkStatusHelp();
  UpdateFixedMarksMenuCheck(w);
  const services::WindowPlacement place = services::ReadWindowPlacement(kMarksPlacementRecord);
  platform::ShowWindowAs(w, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  // Showing may have maximised the window, so the children are placed from its actual size first,
  // and the grid is then fitted to the pane's new size.
  RelayoutMarks(w);
  LayoutMarksGrid(s.pane);
  shell.helpContextId = kMarksCommand;
  shell.currentCommandId = kMarksCommand;
  return w;
}

// Called from the painting of the selected row, so it must be cheap when nothing changed: the cell
// already listed, or a list not yet created, returns at once.
void FillMarkTeachersList(int cell) {
  MarksWindowState& s = MarksWindow();
  if (cell == s.listedCell || s.list == platform::kNoWindow) return;
  // Set before the list is touched, so that a repaint for the same cell during the filling finds
  // it listed and doesn't start again.
  s.listedCell = cell;
  // The keys go back to the frame, so the arrows keep moving the grid cursor after a new cell is
  // chosen.
  platform::GiveFocus(s.frame);
  platform::ListReset(s.list);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  if (cell >= 0 && cell < s.statistics.cellCount) {
    // One pass over the teachers per mark puts the marks in order and keeps the display order
    // within each. Teachers without a class at the cell have mark 0 and match no pass.
    for (int mark = 1; mark <= kCountedMarks; ++mark) {
      for (int position = 1; position < teachers; ++position) {
        const int teacher = model::ElementAtOrderPosition(model::kTeachers, position);
        const std::uint8_t flags = s.statistics.FlagsOf(teacher, cell);
        if ((flags & kMarkFlagMask) != mark) continue;
        const char initial = static_cast<char>(model::ElementRecordAt(model::kTeachers, teacher)[model::kNameOffset]);
        // This text is not what the user sees. It starts with the name's initial, where a list box
        // that keeps strings looks for a typed letter; adding 32 lifts the flags above the control
        // characters, so flags 0 could not end the string.
        const std::string text = std::string(1, initial) + static_cast<char>(flags + 32) + std::to_string(teacher);
        platform::ListAddItem(s.list, platform::Utf8From1252(text), teacher | (flags << kFlagShift));
      }
    }
  }
  platform::RedrawList(s.list);
  // The reset dropped the selection, so the commands that need a teacher turn grey until one is
  // chosen again.
  EnableMarksMenuItems(s.frame);
}

bool MarksCommandBuilt(int id) { return ReportFrameCommandBuilt(id) || services::FindCommandHandler(kMarksCommands, id) != nullptr; }

}  // namespace reports
