// The units window ProgHorUni: its panes and layout, the messages it
// handles besides the commands, and its closing.
#include <algorithm>

#include "files/selection_buffers.h"
#include "files/settings_file.h"
#include "model/lists/group_shares.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/window_positions.h"
#include "services/work_tool_bar.h"
#include "services/work_window.h"
#include "ui/editor_requests.h"
#include "ui/hover_mode.h"
#include "ui/hover_tips.h"
#include "ui/notifications.h"
#include "ui/wheel_scrolling.h"
#include "units/links/minimum_days.h"
#include "units/dialogs/unit_cell_list.h"
#include "units/units.h"
#include "units/window/second_units_window.h"
#include "units/window/units_window.h"

namespace units {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr const char* kContextMenuName = "MenuContextoUnidades";
constexpr int kStrStayToMend = 4798;

bool ContextMenusOn() { return (services::pref::Byte(pref::kContextMenus) & kContextMenusBit) != 0; }

// Builds the pane, the status bar and the context menu, and leaves their handles in the shared
// window state for the other handlers. Without a pane the answer is -1, with which a Windows
// create handler refuses the window; a missing status bar or menu does not stop the opening.
std::intptr_t OnCreateUnitsFrame(const Message& m) {
  UnitsWindowState& w = UnitsWindow();
  w.window = m.window;
  // The open list is registered with the address of the active selection itself.
  // OnDestroyUnitsFrame takes the registration back.
  model::RegisterOpenListSelection(model::kOpenListUnits, model::ActiveSelectionState().data());
  platform::WindowSpec pane;
  pane.className = kUnitsPaneClass;
  pane.style = platform::kStyleChild | platform::kStyleVisible | platform::kStyleVScroll | platform::kStyleHScroll;
  pane.parent = m.window;
  pane.id = kPaneId;
  // A one by one rectangle is enough here: LayoutUnitsWindow gives the pane its real place when
  // the size message comes.
  pane.rect = {0, 0, 1, 1};
  w.pane = platform::CreateAppWindow(pane);
  if (w.pane != platform::kNoWindow) CreateDragLabel();
  w.statusBar = platform::CreateStatusBar(m.window, kStatusBarId);
  services::ShellState().workStatusBar = w.statusBar;
  const platform::MenuHandle context = platform::LoadMenuResource(kContextMenuName);
  services::ShellState().workContextMenu = context;
  // A popup is shown from a submenu, not from the menu bar the resource holds, so the first
  // submenu is kept for showing and the whole menu goes to the shell state.
  w.contextMenu = platform::SubMenu(context, 0);
  return w.pane == platform::kNoWindow ? -1 : 0;
}

void OnSizeUnitsFrame(const Message& m) {
  // A minimised window has no useful client area; skipping it keeps the last layout.
  if (m.sizeKind == platform::SizeKind::Minimised) return;
  LayoutUnitsWindow(m.size);
}

void OnPaintUnitsFrame(const Message& m) {
  platform::PaintInfo info;
  {
    // The inner block ends the canvas before EndPaint gives back the paint context it draws on.
    platform::Canvas canvas = platform::BeginPaint(m.window, info);
    PaintInfoFields(canvas);
  }
  platform::EndPaint(m.window, info);
  // The cursor row is not invalidated here: painting it writes the info
  // fields, which invalidates this window again, without end.
}

void OnSetFocusUnitsFrame() {
  auto& shell = services::ShellState();
  shell.viewFlags &= static_cast<std::uint8_t>(~1u);
  shell.helpContextId = kOpenUnitsCommand;
  // The frame passes the focus on to the pane, where the keys are handled. Keys that still reach
  // the frame are forwarded by the window procedure.
  if (UnitsWindow().pane != platform::kNoWindow) platform::GiveFocus(UnitsWindow().pane);
}

void OnContextMenuUnitsFrame(const Message& m) {
  UnitsWindowState& w = UnitsWindow();
  // Three conditions must hold for a menu: no suppression pending, the preference bit set and a
  // menu loaded.
  if (!w.suppressContextMenu && ContextMenusOn() && w.contextMenu != platform::kNoMenu) {
    // A request from the keyboard has no pointer position, so (-1, -1) is passed in its place.
    const platform::Point at = ui::DefaultPopupPosition(m.fromKeyboard ? platform::Point{-1, -1} : m.point);
    UpdateUnitsContextMenu();
    platform::ShowPopupMenu(w.contextMenu, w.window, at);
  }
  // The suppression holds for one request: it is cleared here whether or not a menu was shown.
  w.suppressContextMenu = false;
}

void OnRightButtonDownUnitsFrame(const Message& m) {
  if (!ui::RightClickShowsTip(m, ContextMenusOn(), UnitsWindow().suppressContextMenu)) return;
  ui::HideHoverTip();
  ShowStatusFieldTip(m.point, 0);
}

void OnMouseMoveUnitsFrame(const Message& m) {
  if (ui::Hover().active || services::pref::Byte(pref::kMouseShape) != 0) ShowStatusFieldTip(m.point, 1);
}

void OnWheelUnitsFrame(const Message& m) { ui::ScrollListByWheel(m, UnitsWindow().view, ScrollToRow, ScrollToColumn); }

void OnTimerUnitsFrame(const Message& m) {
  // Both timers of the window arrive through this one message, so the id decides which work is
  // done.
  if (m.timerId == kPromptTimerId) UpdateStatusTimer();
  if (m.timerId == ui::kHoverTimerId) HoverTick();
}

std::intptr_t OnNotifyUnitsFrame(const Message& m) {
  // The text is handed back inside the notification structure, not through the result, which is 0
  // for every notification.
  if (m.notify != nullptr && m.notify->code == platform::notify::kNotifyNeedText) {
    m.notify->text = UnitsToolTipText(m.notify->idFrom);
  }
  return 0;
}

// The units with errors become the selection; false when the user leaves
// them as they are.
bool StayToMendErrors() {
  model::PrepareFormatTable(model::kSharesFromUnits);
  // A count of zero means there is nothing to mend, and closing goes on without a question.
  if (CheckUnitsOnLeave() == 0) return false;
  // Any answer but Yes, including a dismissed box, lets the window close.
  if (services::AskYesNoById(kStrStayToMend, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return false;
  }
  // The negation mask is cleared before the error criterion goes in at position 0; a bit left from
  // the former selection could turn it into its opposite.
  services::WriteU32(model::ActiveSelectionState().data() + model::kNegationMaskOffset, 0);
  AddUnitCriterion(0, kCodeErrorUnits, 1);
  return true;
}

// The order matters. The selection, the history and the placement are saved while the window and
// its buffers still exist, because DestroyAppWindow leads to OnDestroyUnitsFrame, which frees the
// buffers and clears the handles.
void CloseUnitsFrame(const Message& m) {
  UnitsWindowState& w = UnitsWindow();
  // Returning here leaves the window open, with the units in error as its selection. A caller that
  // asked for the close must therefore test the window handle afterwards.
  if (w.checkOnClose && StayToMendErrors()) return;
  ParkUnitsSelection();
  files::WriteUnitSelectionHistory();
  services::SaveWindowPlacement(kPlacementRecord, m.window);
  ui::HideHoverTip();
  ui::StopHoverTimer();
  EndDragMode();
  const WindowHandle main = services::ShellState().mainWindow;
  // The main window is activated before this one goes; otherwise Windows itself chooses which
  // window to activate next.
  if (main != platform::kNoWindow) platform::ActivateWindow(main);
  platform::DestroyAppWindow(m.window);
  model::SyncElementDisplayPositions();
  services::ShellState().currentCommandId = 0;
}

void OnDestroyUnitsFrame(const Message& m) {
  UnitsWindowState& w = UnitsWindow();
  // The state is shared, so a window other than the recorded one must not clear it.
  if (w.window != m.window) return;
  HideSecondListWindow(kSecondUnitsList);
  if (services::ShellState().workWindow == m.window) services::ForgetWorkWindow();
  model::FreeSelectionBuffers();
  // The buffers were just freed, so the history may no longer count as loaded.
  model::UnitHistory().loaded = false;
  model::ForgetOpenListSelection(model::kOpenListUnits);
  // The window handle also serves as the sign that the units window is open: CloseUnitsWindow,
  // ReopenUnitsWindow and the cursor notification all test it.
  w.window = platform::kNoWindow;
  w.pane = platform::kNoWindow;
  w.statusBar = platform::kNoWindow;
  w.toolBar = platform::kNoWindow;
  w.contextMenu = platform::kNoMenu;
  w.promptTimerRunning = false;
}

// The editor's last unit follows a unit inserted before it or deleted at or
// before it; a unit the editor hands over (negative) is left alone.
void RenumberEditorLastUnit(int unit, int delta) {
  const int last = ui::EditorLastUnit();
  // With last unit 7, an insertion before unit 5 (delta 1) gives 8, a deletion of unit 7 (delta
  // -1) gives 6, and a deletion of unit 9 leaves 7. Zero is left alone like the negative values.
  if (last > 0 && last >= unit) ui::SetEditorLastUnit(last + delta);
}

}  // namespace

// A minimise request on this window minimises the program's main window instead; every other
// system command gets the default treatment.
std::intptr_t MinimiseWithProgram(const Message& m) {
  if (m.sysCommand != platform::SysCommandCode::Minimise) return platform::DefaultProcedure(m);
  platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
  return 0;
}

// The error selection is never parked: the next opening lists every unit.
void ParkUnitsSelection() {
  const ui::ListViewState& v = UnitsWindow().view;
  model::ListViewState view{v.firstColumn, v.firstRow, v.cursorRow, v.cursorColumn};
  // The first criterion alone decides whether this is the error selection, which matches
  // StayToMendErrors putting it at position 0.
  if (model::CriterionCode(model::ActiveSelectionState().data(), 0) == kCodeErrorUnits) {
    const model::SelectionStateBytes empty = model::EmptySelectionState();
    const auto parked = model::HeaderSelectionState(model::kUnitSelectionOffset);
    // The copy starts at the criteria, so the bytes of the parked state before that offset stay as
    // they were.
    std::copy(empty.begin() + model::kSelectionCriteriaOffset, empty.end(),
              parked.begin() + model::kSelectionCriteriaOffset);
    // The cursor row belonged to the list of errors and would point at an unrelated unit in the
    // full list, so no row is kept.
    view.cursorRow = -1;
  } else {
    model::ParkUnitSelectionState();
  }
  model::SetUnitsListViewState(view);
  SaveSecondListView(kSecondUnitsList);
}

// Stacks the window from top to bottom: tool bar if shown, three lines of information fields, the
// pane, and the status bar at the lower edge. Rectangles are given as left, top, right, bottom.
void LayoutUnitsWindow(platform::Size client) {
  UnitsWindowState& w = UnitsWindow();
  int top = 0;
  if (services::WorkToolBarShown(w.toolBar, pref::kToolBarShown)) top = kToolBarHeight;
  // Despite its name this holds the height the tool bar takes up, 0 when it is hidden. It is
  // stored before LayoutInfoFields runs.
  w.toolBarTop = top;
  const int statusHeight = w.statusBar != platform::kNoWindow ? platform::StatusBarHeight(w.statusBar) : 0;
  if (w.statusBar != platform::kNoWindow) {
    platform::MoveWindowTo(w.statusBar, {0, client.height - statusHeight, client.width, client.height});
  }
  LayoutInfoFields();
  const int y = top + 3 * w.lineHeight + 1;
  if (w.pane != platform::kNoWindow) {
    // In a very low window the bottom would lie above the top; y + 1 keeps the pane at least one
    // pixel high.
    platform::MoveWindowTo(w.pane, {0, y, client.width, std::max(client.height - statusHeight, y + 1)});
  }
}

void CloseUnitsWindow() {
  if (UnitsWindow().window == platform::kNoWindow) return;
  Message close;
  close.id = Msg::Close;
  // The message is sent, not posted, so the close has been handled on return: the window is gone,
  // or it stayed open because the user chose to mend errors.
  platform::SendMsg(UnitsWindow().window, close);
}

void ReopenUnitsWindow() {
  // Switching the check off keeps CloseUnitsFrame from asking about errors and staying open in the
  // middle of a reopening.
  UnitsWindow().checkOnClose = false;
  CloseUnitsWindow();
  if (UnitsWindow().window == platform::kNoWindow) OpenUnitsWindow(false);
}

bool RegisterUnitsWindowClasses() {
  const services::WorkWindowClass classes[] = {{kUnitsWindowClass, ProgHorUniWndProc, false},
                                               {kUnitsPaneClass, ProgHorUniLisWndProc, true},
                                               {kUnitsDragLabelClass, ProgHorUniCasWndProc, false},
                                               {kSecondUnitsWindowClass, ProgHorUni2WndProc, false},
                                               {kSecondUnitsPaneClass, ProgHorUniLis2WndProc, true}};
  // The notifications are hooked up after both registrations have succeeded; a failure returns
  // before any of them is set.
  if (!services::RegisterWorkWindowClasses(classes) || !RegisterUnitDragLabelClass()) return false;
  RegisterUnitsWindowNotifications();
  return true;
}

void RegisterUnitsWindowNotifications() {
  // The function stays installed while no units window is open, so it tests the handle on each
  // call and answers 0 for no unit.
  ui::Notifications().cursorUnit = [] { return UnitsWindow().window != platform::kNoWindow ? CursorUnit() : 0; };
  model::DeletionHooks().renumberEditorLastUnit = RenumberEditorLastUnit;
  // A deleted unit leaves the numbers of an open note that lists units or
  // blocks stale: the note closes.
  model::DeletionHooks().closeUnitListDialog = services::CloseModelessDialog;
}

std::intptr_t ProgHorUniWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateUnitsFrame(m);
    case Msg::Size: OnSizeUnitsFrame(m); return 0;
    case Msg::Paint: OnPaintUnitsFrame(m); return 0;
    case Msg::SetFocus: OnSetFocusUnitsFrame(); return 0;
    case Msg::Close: CloseUnitsFrame(m); return 0;
    case Msg::Destroy: OnDestroyUnitsFrame(m); return 0;
    case Msg::Command: DispatchUnitsCommand(m); return 0;
    case Msg::Notify: return OnNotifyUnitsFrame(m);
    case Msg::ContextMenu: OnContextMenuUnitsFrame(m); return 0;
    case Msg::SysCommand: return MinimiseWithProgram(m);
    case Msg::Timer: OnTimerUnitsFrame(m); return 0;
    case Msg::InitMenuPopup: UnitsWindow().tipField = 0; return 0;
    case Msg::MenuSelect: ShowMenuHelp(m); return 0;
    case Msg::MouseMove: OnMouseMoveUnitsFrame(m); return 0;
    case Msg::MouseWheel: OnWheelUnitsFrame(m); return 0;
    case Msg::LeftButtonDown: ui::HideHoverTip(); return 0;
    case Msg::RightButtonDown: OnRightButtonDownUnitsFrame(m); return 0;
    case Msg::KeyDown:
    case Msg::Char:
      // The message goes on unchanged, so the pane handles the key as if it had received it
      // directly.
      if (UnitsWindow().pane != platform::kNoWindow) platform::SendMsg(UnitsWindow().pane, m);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace units
