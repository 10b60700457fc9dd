/*
 * Counts open modal levels as set bits in the low byte of the shared modal word, leaving the other
 * bits alone.
 */
#include "app/services/modal_state.h"

#include <bit>

#include "app/services/shell_state.h"

namespace app {
namespace {

constexpr std::uint32_t kLevelBits = 0xFF;

void LeaveOneLevel() {
  auto& state = ShellState();
  const std::uint32_t levels = state.modalWord & kLevelBits;
  if (levels != 0) state.modalWord &= ~(levels & (~levels + 1));  // lowest set bit
}

}  // namespace

void EnterModalState() {
  auto& state = ShellState();
  const std::uint32_t free = ~state.modalWord & kLevelBits;
  // From 0 the byte goes to 1, 3, 7; with all eight bits set, entering changes nothing.
  if (free != 0) state.modalWord |= free & (~free + 1);  // lowest clear bit
  // Without a current command the previous help context stays.
  if (state.currentCommandId != 0) state.helpContextId = state.currentCommandId;
}

void LeaveModalState() {
  LeaveModalStateKeepDialog();
  ShellState().activeDialog = platform::kNoWindow;
}

void LeaveModalStateKeepDialog() {
  LeaveOneLevel();
}

int ModalDepth() { return std::popcount(ShellState().modalWord & kLevelBits); }

}  // namespace app
