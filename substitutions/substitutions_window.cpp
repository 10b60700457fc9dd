// The substitutions window ProgHorSustit: its opening over the working
// timetable, its panes and layout, the messages it handles besides the
// commands, and its closing, which parks the selection and the view in the
// substitution header.
#include <algorithm>
#include <span>
#include <vector>

#include "files/notifications.h"
#include "files/period_fitting.h"
#include "files/substitutions_file.h"
#include "model/model.h"
#include "model/relations/repeated_elements.h"
#include "model/working/generator_tables.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_window.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_order.h"
#include "substitutions/substitutions.h"
#include "substitutions/substitutions_window.h"
#include "substitutions/substitution_totals_window.h"
#include "ui/hover_tips.h"
#include "ui/wheel_scrolling.h"

namespace substitutions {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Opens the substitutions frame, answers its messages and takes everything down again. Opening
// builds the working tables and the list before any window exists, then creates the frame,
// restores the parked view, measures and shows it. The handlers share one static window state,
// whose window handle also tells whether the window is open. Closing parks the view while the list
// still exists; the destroy message then frees the tables and resets the state, which makes a new
// opening possible.
constexpr int kStrSubstitutionsTitle = 568;  // "Sustituciones"
constexpr int kNotesBytes = 256;
constexpr int kBuildMode = 1;

// The header is a plain block of bytes, and its view fields are 32-bit integers reached by byte
// offset through the two helpers below.
std::uint8_t* Header() { return model::SubstitutionHeaderBytes(); }
int HeaderInt(int offset) { return services::ReadI32(Header() + offset); }
void SetHeaderInt(int offset, int value) { services::WriteI32(Header() + offset, value); }

bool RegisterSubstitutionsClasses() {
  struct ClassSpec {
    const char* name;
    platform::WindowProcedure procedure;
    bool doubleClicks;
  };
  // Only the list pane asks for double clicks; Windows sends them just to classes registered for
  // them.
  const ClassSpec classes[] = {{kSubstitutionsWindowClass, ProgHorSustitWndProc, false},
                               {kSubstitutionsPaneClass, ProgHorSusLisWndProc, true},
                               {kDragWindowClass, ProgDatCasWndProc, false}};
  for (const ClassSpec& c : classes) {
    // Classes stay registered after the window closes, so a later opening passes over them instead
    // of failing on a second registration.
    if (platform::WindowClassRegistered(c.name)) continue;
    platform::WindowClass wc;
    wc.name = c.name;
    wc.procedure = c.procedure;
    wc.doubleClicks = c.doubleClicks;
    if (!platform::RegisterWindowClass(wc)) return false;
  }
  // The list is looked up when the writer is called, not when it is registered, so it writes the
  // records of that moment. Only the first length records go out, even if the array is larger.
  files::RegisterDataKindWriter(files::kKindSubstitutions, [](std::vector<std::uint8_t>& out, int) {
    const SubstitutionListState& list = SubstitutionList();
    files::WriteSubstitutionsBody(out, std::span(list.records.data(), static_cast<std::size_t>(list.length)));
    return true;
  });
  return true;
}

// The working timetable the list reads: the repeated block elements set
// aside first, put back when the build fails.
bool BuildWorkingTimetable() {
  // The elements must be set aside before the tables are built from what remains. After a success
  // they stay aside, and ReleaseWorkingTimetable must put them back; after a failure they are put
  // back here.
  model::StripRepeatedBlockElements(model::kStripSave);
  if (model::BuildPlacementTables(kBuildMode, 0) == 0) return true;
  model::RestoreBlockElements(1);
  return false;
}

// Counterpart of BuildWorkingTimetable, used by the later failures of the opening and by the
// destroy handler. It also frees the list and the excursion cache that were filled on top of the
// tables.
void ReleaseWorkingTimetable() {
  FreeSubstitutionList();
  model::RestoreBlockElements(1);
  FreeExcursionCache();
}

// The list with the opening's cursor: the first row at the current record's
// index, the cursor on it; none for an empty list.
bool BuildOpeningSelection() {
  if (RebuildSubstitutionSelection() == nullptr) return false;
  ui::ListViewState& v = SubstitutionsWindow().view;
  const int length = SubstitutionListLength();
  v.cursorRow = length == 0 ? -1 : 0;
  // The cursor row counts from the first shown row, so first row plus cursor row is the list
  // position. With 30 rows and a stored index of 45, the first row becomes 29 and the cursor sits
  // on it.
  v.firstRow = length == 0 ? 0 : std::clamp(HeaderInt(model::kSubstitutionCurrentIndexOffset), 0, length - 1);
  return true;
}

// The parked view comes back when its cursor lies in the list.
void RestoreParkedView() {
  ui::ListViewState& v = SubstitutionsWindow().view;
  const int cursorRow = HeaderInt(model::kSubstitutionCursorRowOffset);
  // A negative cursor row is what ParkSubstitutionsView writes for an empty list; the selection
  // made by BuildOpeningSelection then stands.
  if (cursorRow < 0 || SubstitutionListLength() == 0) return;
  v.firstColumn = std::max(HeaderInt(model::kSubstitutionFirstColumnOffset), 0);
  v.firstRow = std::max(HeaderInt(model::kSubstitutionFirstRowOffset), 0);
  v.cursorRow = cursorRow;
  v.cursorColumn = std::max(HeaderInt(model::kSubstitutionCursorColumnOffset), 0);
  // The list may be shorter than when the view was parked: first row 10 and cursor row 5 in a list
  // of 12 give position 15, so both rows go to 0. The columns keep their parked values.
  if (v.firstRow + v.cursorRow >= SubstitutionListLength()) {
    v.firstRow = 0;
    v.cursorRow = 0;
  }
}

// Writes the fields that RestoreParkedView and BuildOpeningSelection read at the next opening. It
// needs the list and the window state intact, so it must run before the window is destroyed.
void ParkSubstitutionsView() {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  ParkSubstitutionCriteria();
  SetHeaderInt(model::kSubstitutionFirstColumnOffset, w.view.firstColumn);
  SetHeaderInt(model::kSubstitutionFirstRowOffset, w.view.firstRow);
  SetHeaderInt(model::kSubstitutionCursorRowOffset, SubstitutionListLength() == 0 ? -1 : w.view.cursorRow);
  SetHeaderInt(model::kSubstitutionCursorColumnOffset, w.view.cursorColumn);
}

platform::Rect PlacementRect(const services::WindowPlacement& p) {
  // Without a usable saved size the system chooses the place and the size.
  if (p.width <= 0 || p.height <= 0) return {platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  const platform::Point o = services::ShellState().workAreaOrigin;
  // Saved positions count from the work area's origin. With the origin at (0, 40), a window saved
  // at (10, 20) and 300 by 200 in size gets the rectangle 10, 60, 310, 260.
  return {o.x + p.x, o.y + p.y, o.x + p.x + p.width, o.y + p.y + p.height};
}

WindowHandle CreateSubstitutionsFrame() {
  auto& shell = services::ShellState();
  const platform::MenuHandle menu = platform::LoadMenuResource(kSubstitutionsWindowClass);
  platform::WindowSpec spec;
  spec.className = kSubstitutionsWindowClass;
  spec.title = services::LoadResString(kStrSubstitutionsTitle);
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.parent = shell.mainWindow;
  spec.menu = menu;
  spec.rect = PlacementRect(services::ReadWindowPlacement(kSubstitutionsPlacementRecord));
  shell.workMenu = menu;
  const WindowHandle window = platform::CreateAppWindow(spec);
  if (window == platform::kNoWindow) {
    // Windows destroys a menu along with the window that owns it. With no window created nobody
    // owns this one, so it is destroyed here and the shell's handle to it is cleared.
    if (menu != platform::kNoMenu) platform::DestroyMenu(menu);
    shell.workMenu = platform::kNoMenu;
    return window;
  }
  shell.workAccelerators = platform::LoadAcceleratorResource(kSubstitutionsWindowClass);
  return window;
}

void ShowAtPlacement(WindowHandle window) {
  const services::WindowPlacement p = services::ReadWindowPlacement(kSubstitutionsPlacementRecord);
  platform::ShowWindowAs(window, p.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  platform::RepaintNow(window);
}

// ---- Messages.

std::intptr_t OnCreateSubstitutionsFrame(const Message& m) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  // Stored first, because the destroy handler acts only on the window recorded here.
  w.window = m.window;
  platform::WindowSpec pane;
  pane.className = kSubstitutionsPaneClass;
  pane.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleBorder | platform::kStyleVScroll |
               platform::kStyleHScroll;
  pane.parent = m.window;
  pane.id = kSubstitutionsPaneId;
  // One pixel is only a starting size; the size message gives the pane its real place.
  pane.rect = {0, 0, 1, 1};
  w.pane = platform::CreateAppWindow(pane);
  platform::WindowSpec drag;
  drag.className = kDragWindowClass;
  // Created without the visible style, so it starts hidden inside the pane.
  drag.style = platform::kStyleChild | platform::kStyleBorder;
  drag.parent = w.pane;
  drag.id = kDragWindowId;
  drag.rect = {0, 0, 1, 1};
  w.dragWindow = platform::CreateAppWindow(drag);
  w.statusBar = platform::CreateStatusBar(m.window, kSubstitutionsStatusBarId);
  services::ShellState().workStatusBar = w.statusBar;
  const platform::MenuHandle context = platform::LoadMenuResource(kSubstitutionsContextMenu);
  services::ShellState().workContextMenu = context;
  // A loaded menu resource is a bar, and the popup to be shown is its first entry. The shell keeps
  // the bar while the window state keeps the popup.
  w.contextMenu = platform::SubMenu(context, 0);
  // Answering -1 to the create message makes Windows give up the window, so the opening fails too.
  // Only a missing pane does this; the other children are not checked.
  return w.pane == platform::kNoWindow ? -1 : 0;
}

void LayoutSubstitutionsWindow(platform::Size client) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  const int statusHeight = w.statusBar != platform::kNoWindow ? platform::StatusBarHeight(w.statusBar) : 0;
  if (w.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(w.statusBar, {0, client.height - statusHeight, client.width, client.height});
  }
  // The strip is laid out before the list pane is placed, because the pane begins at the strip
  // height read afterwards.
  LayoutSubstitutionPanes(client.width);
  if (w.pane != platform::kNoWindow) {
    // In a client area 600 high with a status bar of 20 and a strip of 60, the pane runs from 60
    // to 580. In a very low window the bottom stays one pixel below the strip, so the rectangle
    // never turns over.
    platform::MoveWindowTo(w.pane, {0, w.stripHeight, client.width, std::max(client.height - statusHeight, w.stripHeight + 1)});
  }
}

void OnSizeSubstitutionsFrame(const Message& m) {
  // A minimised window has no useful client area; laying out or saving then would replace the last
  // real size.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  LayoutSubstitutionsWindow(m.size);
  services::SaveWindowPlacement(kSubstitutionsPlacementRecord, m.window);
}

void OnPaintSubstitutionsFrame(const Message& m) {
  platform::PaintInfo info;
  {
    // The inner block ends the canvas before EndPaint gives up the device context it draws on.
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    PaintSubstitutionPanes(canvas);
  }
  platform::EndPaint(m.window, info);
}

void OnSetFocusSubstitutionsFrame() {
  auto& shell = services::ShellState();
  shell.helpContextId = kOpenSubstitutionsCommand;
  // The frame keeps no focus of its own; it passes it to the list pane, where the keys are
  // handled.
  if (SubstitutionsWindow().pane != platform::kNoWindow) platform::GiveFocus(SubstitutionsWindow().pane);
}

void OnContextMenuSubstitutionsFrame(const Message& m) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  if (!w.suppressContextMenu && SubstitutionContextMenusOn() && w.contextMenu != platform::kNoMenu) {
    const platform::Point at = ui::DefaultPopupPosition(m.fromKeyboard ? platform::Point{-1, -1} : m.point);
    UpdateSubstitutionContextMenu(w.contextMenu);
    platform::ShowPopupMenu(w.contextMenu, w.window, at);
  }
  // The flag holds back a single menu, so it is cleared on each request, whether or not the menu
  // was shown.
  w.suppressContextMenu = false;
}

