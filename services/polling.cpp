// The run mode of long commands and the polls between their steps.
#include "services/polling.h"

#include "services/message_boxes.h"
#include "services/notifications.h"
#include "services/shell_state.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/pump.h"
#include "platform/window.h"

namespace services {
namespace {

constexpr int kStrEscapePressed = 71;
constexpr int kStrCancelPressed = 72;
// No is the default button, so a stray Enter at the question keeps the run going.
constexpr int kStopQuestionStyle = kStyleYesNo | kStyleQuestion | kStyleSecondDefault;

struct RunState {
  int mode = 0;
  bool workScope = false;   // the pump watches the work window
  bool stopped = false;     // a RunStopped was made since the run started
};

RunState& State() {
  static RunState state;
  return state;
}

platform::WindowHandle CancelButton() {
  const platform::WindowHandle main = ShellState().mainWindow;
  return main == platform::kNoWindow ? platform::kNoWindow : platform::ChildById(main, kCancelRunButtonId);
}

bool ConfirmStop(int stringId) { return AskYesNoById(stringId, kStopQuestionStyle) == platform::kAnswerYes; }

// Marks the run draws over the main window when it has painted.
void DrawOverMainWindow(platform::WindowHandle window) {
  if (window != ShellState().mainWindow) return;
  const int mode = State().mode;
  if (mode == kRunAssignTeachers && Notifications().drawBlockProgress) Notifications().drawBlockProgress();
  // Only modes 16 to 19 get the clock here; 20 and 32 do not.
  if (mode >= kRunAssignTeachers && mode <= kRunPlaceSimpleUnits) DrawRunClock();
}

// Gives 1 at the first confirmed stop and drops the inputs after it. A declined question goes on
// to the next input, so one batch can ask more than once.
int AskOnInput(const std::vector<platform::PumpInput>& inputs, bool buttonToo) {
  int result = 0;
  for (const platform::PumpInput& input : inputs) {
    if (result != 0) break;
    if (input.kind == platform::PumpInput::Kind::Key && input.key == platform::key::kEscape) {
      if (ConfirmStop(kStrEscapePressed)) result = 1;
    } else if (buttonToo && input.kind == platform::PumpInput::Kind::ButtonClick) {
      if (ConfirmStop(kStrCancelPressed)) result = 1;
    }
  }
  return result;
}

}  // namespace

RunStopped::RunStopped() { State().stopped = true; }

bool RunWasStopped() { return State().stopped; }

int RunMode() { return State().mode; }

void SetRunActive(int mode) {
  auto& shell = ShellState();
  State().mode = mode & 0xFF;
  if (mode == 0) {
    // The next run's first PollWorkWindowEscape must switch the pump again.
    State().workScope = false;
    RunClock() = RunClockState{};  // the run's waits end with it
    shell.modalWord &= ~kModalRunBit;
    platform::ShowWindowAs(CancelButton(), platform::ShowMode::Hide);
    platform::EndLongWork();
    return;
  }
  // Cleared at the start and left alone at the end, so RunWasStopped still answers for a run that
  // has ended.
  State().stopped = false;
  // The reset comes before the reading: RunClockNow subtracts the waited time, and a leftover
  // would put the start at a wrong moment.
  RunClock() = RunClockState{};
  RunClock().start = RunClockNow();
  platform::WindowHandle scope = shell.mainWindow;
  if (mode != kRunWithoutPanel) {
    platform::ShowWindowAs(CancelButton(), platform::ShowMode::ShowNoActivate);
    if (shell.notesEditor != platform::kNoWindow) platform::ShowWindowAs(shell.notesEditor, platform::ShowMode::Hide);
    shell.viewFlags &= ~1;
    platform::InvalidateWindow(shell.mainWindow);
    // DrawOverMainWindow is handed to the pump only below, so the clock is drawn directly after
    // this repaint.
    platform::RepaintNow(shell.mainWindow);
    // The generation runs (modes below 16) draw their own time line on the panel.
    if (mode >= kRunAssignTeachers) DrawRunClock();
  }
  shell.modalWord |= kModalRunBit;
  platform::BeginLongWork(scope, mode != kRunWithoutPanel ? CancelButton() : platform::kNoWindow, DrawOverMainWindow);
}

int PollRunMessages() {
  const int result = AskOnInput(platform::PumpLongWork(), true);
  if (State().mode != kRunWithoutPanel) UpdateRunClock();
  return result;
}

int PollWorkWindowEscape() {
  // The switch to the work window is made once and lasts until SetRunActive(0); later polls just
  // pump.
  if (!State().workScope) {
    platform::BeginLongWork(ShellState().workWindow, platform::kNoWindow);
    State().workScope = true;
  }
  return AskOnInput(platform::PumpLongWork(), false);
}

void StopWhenAsked() {
  if (PollRunMessages() == 1) throw RunStopped{};
}

// Ends the run mode whether the body returns or throws. Only a RunStopped that gets here gives
// false: a body that catches it itself gives true, though RunWasStopped is then true as well.
// Other exceptions pass on to the caller once the mode is ended.
bool RunLongCommand(int mode, const std::function<void()>& body) {
  SetRunActive(mode);
  bool finished = true;
  try {
    body();
  } catch (const RunStopped&) {
    finished = false;
  } catch (...) {
    SetRunActive(0);
    throw;
  }
  SetRunActive(0);
  return finished;
}

}  // namespace services
