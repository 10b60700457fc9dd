#pragma once
// Long work: a loop that keeps control for a long time calls PumpLongWork
// between its steps. The pump lets the window system breathe (windows are
// painted, moved, minimised and restored) but drops every other input, so no
// command can start meanwhile, and reports what the user did: the keys
// pressed (auto-repeats included) and released, the clicks on one chosen
// button, the button presses elsewhere in the watched windows and the moves
// of the mouse over them.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"

namespace platform {

struct PumpInput {
  // Key: a key pressed or auto-repeated; KeyUp: released. ButtonClick: the
  // chosen button clicked. LeftPress / RightPress: a mouse button pressed on
  // another window. MouseMove: the mouse moved over a watched window (the
  // moves between two pumps come as the last one).
  enum class Kind { Key, KeyUp, ButtonClick, LeftPress, RightPress, MouseMove };
  Kind kind = Kind::Key;
  int key = 0;             // virtual key code (key::kEscape, key::k0 .. , key::kNumpad0 .., key::kF1 ..)
  unsigned modifiers = 0;  // mod:: bits held with the key or the button
  bool repeat = false;     // Key: an auto-repeat of a held key
  // LeftPress / RightPress / MouseMove: the window under the mouse; Key /
  // KeyUp: the pass-through window the key was meant for, else kNoWindow.
  WindowHandle window = kNoWindow;
  Point point;                      // and the point in its client area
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
// During long work: handles what is pending (its keys and clicks are kept
// for the next PumpLongWork) and tells whether the primary button pressed
// on a watched window is still down (a held click repeats while it is).
bool PrimaryButtonHeld();
// During long work, input to this top-level window and its children reaches
// them as usual (a list scrolls and selects), except the keys named, which
// are reported with Key / KeyUp inputs carrying the window instead. kNoWindow
// ends it; EndLongWork ends it too.
void LetLongWorkInputThrough(WindowHandle window, std::vector<int> reportedKeys);
bool LongWorkActive();

// A nested loop for a command that waits on a modeless window: it sleeps
// until events arrive, handles them, and ends as soon as done() holds
// (checked first and after every wake-up). Each wake-up is counted, so a
// test can tell that the loop waited instead of polling.
void RunNestedLoopUntil(const std::function<bool()>& done);
std::uint64_t NestedLoopWakeups();

}  // namespace platform
