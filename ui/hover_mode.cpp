/*
 * Keeps the hover state and matches the work window's timer and menu check to the preference bit
 * of its window kind. Opening a window applies the stored bit; the command flips it first and then
 * follows the same path.
 */
#include "ui/hover_mode.h"

#include <cassert>
#include <cstdint>

#include "platform/menu.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/hover_tips.h"

namespace ui {
namespace {

constexpr int kStillReachableNotice = 367;

}  // namespace

HoverState& Hover() {
  static HoverState state;
  return state;
}

bool IsHoverInfoVisible() { return !HoverTipShown().empty(); }

void StopHoverTimer() {
  HoverState& h = Hover();
  h.pending = false;
  // The timer is stopped on the shell's current work window, so this must run before another
  // window takes its place.
  if (h.timerId != 0) platform::StopTimer(services::ShellState().workWindow, h.timerId);
  h.timerId = 0;
  h.active = false;
}

void ToggleHoverInfoMode(int windowKind, bool toggle) {
  assert(windowKind >= 0 && windowKind < 8);
  // One byte holds the bits, hence kinds 0 to 7: kind 3 is 0x08.
  const auto bit = static_cast<std::uint8_t>(1u << windowKind);
  HoverState& h = Hover();
  if (toggle) {
    if (services::pref::AnyBit(kHoverPreference, bit)) {
      h.pending = false;
      HideHoverTip();
      services::pref::ToggleBits(kHoverPreference, bit);
      services::ShowNoticeById(kStillReachableNotice);
    } else {
      services::pref::ToggleBits(kHoverPreference, bit);
    }
  }
  const platform::WindowHandle work = services::ShellState().workWindow;
  // Read again after a possible flip, so both uses share the code below.
  h.active = services::pref::AnyBit(kHoverPreference, bit);
  if (h.active) {
    if (platform::StartTimer(work, kHoverTimerId, kHoverTimerMs)) h.timerId = kHoverTimerId;
  } else if (h.timerId != 0) {
    platform::StopTimer(work, h.timerId);
    h.timerId = 0;
  }
  if (services::ShellState().workMenu != platform::kNoMenu) {
    platform::CheckMenuItem(services::ShellState().workMenu, platform::MenuItemRef::Id(kHoverMenuCommand), h.active);
  }
}

}  // namespace ui