void OnRightButtonDownSubstitutionsFrame(const Message& m) {
  if (!ui::RightClickShowsTip(m, SubstitutionContextMenusOn(), SubstitutionsWindow().suppressContextMenu)) return;
  ui::HideHoverTip();
  ShowSubstitutionStatusTip(m.point, 0);
}

void OnWheelSubstitutionsFrame(const Message& m) {
  const ui::ListViewState& v = SubstitutionsWindow().view;
  const bool ctrl = (m.modifiers & platform::mod::kControl) != 0;
  // Ctrl turns the wheel sideways only when there is something to scroll sideways; otherwise the
  // rows move even with Ctrl held.
  if (ctrl && v.horizontalExtent > 0) {
    ScrollSubstitutionsToColumn(ui::WheelScrolledPosition(m.wheelDelta, v.firstColumn, v.horizontalExtent));
  } else {
    ScrollSubstitutionsToRow(ui::WheelScrolledPosition(m.wheelDelta, v.firstRow, v.verticalExtent));
  }
}

void CloseSubstitutionsFrame(const Message& m) {
  // The totals window goes first, while the data of this window is still there.
  if (SubstitutionTotalsWindow() != platform::kNoWindow) {
    Message close;
    close.id = Msg::Close;
    platform::SendMsg(SubstitutionTotalsWindow(), close);
  }
  ParkSubstitutionsView();
  services::SaveWindowPlacement(kSubstitutionsPlacementRecord, m.window);
  ui::HideHoverTip();
  CancelExchange();
  const WindowHandle main = services::ShellState().mainWindow;
  // Activating the main window before the destruction keeps Windows from handing the activation to
  // another program's window.
  if (main != platform::kNoWindow) platform::ActivateWindow(main);
  platform::DestroyAppWindow(m.window);
}

