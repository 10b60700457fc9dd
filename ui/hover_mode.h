#pragma once
// Hover information of the work windows: per window kind, a bit of byte 133
// of the program preferences turns it on; while on, timer 2 of the current
// work window ticks every 200 ms so the window can show the information of
// the item under a resting mouse.
namespace ui {

constexpr int kHoverPreference = 133;
constexpr int kHoverTimerId = 2;
constexpr int kHoverTimerMs = 200;
constexpr int kHoverMenuCommand = 1218;  // "Tooltips abreviaturas"

struct HoverState {
  bool pending = false;  // a rest of the mouse waiting for its tip
  int timerId = 0;       // the work window's running hover timer, 0 = none
  bool active = false;   // hover information on for the current work window
};
HoverState& Hover();

// Whether the hover tip window shows a tip now.
bool IsHoverInfoVisible();
// Clears the pending hover and stops the work window's timer.
void StopHoverTimer();
// A work window of the kind opened (toggle false) or its command 1218 was
// chosen (toggle true: the kind's bit flips; turning it off shows notice
// 367). Starts or stops the timer by the bit and checks menu item 1218.
void ToggleHoverInfoMode(int windowKind, bool toggle);

}  // namespace ui
