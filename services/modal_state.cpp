#include "services/modal_state.h"

#include <bit>

#include "services/shell_state.h"
#include "platform/window.h"

namespace services {
namespace {

constexpr std::uint32_t kLevelBits = 0xFF;
constexpr std::uint32_t kAllButRunBit = 0x7FFFFFFF;

void EnableIfExists(platform::WindowHandle window, bool enabled) {
  if (window != platform::kNoWindow) platform::SetWindowEnabled(window, enabled);
}

void LeaveOneLevel() {
  auto& state = ShellState();
  const std::uint32_t levels = state.modalWord & kLevelBits;
  if (levels != 0) state.modalWord &= ~(levels & (~levels + 1));  // lowest set bit
  if ((state.modalWord & kAllButRunBit) != 0) return;
  if (state.singleElementDataWindow != platform::kNoWindow) {
    EnableIfExists(state.singleElementDataWindow, true);
    return;
  }
  EnableIfExists(state.mainWindow, true);
  EnableIfExists(state.workWindow, true);
}

}  // namespace

void EnterModalState() {
  auto& state = ShellState();
  const std::uint32_t free = ~state.modalWord & kLevelBits;
  if (free != 0) state.modalWord |= free & (~free + 1);  // lowest clear bit
  if (state.currentCommandId != 0) state.helpContextId = state.currentCommandId;
  EnableIfExists(state.mainWindow, false);
  EnableIfExists(state.workWindow, false);
  EnableIfExists(state.singleElementDataWindow, false);
}

void LeaveModalState() {
  LeaveOneLevel();
  ShellState().activeDialog = platform::kNoWindow;
}

void LeaveModalStateKeepDialog() { LeaveOneLevel(); }

int RunDialogInModalLevel(std::string_view templateName, platform::WindowHandle owner,
                          platform::DialogProcedure procedure, std::intptr_t param) {
  EnterModalState();
  const int result = platform::RunModalDialog(templateName, owner, procedure, param);
  LeaveModalState();
  return result;
}

int ModalDepth() { return std::popcount(ShellState().modalWord & kLevelBits); }

}  // namespace services
