#pragma once
// The horizontal scroll bar (control 224) of list dialogs whose owner-drawn
// list 200 shows columns from a first visible one: the offset of that column
// and its maximum, set by the dialog before it resets the bar.
#include "platform/message.h"
#include "platform/types.h"

namespace ui {

constexpr int kDialogScrollBar = 224;

struct DialogListScroll {
  int offset = 0;   // first visible column
  int maximum = 0;
};
DialogListScroll& DialogListOffset();

// Offset 0; bar 224 gets the range 0..maximum and position 0.
void ResetDialogScroll(platform::WindowHandle dialog);
// Moves the offset by a scroll message of the bar (224 unless given): one
// column per line, five per page and for top and bottom, the thumb to its
// position; clamped to 0..maximum. When it changed, the bar moves and list
// 200 is repainted; the focus goes back to list 200. Returns the new offset.
int HandleDialogScroll(platform::WindowHandle dialog, platform::ScrollCode code, int thumbPosition,
                       int bar = kDialogScrollBar);

// The step of a bar that moves a value by one (a spin, the days of a date):
// 1 for a line or page up, -1 for a line or page down, else 0.
int ScrollStepDirection(platform::ScrollCode code);

}  // namespace ui
