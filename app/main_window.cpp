/*
 * Handles the messages of the main window and keeps the windows that belong to it in step.
 * ProgHorTodWndProc hands each message to its handler, and the handlers share their state through
 * AppState, ShellState and the stored placement of the main window. Moving and sizing first renew
 * the origin of the work area, from which the other windows are then placed. Closing goes through
 * CloseWorkWindow first, and a refusal there or a cancelled save question keeps the program open.
 */
#include "app/main_window.h"

#include "app/app_state.h"
#include "app/command_table.h"
#include "app/shutdown.h"
#include "app/single_instance.h"
#include "app/status_help.h"
#include "app/tool_bar.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "services/window_positions.h"
#include "services/program_preferences.h"
#include "model/model.h"
#include "model/records/model_state.h"
#include "runs/runs.h"
#include "platform/controls.h"
#include "platform/window.h"
#include "ui/hover_tips.h"

namespace app {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// A window that is not open is skipped, so OnMove can pass its handles unchecked.
void MoveBy(WindowHandle window, int dx, int dy) {
  if (window == platform::kNoWindow) return;
  const platform::Rect r = platform::WindowRect(window);
  platform::PlaceWindow(window, {r.left + dx, r.top + dy});
}

std::intptr_t OnCreateMain(const Message& m) {
  // Recorded first, because the menu and work-window functions find the main window through
  // ShellState and not through a parameter.
  services::ShellState().mainWindow = m.window;
  services::ShellState().mainStatusBar = platform::CreateStatusBar(m.window, kMainStatusBarId);
  return 0;
}

std::intptr_t OnDestroyMain() {
  services::RemoveMessageFilterHook();
  platform::QuitMainLoop(0);
  return 0;
}

std::intptr_t OnMove(const Message& m) {
  auto& state = AppState();
  const WindowHandle main = m.window;
  // Maximised, the window system may tell the window's place only after its
  // size: the origin follows it, the windows stay where they are.
  if (platform::IsMaximised(main)) UpdateWorkAreaOrigin();
  if (!platform::IsMaximised(main) && !platform::IsMinimised(main)) {
    const platform::Point before = services::ShellState().workAreaOrigin;
    UpdateWorkAreaOrigin();
    const platform::Rect r = platform::WindowRect(main);
    // The record is read before it is written so that a move changes only x and y and keeps the
    // stored size and state.
    services::WindowPlacement p = services::ReadWindowPlacement(services::kMainWindowRecord);
    p.x = r.left;
    p.y = r.top;
    services::WriteWindowPlacement(services::kMainWindowRecord, p);
    const platform::Point after = services::ShellState().workAreaOrigin;
    // The windows shift by the change of the origin: from (100, 80) to (130, 70) they move 30
    // right and 10 up.
    if (!state.followMoveSuppressed && after != before) {
      const int dx = after.x - before.x;
      const int dy = after.y - before.y;
      MoveBy(services::ShellState().workWindow, dx, dy);
      MoveBy(services::ShellState().notesEditor, dx, dy);
      MoveBy(services::ShellState().twoListWindow, dx, dy);
    }
  }
  // The suppression lasts for one move message, even one that arrives while the window is
  // maximised or minimised.
  state.followMoveSuppressed = false;
  return 0;
}

// The first open window in this order gets the focus; the work window counts only in view-only
// mode. With none of them open the focus stays where it is.
void FocusAfterSize() {
  const auto& shell = services::ShellState();
  if (AppState().printPreview != platform::kNoWindow) {
    platform::GiveFocus(AppState().printPreview);
  } else if (shell.singleElementDataWindow != platform::kNoWindow) {
    platform::GiveFocus(shell.singleElementDataWindow);
  } else if (AppState().viewOnly && shell.workWindow != platform::kNoWindow) {
    platform::GiveFocus(shell.workWindow);
  }
}

// With "Cuando cambie de tamaño la principal": the other windows follow.
void FollowMainSize() {
  ResetWindowPlacements(false);
  services::PlaceNotesAndTwoListWindows();
  const WindowHandle work = services::ShellState().workWindow;
  if (work == platform::kNoWindow) return;
  const platform::Size area = DefaultWorkAreaSize();
  const platform::Point o = services::ShellState().workAreaOrigin;
  // The rectangle takes corners, not a size: origin (0, 60) with an area of 800 by 500 gives 0,
  // 60, 800, 560.
  platform::MoveWindowTo(work, {o.x, o.y, o.x + area.width, o.y + area.height});
}

std::intptr_t OnSize(const Message& m) {
  // Minimising leaves the stored placement and the client size at their last values.
  if (m.sizeKind == platform::SizeKind::Minimised) return 0;
  AppState().mainClientSize = m.size;
  services::WindowPlacement p = services::ReadWindowPlacement(services::kMainWindowRecord);
  if (m.sizeKind == platform::SizeKind::Maximised) {
    // Only the state changes, so the record keeps the position and size of the normal window while
    // it is maximised.
    p.state = 1;
  } else {
    const platform::Rect r = platform::WindowRect(m.window);
    p = {r.left, r.top, r.Width(), r.Height(), 0};
  }
  services::WriteWindowPlacement(services::kMainWindowRecord, p);
  // Must come before FollowMainSize, which places the work window at this origin.
  UpdateWorkAreaOrigin();
  FocusAfterSize();
  if (services::pref::AnyBit(services::pref::kResizeOptions, 1)) FollowMainSize();
  return 0;
}

std::intptr_t OnPaintMain(const Message& m) {
  auto& state = AppState();
  // During a run the client area is the run panel; the whole area is
  // painted again on the second paint after the run.
  if (runs::CurrentRunMode() != 0) {
    const std::intptr_t result = platform::DefaultProcedure(m);
    runs::PaintRunPanel();
    state.runRepaintCounter = 1;
    return result;
  }
  // The counter is 1 after any paint during a run. The first paint afterwards makes it 2; the
  // second sets it to 0 and invalidates the window, which asks for one more full paint. At 0
  // nothing further is requested, so the repainting ends.
  if (state.runRepaintCounter == 1) {
    state.runRepaintCounter = 2;
  } else if (state.runRepaintCounter == 2) {
    state.runRepaintCounter = 0;
    platform::InvalidateWindow(m.window);
  }
  const std::intptr_t result = platform::DefaultProcedure(m);
  services::ShellState().mainStatusHelpId = -1;
  ShowMainMenuHelp(services::kStrFileLabel);
  return result;
}

std::intptr_t OnCloseMain(const Message& m) {
  // A work window that refuses to close keeps the program open with it.
  if (CloseWorkWindow() != platform::kNoWindow) return 0;
  // View-only mode may change nothing, so it never offers to save.
  if (!AppState().viewOnly && files::AskSaveChanges(m.window) == platform::kAnswerCancel) return 0;
  // Set before the window is destroyed, so that code running during the destruction can already
  // see it.
  AppState().closing = true;
  platform::DestroyAppWindow(m.window);
  return 0;
}

// Picks the window to show the user when the session is ending: an active popup first, then the
// single-element data window, the work window and at last the main window.
WindowHandle EndSessionTarget(WindowHandle main) {
  const WindowHandle popup = platform::LastActivePopup(main);
  if (popup != main && popup != platform::kNoWindow) return popup;
  if (services::ShellState().singleElementDataWindow != platform::kNoWindow) return services::ShellState().singleElementDataWindow;
  if (services::ShellState().workWindow != platform::kNoWindow) return services::ShellState().workWindow;
  return main;
}

// Returning 0 refuses the end of the session and 1 allows it. A nonzero modalWord refuses at once,
// without a save question, and only brings the target forward. The backup check runs only when
// nothing has refused.
std::intptr_t OnQueryEndSession(const Message& m) {
  const WindowHandle target = EndSessionTarget(m.window);
  if (services::ShellState().modalWord != 0) {
    if (platform::IsMinimised(target)) platform::ShowWindowAs(target, platform::ShowMode::Restore);
    platform::BringToFront(target);
    return 0;
  }
  if (model::Model().modifiedFlags != 0) {
    platform::BringToFront(target);
    if (files::AskSaveChanges(target) == platform::kAnswerCancel) return 0;
  }
  AutoBackupCheck(false);
  return 1;
}

std::intptr_t OnNotify(const Message& m) {
  if (m.notify != nullptr && m.notify->code == platform::notify::kNotifyNeedText) {
    m.notify->text = ToolTipText(m.notify->idFrom);
  }
  return 0;
}

}  // namespace

