#include "services/work_window.h"

#include "services/shell_state.h"
#include "platform/menu.h"

namespace services {
namespace {

int& CurrentWorkWindowKind() {
  static int kind = -1;
  return kind;
}

}  // namespace

void MakeWorkWindow(platform::WindowHandle window, int kind) {
  ShellState().workWindow = window;
  CurrentWorkWindowKind() = kind;
}

int WorkWindowKind() { return CurrentWorkWindowKind(); }

void ForgetWorkWindow() {
  auto& state = ShellState();
  state.workWindow = platform::kNoWindow;
  CurrentWorkWindowKind() = -1;
  state.workStatusBar = platform::kNoWindow;
  state.workAccelerators = platform::kNoAccelerators;
  for (platform::MenuHandle* menu : {&state.workMenu, &state.workContextMenu}) {
    if (*menu != platform::kNoMenu) platform::DestroyMenu(*menu);
    *menu = platform::kNoMenu;
  }
}

}  // namespace services
