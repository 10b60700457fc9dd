/*
 * Both sides build the same instance name from the program folder: one side asks under it, the
 * other listens. The listener is polled by a timer on the main window, so that window must exist
 * before ListenForLaterStarts runs.
 */
#include "app/single_instance.h"

#include <string>

#include "app/app_state.h"
#include "platform/os.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace app {
namespace {

constexpr int kPollMs = 300;

std::string ProgramInstanceName() { return platform::InstanceName(AppState().programFolder); }

void BringMainWindowToFront() {
  const platform::WindowHandle main = services::ShellState().mainWindow;
  if (main == platform::kNoWindow) return;
  // With a dialog open, the dialog is raised rather than the window beneath it.
  const platform::WindowHandle front = platform::LastActivePopup(main);
  platform::ShowWindowAs(front, platform::ShowMode::Normal);
  platform::BringToFront(front);
  platform::InvalidateWindow(front);
  platform::RepaintNow(front);
}

}  // namespace

bool AskRunningProgramToShow() { return platform::AskInstanceToShow(ProgramInstanceName()); }

void ListenForLaterStarts() {
  if (platform::ListenAsInstance(ProgramInstanceName())) {
    platform::StartTimer(services::ShellState().mainWindow, kInstanceTimerId, kPollMs);
  }
}

void PollLaterStarts() {
  // Several asks gathered between two ticks raise the window once.
  if (platform::TakeInstanceAsks() > 0) BringMainWindowToFront();
}

void StopListening() { platform::StopListeningAsInstance(); }

}  // namespace app