void SendCloseMessage(WindowHandle window) {
  Message close;
  close.id = Msg::Close;
  platform::SendMsg(window, close);
}

// Returns kNoWindow when no work window is left, else the handle of the one still open, which
// OnCloseMain takes as a refusal. The close message gives no answer itself, so WindowExists is
// asked afterwards.
WindowHandle CloseWorkWindow() {
  const WindowHandle work = services::ShellState().workWindow;
  if (work != platform::kNoWindow) {
    ui::HideHoverTip();
    model::FreeBlockSessionList();
    SendCloseMessage(work);
    if (!platform::WindowExists(work)) {
      // Cleared only if it still names the closed window, so that a handle stored during the close
      // is not lost.
      if (services::ShellState().workWindow == work) services::ShellState().workWindow = platform::kNoWindow;
    }
  }
  platform::InvalidateWindow(services::ShellState().mainWindow);
  return services::ShellState().workWindow;
}

std::intptr_t ProgHorTodWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateMain(m);
    case Msg::Destroy: return OnDestroyMain();
    case Msg::Move: return OnMove(m);
    case Msg::Size: return OnSize(m);
    case Msg::SetFocus:
      // Clears only the lowest bit; the other view flags stay as they are.
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = 0;
      UpdateMainMenuState();
      return 0;
    case Msg::Paint: return OnPaintMain(m);
    case Msg::Close: return OnCloseMain(m);
    case Msg::QueryEndSession: return OnQueryEndSession(m);
    case Msg::SysColourChange: return 0;
    case Msg::Notify: return OnNotify(m);
    case Msg::SysCommand:
      // Must be set before the default procedure carries out the restore, since the next OnMove
      // uses it up.
      if (m.sysCommand == platform::SysCommandCode::Restore) AppState().followMoveSuppressed = true;
      return platform::DefaultProcedure(m);
    case Msg::Timer:
      if (m.timerId == kInstanceTimerId) PollLaterStarts();
      return 0;
    case Msg::InitMenuPopup:
      UpdateMainMenuState();
      return 0;
    case Msg::MenuSelect:
      ShowMainMenuSelect(m);
      return 0;
    case Msg::DisplayChange:
      AppState().screenSize = m.size;
      return 0;
    case Msg::Command:
      DispatchCommand(m.commandId);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace app
