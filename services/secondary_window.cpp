/*
 * Keeps one window handle for the whole program and prefers it to the shell's work window while it
 * is set.
 */
#include "services/secondary_window.h"

#include "services/shell_state.h"

namespace services {

platform::WindowHandle& SecondaryWindow() {
  static platform::WindowHandle window = platform::kNoWindow;
  return window;
}

platform::WindowHandle FrontWorkWindow() {
  return SecondaryWindow() != platform::kNoWindow ? SecondaryWindow() : ShellState().workWindow;
}

}  // namespace services
