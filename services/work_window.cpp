#include "services/work_window.h"

#include "services/shell_state.h"
#include "platform/menu.h"

namespace services {

void ForgetWorkWindow() {
  auto& state = ShellState();
  state.workWindow = platform::kNoWindow;
  state.workStatusBar = platform::kNoWindow;
  state.workAccelerators = platform::kNoAccelerators;
  for (platform::MenuHandle* menu : {&state.workMenu, &state.workContextMenu}) {
    if (*menu != platform::kNoMenu) platform::DestroyMenu(*menu);
    *menu = platform::kNoMenu;
  }
}

}  // namespace services