void OnDestroySubstitutionsFrame(const Message& m) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  // A destroy message for any window but the recorded one must not free the tables or reset the
  // state in use.
  if (w.window != m.window) return;
  if (services::ShellState().workWindow == m.window) services::ForgetWorkWindow();
  ReleaseWorkingTimetable();
  w = SubstitutionsWindowState();
  services::ShellState().currentCommandId = 0;
}

std::intptr_t OnSysCommandSubstitutionsFrame(const Message& m) {
  // Minimising this window minimises the main window instead; other system commands keep their
  // default handling.
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

}  // namespace

SubstitutionsWindowState& SubstitutionsWindow() {
  static SubstitutionsWindowState state;
  return state;
}

// Unlike the window state, which is reset at each opening and closing, this session object lasts
// as long as the program.
SubstitutionsSession& SubstitutionsRun() {
  static SubstitutionsSession session;
  return session;
}

platform::WindowHandle SubstitutionsWindowHandle() { return SubstitutionsWindow().window; }

// Gives 1 at once when the window is already open and 0 when any step fails. Once the tables are
// built, each failure has to release them before returning.
int OpenSubstitutionsWindow() {
  if (SubstitutionsWindow().window != platform::kNoWindow) return 1;
  if (!RegisterSubstitutionsClasses()) return 0;
  files::FitSubstitutionPeriods();
  if (!BuildWorkingTimetable()) return 0;
  SubstitutionsSession& run = SubstitutionsRun();
  // The notes buffer is filled with zeros the first time only, so its contents survive closing and
  // reopening the window.
  if (run.notesText.empty()) run.notesText.assign(kNotesBytes, 0);
  SubstitutionsWindowState& w = SubstitutionsWindow();
  // The reset comes before the column count and the selection are set, as it would wipe both.
  w = SubstitutionsWindowState();
  // With 3 groups per entry and 6 periods a day this gives (3 + 4) * 6 + 3 = 45 columns.
  w.columnCount = (MaxGroupsPerEntry() + 4) * model::PeriodsPerDay() + 3;
  // The order matters: the selection is emptied, the parked state is laid over it, and only then
  // is the list built from the result.
  ResetSubstitutionSelection();
  TakeParkedSelectionState();
  if (!BuildOpeningSelection()) {
    ReleaseWorkingTimetable();
    return 0;
  }
  const WindowHandle window = CreateSubstitutionsFrame();
  if (window == platform::kNoWindow) {
    ReleaseWorkingTimetable();
    return 0;
  }
  services::MakeWorkWindow(window, kSubstitutionsWindowKind);
  // Replaces the opening cursor with the parked one, before the scroll bars are set from the view
  // and the window is shown.
  RestoreParkedView();
  MeasureSubstitutionsList();
  UpdateSubstitutionScrollBars();
  services::ShellState().currentCommandId = kOpenSubstitutionsCommand;
  UpdateSubstitutionMenuChecks();
  ShowAtPlacement(window);
  SetStatusHelp(kTitleHelpId);
  RepaintStatusPanes();
  return 1;
}

