#include "services/work_window.h"

#include "services/shell_state.h"
#include "platform/menu.h"

namespace services {

void ForgetWorkWindow() {
  auto& state = ShellState();
  state.workWindow = platform::kNoWindow;
  state.workStatusBar = platform::kNoWindow;
  state.workAccelerators = 0;
  for (platform::MenuHandle* menu : {&state.workMenu, &state.workContextMenu}) {
    if (*menu != 0) platform::DestroyMenu(*menu);
    *menu = 0;
  }
}

}  // namespace services
