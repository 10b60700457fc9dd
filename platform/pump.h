#pragma once
// Long work: a loop that keeps control for a long time calls PumpLongWork
// between its steps. The pump lets the window system breathe (windows are
// painted, moved, minimised and restored) but drops every other input, so no
// command can start meanwhile, and reports the keys the user pressed
// (Escape, digits, function keys) and the clicks on one chosen button.
#include <functional>
#include <vector>

#include "platform/types.h"

namespace platform {

struct PumpInput {
  enum class Kind { Key, ButtonClick };
  Kind kind = Kind::Key;
  int key = 0;             // Key: virtual key code (key::kEscape, key::k0 .. , key::kNumpad0 .., key::kF1 ..)
  unsigned modifiers = 0;  // mod:: bits held with the key
};

// Called after a watched window has painted during the pump, so that the
// long work can draw its own marks over it (a clock, a counter).
using PaintedHook = std::function<void(WindowHandle window)>;

// Starts long work. Input to scope and its descendants is watched (kNoWindow:
// every window of the program); button is the one button whose clicks are
// reported (kNoWindow: none).
void BeginLongWork(WindowHandle scope, WindowHandle button, PaintedHook afterPaint = {});
// Handles what is pending, without waiting, and returns the keys and clicks
// seen since the last call, oldest first. Outside long work it returns nothing.
std::vector<PumpInput> PumpLongWork();
void EndLongWork();
bool LongWorkActive();

}  // namespace platform