void ResetSubstitutionSelection() {
  std::uint8_t* state = SubstitutionList().active.data();
  std::fill_n(state + model::kCriterionCodesOffset, model::kCriterionSlots, model::kNoCriterion);
  const std::uint32_t negation = services::ReadU32(state + model::kNegationMaskOffset);
  // Only the bit that negates the whole selection is cleared; the other bits of the mask stay as
  // they were.
  services::WriteU32(state + model::kNegationMaskOffset, negation & ~static_cast<std::uint32_t>(model::kWholeNegationBit));
  ui::ListViewState& v = SubstitutionsWindow().view;
  v.firstRow = 0;
  v.cursorRow = 0;
  v.firstColumn = 0;
  v.cursorColumn = 0;
}

void RepaintSubstitutionList() {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  if (RebuildSubstitutionSelection() == nullptr) {
    CloseSubstitutionsWindow();
    return;
  }
  const int length = SubstitutionListLength();
  // The rebuilt list may no longer hold the current record, so its position is clamped to the
  // list; -1 stands for no cursor in an empty one.
  ui::PlaceListCursorOnRow(w.view, length == 0 ? -1 : ClampedListPosition(CurrentRecord()), length);
  UpdateSubstitutionScrollBars();
  RepaintSubstitutionsPane();
  RepaintStatusPanes();
}

