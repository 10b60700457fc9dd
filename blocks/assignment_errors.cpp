#include "blocks/assignment_errors.h"

#include "platform/dialog.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/shell_state.h"
#include "setup/dialog_basics.h"
#include "setup/modeless_wait.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr int kAssignmentMessageText = 100;

struct AssignmentErrorState {
  WindowHandle window = platform::kNoWindow;
  int result = setup::kWindowPending;
  std::string message;
};
AssignmentErrorState& AssignmentError() {
  static AssignmentErrorState s;
  return s;
}

void CloseAssignmentError(WindowHandle dialog, int result) {
  if (AssignmentError().result == setup::kWindowPending) AssignmentError().result = result;
  AssignmentError().window = platform::kNoWindow;
  platform::EndDialog(dialog, result);
  setup::GiveFocusBack();
}

// While the check waits: the check ends and the message stays at the
// corner; pressed again on the parked message it closes it.
void StopAndKeepMessage(WindowHandle dialog) {
  if (AssignmentError().result != setup::kWindowPending) {
    CloseAssignmentError(dialog, kAssignmentStopAndKeep);
    return;
  }
  for (int id : {kAssignmentGoOn, kAssignmentStopAndKeep}) platform::EnableItem(dialog, id, false);
  setup::ParkAsNote(dialog);
  AssignmentError().result = kAssignmentStopAndKeep;
}

std::intptr_t AssignmentErrorProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      platform::SetItemText(m.window, kAssignmentMessageText, AssignmentError().message);
      platform::SetZOrder(m.window, platform::ZOrder::TopMost);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kAssignmentStopAndKeep) {
        StopAndKeepMessage(m.window);
      } else if (m.commandId == kAssignmentGoOn || m.commandId == kAssignmentStop) {
        CloseAssignmentError(m.window, m.commandId);
      } else {
        return 0;
      }
      return 1;
    case platform::Msg::Close: CloseAssignmentError(m.window, kAssignmentStop); return 1;
    default: return 0;
  }
}

}  // namespace

WindowHandle AssignmentErrorWindow() {
  const WindowHandle w = AssignmentError().window;
  return w != platform::kNoWindow && platform::WindowExists(w) ? w : platform::kNoWindow;
}

int ShowAssignmentError(const std::string& message, bool oneButton) {
  AssignmentErrorState& e = AssignmentError();
  if (e.window != platform::kNoWindow && platform::WindowExists(e.window)) platform::DestroyAppWindow(e.window);
  e.window = platform::kNoWindow;
  e.result = setup::kWindowPending;
  e.message = message;
  const services::ShellStateData& shell = services::ShellState();
  const WindowHandle owner = shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
  const WindowHandle dialog = platform::CreateModelessDialog(oneButton ? "ErrorAsignacion1Prof" : "ErrorAsignacionProf",
                                                            owner, AssignmentErrorProcedure);
  if (dialog == platform::kNoWindow) return kAssignmentStop;
  e.window = dialog;
  services::ShellState().modelessDialog = dialog;
  platform::ShowWindowAs(dialog, platform::ShowMode::Normal);
  setup::PumpUntilDialogCloses(dialog, e.result);
  setup::GiveFocusBack();
  return e.result;
}

}  // namespace blocks
