/*
 * Makes a command wait for a modeless window by running a nested loop until a result is set or the
 * window is gone. The shell state points to that window meanwhile, and a scoped guard keeps the
 * other windows disabled.
 */
#include "setup/modeless_wait.h"

#include <array>

#include "platform/pump.h"
#include "platform/window.h"
#include "services/shell_state.h"

namespace setup {
namespace {

// Disables the program's other top-level windows for the life of the wait.
class OtherWindowsDisabled {
 public:
  OtherWindowsDisabled() {
    const services::ShellStateData& shell = services::ShellState();
    windows_ = {shell.mainWindow, shell.workWindow, shell.notesEditor};
    for (std::size_t i = 0; i < windows_.size(); ++i) {
      // Remembers what the disabling call returned, so the destructor enables only the windows
      // flagged here.
      wasEnabled_[i] = windows_[i] != platform::kNoWindow && platform::SetWindowEnabled(windows_[i], false);
    }
  }
  ~OtherWindowsDisabled() {
    for (std::size_t i = 0; i < windows_.size(); ++i) {
      // A window may have been destroyed during the wait.
      if (wasEnabled_[i] && platform::WindowExists(windows_[i])) platform::SetWindowEnabled(windows_[i], true);
    }
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  std::array<platform::WindowHandle, 3> windows_{};
  std::array<bool, 3> wasEnabled_{};
};

}  // namespace

void PumpUntilDialogCloses(platform::WindowHandle window, int& result) {
  services::ShellStateData& shell = services::ShellState();
  const int keptCheckWord = shell.modelessCheckWord;
  shell.modelessCheckWord = kWindowPending;
  shell.activeDialog = window;
  {
    OtherWindowsDisabled disabled;
    platform::RunNestedLoopUntil([&] { return result != kWindowPending || !platform::WindowExists(window); });
  }
  if (result == kWindowPending) result = 2;
  // Restoring the kept word lets an outer wait go on after a nested one.
  shell.modelessCheckWord = keptCheckWord;
}

void ParkAsNote(platform::WindowHandle window) {
  const platform::Rect main = platform::WindowRect(services::ShellState().mainWindow);
  const platform::Rect own = platform::WindowRect(window);
  // With main's right edge at 1000 and a width of 300, left becomes 700.
  platform::PlaceWindow(window, {main.right - own.Width(), main.bottom - own.Height()});
  platform::SetZOrder(window, platform::ZOrder::TopMost);
}

}  // namespace setup