void CloseSubstitutionsWindow() {
  if (SubstitutionsWindow().window == platform::kNoWindow) return;
  Message close;
  close.id = Msg::Close;
  // The message is sent, not posted, so the frame has handled the closing by the time this
  // returns. ReopenSubstitutionsWindow relies on that when it checks the handle straight
  // afterwards.
  platform::SendMsg(SubstitutionsWindow().window, close);
}

void ReopenSubstitutionsWindow() {
  CloseSubstitutionsWindow();
  if (SubstitutionsWindow().window == platform::kNoWindow) OpenSubstitutionsWindow();
}

std::intptr_t ProgHorSustitWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateSubstitutionsFrame(m);
    case Msg::Size: OnSizeSubstitutionsFrame(m); return 0;
    case Msg::Move: services::SaveWindowPlacement(kSubstitutionsPlacementRecord, m.window); return 0;
    case Msg::Paint: OnPaintSubstitutionsFrame(m); return 0;
    case Msg::SetFocus: OnSetFocusSubstitutionsFrame(); return 0;
    case Msg::Close: CloseSubstitutionsFrame(m); return 0;
    case Msg::Destroy: OnDestroySubstitutionsFrame(m); return 0;
    case Msg::Command: DispatchSubstitutionCommand(m.commandId); return 0;
    case Msg::ContextMenu: OnContextMenuSubstitutionsFrame(m); return 0;
    case Msg::SysCommand: return OnSysCommandSubstitutionsFrame(m);
    case Msg::InitMenu: UpdateSubstitutionMenus(); return 0;
    case Msg::MenuSelect: ShowSubstitutionMenuHelp(m); return 0;
    case Msg::MouseMove: ShowSubstitutionStatusTip(m.point, 1); return 0;
    case Msg::MouseWheel: OnWheelSubstitutionsFrame(m); return 0;
    case Msg::LeftButtonDown: ui::HideHoverTip(); return 0;
    case Msg::RightButtonDown: OnRightButtonDownSubstitutionsFrame(m); return 0;
    case Msg::KeyDown:
    case Msg::Char:
      // Keys that reach the frame are passed on to the list pane, so they work even when the frame
      // itself holds the focus.
      if (SubstitutionsWindow().pane != platform::kNoWindow) platform::SendMsg(SubstitutionsWindow().pane, m);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace substitutions
